/*
 * Builds a spin control from two stacked arrow buttons that drive a separate line edit. Button
 * clicks, the Up and Down keys in the field, and typed numbers all end up in position_, which is
 * kept between minimum_ and maximum_. Step and TakeBuddyText emit positionChanged only when the
 * value really changes. SetPosition writes the field's text but never emits.
 */
#include "app/up_down.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "app/accessible_controls.h"
#include "app/qt_text.h"

namespace lumivo::app {

UpDown::UpDown(const char* name, std::string_view spoken, QLineEdit* buddy, int minimum, int maximum,
               QWidget* parent)
    : QWidget(parent), buddy_(buddy), minimum_(minimum), maximum_(maximum) {
  setObjectName(name);
  setAccessibleName(UiText(spoken));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // Each pair gives a button its arrow and its step, +1 for Up and -1 for Down; the step also
  // picks the "_Up" or "_Down" suffix of its object name.
  for (const auto& [arrow, step] : {std::pair{Qt::UpArrow, 1}, std::pair{Qt::DownArrow, -1}}) {
    auto* button = new QToolButton(this);
    button->setObjectName(QString(name) + (step > 0 ? "_Up" : "_Down"));
    button->setArrowType(arrow);
    button->setAccessibleName(StepName(spoken, step));
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The step is copied into the lambda as delta, so each button keeps its own +1 or -1.
    connect(button, &QToolButton::clicked, this, [this, delta = step] { Step(delta); });
    layout->addWidget(button);
  }
  MarkSpinField(buddy_, this);
  // The filter lets the field's arrow keys reach eventFilter before the line edit handles them.
  buddy_->installEventFilter(this);
  connect(buddy_, &QLineEdit::textEdited, this, &UpDown::TakeBuddyText);
  // When editing ends, any typed number is taken first, and then SetPosition rewrites the field.
  // With a range of 0..10, typing "25" shows "10", and typing "abc" brings back the previous
  // position.
  connect(buddy_, &QLineEdit::editingFinished, this, [this] {
    TakeBuddyText();
    SetPosition(position_);
  });
}

void UpDown::SetPosition(int position) {
  position_ = std::clamp(position, minimum_, maximum_);
  const QString text = QString::number(position_);
  // An unchanged text is not set again.
  if (buddy_->text() != text) buddy_->setText(text);
}

void UpDown::Step(int by) {
  // Taking the field's text first makes a step start from what was typed but not yet finished:
  // typing "7" and then pressing Up gives 8.
  TakeBuddyText();
  const int before = position_;
  SetPosition(position_ + by);
  // At a bound, clamping leaves the position as it was, so no signal is sent.
  if (position_ != before) emit positionChanged(position_);
}

bool UpDown::eventFilter(QObject* watched, QEvent* event) {
  if (watched != buddy_ || event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  const auto* key = static_cast<const QKeyEvent*>(event);
  // Arrows with Shift, Ctrl or Alt pass through to the line edit; only the keypad modifier is
  // ignored, so keypad arrows still step.
  if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
  if (key->key() == Qt::Key_Up) Step(1);
  if (key->key() == Qt::Key_Down) Step(-1);
  // Only Up and Down are consumed; every other key reaches the field unchanged.
  return key->key() == Qt::Key_Up || key->key() == Qt::Key_Down;
}

void UpDown::TakeBuddyText() {
  bool number = false;
  const int typed = buddy_->text().toInt(&number);
  // Text that is not a whole number, such as an empty field, a lone "-" or an out-of-range number,
  // leaves the position alone.
  if (!number) return;
  const int before = position_;
  position_ = std::clamp(typed, minimum_, maximum_);
  if (position_ != before) emit positionChanged(position_);
}

}  // namespace lumivo::app
