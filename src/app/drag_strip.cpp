#include "app/drag_strip.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>

#include "app/keyboard_focus.h"

namespace lumivo::app {

DragStrip::DragStrip(const QString& name, const QString& hint, QWidget* parent) : QLabel(parent) {
  setObjectName(name);
  setToolTip(hint);
  setAutoFillBackground(true);
}

void DragStrip::mousePressEvent(QMouseEvent* event) {
  moving_ = false;
  systemMove_ = false;
  pressPointer_ = event->globalPosition().toPoint();
  pressWindow_ = window()->pos();
  event->accept();
}

void DragStrip::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return;
  if (!moving_) {
    moving_ = true;
    emit moveStarted();
    // The window manager moves the window when it can; without one (a bare
    // X server) the strip follows the pointer itself.
    QWindow* handle = window()->windowHandle();
    systemMove_ = handle != nullptr && handle->startSystemMove();
  }
  if (!systemMove_) window()->move(pressWindow_ + event->globalPosition().toPoint() - pressPointer_);
  event->accept();
}

void DragStrip::mouseReleaseEvent(QMouseEvent* event) {
  moving_ = false;
  event->accept();
}

void DragStrip::keyPressEvent(QKeyEvent* event) {
  // Coarse steps by default, single pixels with Shift, as window managers move windows by key.
  const int step = event->modifiers().testFlag(Qt::ShiftModifier) ? 1 : 10;
  QPoint by;
  switch (event->key()) {
    case Qt::Key_Left:
      by = {-step, 0};
      break;
    case Qt::Key_Right:
      by = {step, 0};
      break;
    case Qt::Key_Up:
      by = {0, -step};
      break;
    case Qt::Key_Down:
      by = {0, step};
      break;
    default:
      QLabel::keyPressEvent(event);
      return;
  }
  event->accept();
  window()->move(window()->pos() + by);
}

void DragStrip::paintEvent(QPaintEvent* event) {
  QLabel::paintEvent(event);
  PaintFocusFrame(*this);
}

}  // namespace lumivo::app
