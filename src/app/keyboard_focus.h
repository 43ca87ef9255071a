#pragma once
// What the self-drawn controls share for keyboard use: the frame that shows
// the focus, the keys that press a button, and the order Tab takes.

#include <QColor>
#include <QRect>

#include <initializer_list>

class QKeyEvent;
class QPainter;
class QWidget;

namespace lumivo::app {

// A two-pixel frame along the inside of `area`. Drawn in the text colour of
// the face beneath, which the window already keeps readable on every face.
void DrawFocusFrame(QPainter& painter, const QRect& area, const QColor& colour);

// A self-drawn control's focus frame, one pixel in from its edge, after it
// has painted itself; nothing while it has no focus.
void PaintFocusFrame(QWidget& control);

// Space, Enter and Return, as a push button takes them.
bool IsPressKey(const QKeyEvent& event);

// Tab visits the widgets in the given order, each right after the one before.
void ChainFocus(std::initializer_list<QWidget*> widgets);

// The focus onto the first control that Tab reaches inside `area`, as when
// the user tabs into it; an area out of sight is left alone.
void FocusFirstControl(QWidget* area);

}  // namespace lumivo::app
