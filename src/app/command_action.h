#pragma once
// One command of the window: its caption, hint, keys, the name a screen
// reader speaks, and what it does. Panel buttons, shortcuts and menus all
// press the same action, so a command cannot lose its key or its name when
// a control is renamed or moved.

#include <QAction>
#include <QKeySequence>
#include <QList>

namespace lumivo::app {

class CommandAction final : public QAction {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(CommandAction)

 public:
  // The keys work wherever `scope` is: the window for the window's commands,
  // a page for the commands of that page alone.
  CommandAction(const char* name, const QString& caption, const QString& hint, const QList<QKeySequence>& keys,
                QWidget* scope);

  // What a screen reader calls the command: its caption unless set apart
  // (a caption of signs such as "__" says nothing).
  QString accessibleName() const { return accessibleName_.isEmpty() ? text() : accessibleName_; }
  void SetAccessibleName(const QString& name) { accessibleName_ = name; }
  // The hint without its keys.
  QString hint() const { return hint_; }

 private:
  QString hint_;
  QString accessibleName_;
};

// The hint of a control pressing these commands, ending in their keys
// ("hint (Strg+O, Strg+Umschalt+O)").
QString HintWithKeys(const QString& hint, std::initializer_list<const QAction*> actions);

}  // namespace lumivo::app
