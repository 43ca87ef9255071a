/*
 * Makes a QLabel behave as a push button. A left press sinks its frame, and a left release inside
 * counts as a click only after a left press on the panel itself. Click is the one path for the
 * mouse, the keys and callers: a left click emits clicked and triggers the bound action, and a
 * right click triggers the right action. Bind keeps hint, spoken name and enabled state in step
 * with the actions through their changed signal.
 */
#include "app/panel_button.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "app/command_action.h"
#include "app/keyboard_focus.h"

namespace lumivo::app {

PanelButton::PanelButton(const QString& name, const QString& caption, const QString& hint, QWidget* parent)
    : QLabel(caption, parent) {
  setObjectName(name);
  setToolTip(hint);
  setAlignment(Qt::AlignCenter);
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(1);
  setAutoFillBackground(true);
  setCursor(Qt::PointingHandCursor);
  // Not on a click: the mouse leaves the look of the panels as it was. A
  // panel on another panel (the arrow of a profile command) is part of it.
  setFocusPolicy(qobject_cast<PanelButton*>(parent) != nullptr ? Qt::NoFocus : Qt::TabFocus);
  SetColours(Qt::white, Qt::black);
}

PanelButton::PanelButton(const QString& name, CommandAction* action, QWidget* parent, CommandAction* rightAction)
    : PanelButton(name, action->text(), QString(), parent) {
  Bind(action, rightAction);
}

// Needs a non-null action, since FollowActions reads it on every call; rightAction may be null.
void PanelButton::Bind(CommandAction* action, CommandAction* rightAction) {
  action_ = action;
  rightAction_ = rightAction;
  for (CommandAction* bound : {action_, rightAction_})
    if (bound != nullptr) connect(bound, &QAction::changed, this, &PanelButton::FollowActions);
  FollowActions();
}

void PanelButton::FollowActions() {
  setToolTip(HintWithKeys(action_->hint(), {action_, rightAction_}));
  setAccessibleName(action_->accessibleName());
  setEnabled(action_->isEnabled());
}

void PanelButton::SetColours(const QColor& face, const QColor& text) {
  QPalette colours = palette();
  colours.setColor(QPalette::Window, face);
  colours.setColor(QPalette::WindowText, text);
  setPalette(colours);
}

void PanelButton::SetBold(bool bold) {
  QFont font = this->font();
  font.setBold(bold);
  setFont(font);
}

void PanelButton::Click(Qt::MouseButton mouseButton) {
  // A right click with no right action does nothing, and middle or other buttons never click.
  if (mouseButton == Qt::RightButton && rightAction_ != nullptr) rightAction_->trigger();
  if (mouseButton != Qt::LeftButton) return;
  emit clicked();
  if (action_ != nullptr) action_->trigger();
}

void PanelButton::keyPressEvent(QKeyEvent* event) {
  if (!IsPressKey(*event)) {
    QLabel::keyPressEvent(event);
    return;
  }
  event->accept();
  // A held key would open one dialog after the other.
  if (!event->isAutoRepeat()) Click();
}

void PanelButton::paintEvent(QPaintEvent* event) {
  QLabel::paintEvent(event);
  PaintFocusFrame(*this);
}

void PanelButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    leftPressed_ = true;
    setFrameShadow(QFrame::Sunken);
  }
  event->accept();
}

void PanelButton::mouseDoubleClickEvent(QMouseEvent* event) {
  // Runs the press steps, so the second press sinks the frame and sets leftPressed_, letting its
  // release click as well.
  mousePressEvent(event);
  if (event->button() == Qt::LeftButton) emit doubleClicked();
}

void PanelButton::mouseReleaseEvent(QMouseEvent* event) {
  const bool inside = rect().contains(event->position().toPoint());
  // Taken before the flag is cleared. A left release counts only after a left press on this panel,
  // while other buttons click on release alone.
  const bool wasLeft = leftPressed_ && event->button() == Qt::LeftButton;
  if (event->button() == Qt::LeftButton) {
    leftPressed_ = false;
    setFrameShadow(QFrame::Raised);
  }
  event->accept();
  // A release outside still raises the frame but presses nothing, so dragging off the panel
  // cancels the click.
  if (!inside) return;
  if (wasLeft || event->button() != Qt::LeftButton) Click(event->button());
}

}  // namespace lumivo::app
