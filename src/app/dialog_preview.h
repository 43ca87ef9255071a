#pragma once
// The picture preview beside the list of the open dialogs: the current file
// through our own readers, so that every type the program converts previews.

#include <QLabel>
#include <QTimer>

#include "app/background_preview.h"

class QFileDialog;

namespace lumivo::app {

class DialogPreview final : public QLabel {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(DialogPreview)

 public:
  static constexpr int kSide = 160;
  // Browsing with the arrow keys loads only the file the selection stops on.
  static constexpr int kSettleMs = 150;

  explicit DialogPreview(QWidget* parent = nullptr);

  // The file to show once the selection has settled; empty: none.
  void Show(const QString& file);

 signals:
  // A load has ended (tests wait for it).
  void shown();

 private:
  void Load();
  void Loaded(const QImage& picture);

  QTimer settle_;
  QString file_;
  BackgroundPreview loads_;
};

// A non-native dialog with the preview beside its list, following its current file.
void AddPicturePreview(QFileDialog& dialog);

}  // namespace lumivo::app
