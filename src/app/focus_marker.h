#pragma once
// The focus frame round the standard controls of one window (lists, fields,
// check boxes): the style marks their focus too faintly to be seen on the
// window's colours. The self-drawn controls frame themselves.

#include <QFocusFrame>

namespace lumivo::app {

class FocusMarker final : public QFocusFrame {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(FocusMarker)

 public:
  explicit FocusMarker(QWidget* window);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Follow(QWidget* focus);

  QWidget* window_;
};

}  // namespace lumivo::app
