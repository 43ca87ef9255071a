#include "app/keyboard_focus.h"

#include <QKeyEvent>
#include <QPainter>
#include <QWidget>

namespace lumivo::app {

void DrawFocusFrame(QPainter& painter, const QRect& area, const QColor& colour) {
  constexpr int kWidth = 2;
  painter.save();
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(colour, kWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  // A pen of width 2 is centred on the line: one pixel in from the edge keeps it whole.
  painter.drawRect(QRectF(area).adjusted(kWidth / 2.0 + 1, kWidth / 2.0 + 1, -kWidth / 2.0 - 1, -kWidth / 2.0 - 1));
  painter.restore();
}

bool IsPressKey(const QKeyEvent& event) {
  if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
  return event.key() == Qt::Key_Space || event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

void ChainFocus(std::initializer_list<QWidget*> widgets) {
  QWidget* before = nullptr;
  for (QWidget* widget : widgets) {
    if (before != nullptr) QWidget::setTabOrder(before, widget);
    before = widget;
  }
}

}  // namespace lumivo::app
