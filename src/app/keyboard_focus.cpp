/*
 * Shared keyboard helpers: a focus frame drawn inside a rectangle, a check for the button-press
 * keys, a Tab order chain, and a search that moves the focus onto the first tabbable control of an
 * area.
 */
#include "app/keyboard_focus.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPainter>
#include <QWidget>

namespace lumivo::app {

void DrawFocusFrame(QPainter& painter, const QRect& area, const QColor& colour) {
  constexpr int kWidth = 2;
  painter.save();
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(colour, kWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  // The pen is centred on the line: half its width in from the edge keeps it inside.
  constexpr double kHalf = kWidth / 2.0;
  // With width 2 the rectangle shrinks by 1 on each side: for an area from x 0 to 100 the left
  // stroke covers 0 to 2 and the right one 98 to 100.
  painter.drawRect(QRectF(area).adjusted(kHalf, kHalf, -kHalf, -kHalf));
  painter.restore();
}

void PaintFocusFrame(QWidget& control) {
  if (!control.hasFocus()) return;
  QPainter painter(&control);
  DrawFocusFrame(painter, control.rect().adjusted(1, 1, -1, -1), control.palette().color(QPalette::WindowText));
}

bool IsPressKey(const QKeyEvent& event) {
  // Keypad Enter counts as plain; any other modifier, as in Shift+Space, means no press.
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

void FocusFirstControl(QWidget* area) {
  if (area == nullptr || !area->isVisible()) return;
  QWidget* window = area->window();
  // Walks the window's focus chain from the window round back to it, so the widgets are tried in
  // Tab order.
  for (QWidget* widget = window->nextInFocusChain(); widget != window; widget = widget->nextInFocusChain()) {
    if (!area->isAncestorOf(widget) || !widget->isVisible() || !widget->isEnabled()) continue;
    if ((widget->focusPolicy() & Qt::TabFocus) == 0) continue;
    // Tab enters an exclusive group at its checked button.
    const auto* button = qobject_cast<const QAbstractButton*>(widget);
    if (button != nullptr && button->autoExclusive() && !button->isChecked()) continue;
    widget->setFocus(Qt::TabFocusReason);
    return;
  }
}

}  // namespace lumivo::app
