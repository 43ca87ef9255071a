/*
 * A focus frame for one window that follows the application's focus changes: it attaches to the
 * newly focused widget of its own window and hides when the focus leaves that window or lands on a
 * control that draws its own frame.
 */
#include "app/focus_marker.h"

#include <QApplication>
#include <QPainter>

#include "app/drag_strip.h"
#include "app/keyboard_focus.h"
#include "app/panel_button.h"
#include "app/percent_bar.h"

namespace lumivo::app {

namespace {

bool FramesItself(const QWidget* widget) {
  return qobject_cast<const PanelButton*>(widget) != nullptr || qobject_cast<const PercentBar*>(widget) != nullptr ||
         qobject_cast<const DragStrip*>(widget) != nullptr;
}

}  // namespace

FocusMarker::FocusMarker(QWidget* window) : QFocusFrame(window), window_(window) {
  setObjectName("FocusMarker");
  hide();
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* focus) { Follow(focus); });
}

void FocusMarker::Follow(QWidget* focus) {
  // No focus, a widget of another window, and the self-framing controls all leave the marker
  // detached and hidden.
  if (focus == nullptr || focus->window() != window_ || FramesItself(focus)) {
    setWidget(nullptr);
    hide();
    return;
  }
  setWidget(focus);
  show();
}

void FocusMarker::paintEvent(QPaintEvent*) {
  // The frame lies on the face round the control: drawn in that face's text colour.
  const QWidget* face = parentWidget() != nullptr ? parentWidget() : window_;
  QPainter painter(this);
  DrawFocusFrame(painter, rect(), face->palette().color(QPalette::WindowText));
}

}  // namespace lumivo::app
