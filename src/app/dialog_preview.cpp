#include "app/dialog_preview.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>

#include <filesystem>

#include "app/preview_image.h"
#include "app/qt_text.h"
#include "resources/texts.h"

namespace lumivo::app {

// A slow file never holds the dialog's closing: its load is not waited for.
DialogPreview::DialogPreview(QWidget* parent) : QLabel(parent), loads_(this) {
  setObjectName("DialogPreview");
  setToolTip(UiText(texts::kPreviewHint));
  setAccessibleName(UiText(texts::kPreviewSwitch));
  setAlignment(Qt::AlignCenter);
  setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  setFixedSize(kSide + 2 * frameWidth(), kSide + 2 * frameWidth());
  settle_.setSingleShot(true);
  settle_.setInterval(kSettleMs);
  connect(&settle_, &QTimer::timeout, this, &DialogPreview::Load);
}

void DialogPreview::Show(const QString& file) {
  file_ = file;
  loads_.Cancel();  // a load under way no longer counts
  settle_.start();
}

void DialogPreview::Load() {
  if (!QFileInfo(file_).isFile()) {
    file_.clear();  // a folder: nothing to say
    Loaded({});
    return;
  }
  loads_.Request(
      [file = std::filesystem::path(ToUtf8(file_)), box = QSize(kSide, kSide)] {
        const auto loaded = LoadPreview(file, box);
        return loaded ? *loaded : QImage();
      },
      [this](const QImage& picture) { Loaded(picture); });
}

void DialogPreview::Loaded(const QImage& picture) {
  if (picture.isNull()) {
    setPixmap({});
    setText(file_.isEmpty() ? QString() : UiText(texts::kDialogNoPreview));
  } else {
    setPixmap(QPixmap::fromImage(picture));
  }
  emit shown();
}

void AddPicturePreview(QFileDialog& dialog) {
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  auto* preview = new DialogPreview(&dialog);
  auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
  if (grid == nullptr) {
    delete preview;  // a dialog of another make: no place beside the list
    return;
  }
  grid->addWidget(preview, 1, grid->columnCount(), 2, 1, Qt::AlignTop);
  QObject::connect(&dialog, &QFileDialog::currentChanged, preview, &DialogPreview::Show);
}

}  // namespace lumivo::app
