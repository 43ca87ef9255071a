/*
 * Turns key combinations into display names: modifiers in the order Control, Shift, Alt, then the
 * key cap, joined by '+'. Four keys get translated names, the rest Qt's portable text. Hints get
 * the names appended in parentheses.
 */
#include "app/key_names.h"

#include <QKeySequence>
#include <QStringList>
#include <QWidget>

#include "app/qt_text.h"
#include "resources/texts.h"

namespace lumivo::app {

namespace {

QString KeyCapName(Qt::Key key) {
  switch (key) {
    case Qt::Key_Delete:
      return UiText(texts::kKeyDelete);
    case Qt::Key_PageUp:
      return UiText(texts::kKeyPageUp);
    case Qt::Key_PageDown:
      return UiText(texts::kKeyPageDown);
    case Qt::Key_Escape:
      return UiText(texts::kKeyEscape);
    default:
      // Letters, digits and function keys read the same on every keyboard.
      return QKeySequence(key).toString(QKeySequence::PortableText);
  }
}

}  // namespace

QString KeyName(QKeyCombination keys) {
  QStringList parts;
  const Qt::KeyboardModifiers modifiers = keys.keyboardModifiers();
  if (modifiers.testFlag(Qt::ControlModifier)) parts.push_back(UiText(texts::kKeyControl));
  if (modifiers.testFlag(Qt::ShiftModifier)) parts.push_back(UiText(texts::kKeyShift));
  if (modifiers.testFlag(Qt::AltModifier)) parts.push_back(UiText(texts::kKeyAlt));
  parts.push_back(KeyCapName(keys.key()));
  // Ctrl with Shift and O gives three parts, the control name, the shift name and "O", joined into
  // one string by '+'.
  return parts.join('+');
}

QString WithKeys(const QString& hint, const QList<QKeyCombination>& keys) {
  QStringList names;
  for (const QKeyCombination combination : keys) names.push_back(KeyName(combination));
  // An empty key list still appends " ()".
  return hint + " (" + names.join(", ") + ")";
}

void AddKeysToHint(QWidget* widget, std::initializer_list<QKeyCombination> keys) {
  widget->setToolTip(WithKeys(widget->toolTip(), keys));
}

}  // namespace lumivo::app
