/*
 * Builds window or page commands as QActions with a stored hint, and renders a hint followed by
 * the keys of the actions that trigger it.
 */
#include "app/command_action.h"

#include <QWidget>

#include "app/key_names.h"

namespace lumivo::app {

CommandAction::CommandAction(const char* name, const QString& caption, const QString& hint,
                             const QList<QKeySequence>& keys, QWidget* scope)
    : QAction(caption, scope), hint_(hint) {
  setObjectName(name);
  setToolTip(hint);
  setShortcuts(keys);
  // A held key would open one dialog after the other.
  setAutoRepeat(false);
  // A window scope makes the keys window-wide; any other scope limits them to focus inside that
  // widget and its children.
  if (!scope->isWindow()) setShortcutContext(Qt::WidgetWithChildrenShortcut);
  scope->addAction(this);
}

// Takes only the first key combination of each shortcut, skips null actions, and returns the hint
// unchanged when no keys are found.
QString HintWithKeys(const QString& hint, std::initializer_list<const QAction*> actions) {
  QList<QKeyCombination> keys;
  for (const QAction* action : actions)
    if (action != nullptr)
      for (const QKeySequence& sequence : action->shortcuts()) keys.push_back(sequence[0]);
  return keys.isEmpty() ? hint : WithKeys(hint, keys);
}

}  // namespace lumivo::app
