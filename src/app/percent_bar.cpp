/*
 * Turns a QProgressBar into a slider-like control. Mouse presses and drags inside it set its
 * value, and so do the arrow, page, Home and End keys; each such use sends pointerUsed. Every
 * change goes through SetPosition, which clamps the value to the range and recolours the filled
 * part from it.
 */
#include "app/percent_bar.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

#include "app/contrast_colour.h"
#include "app/keyboard_focus.h"
#include "core/rounding.h"

namespace lumivo::app {

PercentBar::PercentBar(const char* name, int minimum, int maximum, QWidget* parent) : QProgressBar(parent) {
  setObjectName(name);
  setRange(minimum, maximum);
  setTextVisible(false);
  setFocusPolicy(Qt::StrongFocus);
  SetPosition(minimum);
}

void PercentBar::SetPosition(int position) {
  // Clamps, so keys past the ends stop there: a value of maximum − 3 plus PageUp lands on the
  // maximum.
  setValue(std::clamp(position, minimum(), maximum()));
  ShowBarColour();
}

void PercentBar::ShowBarColour() {
  QPalette colours = palette();
  // The fill colour is kBarColourBase offset by the value, so it changes with each step.
  colours.setColor(QPalette::Highlight, ToQColor(kBarColourBase + static_cast<std::uint32_t>(value())));
  setPalette(colours);
}

bool PercentBar::SetBarFromPointer(Qt::MouseButtons buttons, int x, int y) {
  const int w = width();
  const int h = height();
  bool accepted = false;
  if (w > 0 && buttons.testFlag(Qt::LeftButton) && x >= 0 && x <= w && y >= 0 && y <= h) {
    // Maps x across the width onto 0..maximum, with ties rounded to even: with maximum 100 and
    // width 200, x 49 gives 24.5 → 24 and x 51 gives 25.5 → 26.
    const long long position = RoundTiesEven(static_cast<long double>(maximum()) / w * x);
    // The minimum is not part of the mapping, so a point that maps below a positive minimum is
    // refused rather than clamped.
    if (position >= minimum() && position <= maximum()) {
      SetPosition(static_cast<int>(position));
      accepted = true;
    }
  }
  // Sent even when the point was refused, so listeners hear of every pointer use.
  emit pointerUsed();
  return accepted;
}

void PercentBar::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  SetBarFromPointer(event->buttons(), at.x(), at.y());
  event->accept();
}

void PercentBar::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  SetBarFromPointer(event->buttons(), at.x(), at.y());
  event->accept();
}

void PercentBar::keyPressEvent(QKeyEvent* event) {
  constexpr int kPage = 10;
  // Any modifier but the keypad one goes to the base class, so Ctrl with an arrow does not move
  // the bar.
  if ((event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
    QProgressBar::keyPressEvent(event);
    return;
  }
  int position = value();
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Down:
      position -= 1;
      break;
    case Qt::Key_Right:
    case Qt::Key_Up:
      position += 1;
      break;
    case Qt::Key_PageDown:
      position -= kPage;
      break;
    case Qt::Key_PageUp:
      position += kPage;
      break;
    case Qt::Key_Home:
      position = minimum();
      break;
    case Qt::Key_End:
      position = maximum();
      break;
    default:
      QProgressBar::keyPressEvent(event);
      return;
  }
  event->accept();
  SetPosition(position);
  emit pointerUsed();
}

void PercentBar::paintEvent(QPaintEvent* event) {
  QProgressBar::paintEvent(event);
  PaintFocusFrame(*this);
}

}  // namespace lumivo::app
