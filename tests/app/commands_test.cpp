// The window's commands: each one action that its panel, its keys and a
// screen reader share, so that none can lose its key or its name.

#include <QApplication>
#include <QListWidget>
#include <QTest>

#include <map>

#include "app/command_action.h"
#include "app/key_names.h"
#include "app/panel_button.h"
#include "app/profiles_page.h"
#include "window_fixture.h"

namespace lumivo::test {
namespace {

// The window is made active before each test because keys sent by QTest only fire window shortcuts
// while their window is the active one; the ASSERT ends the test if it never becomes active.
class Commands : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }
  // Sends the key to the focused widget, or to the window when nothing has focus, so shortcuts
  // that are scoped to a page or widget see the key as they would from a user.
  void Press(QKeyCombination keys) const {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus != nullptr ? focus : window.get(), keys.key(), keys.keyboardModifiers());
  }
};

TEST_F(Commands, EveryCommandHasKeysAndANameAndNoKeyServesTwo) {
  // findChildren walks the whole window tree. The minimum of 20 keeps the loop below from passing
  // trivially when the search finds no commands.
  const QList<app::CommandAction*> commands = window->findChildren<app::CommandAction*>();
  ASSERT_GE(commands.size(), 20);
  // Keys that work together: the window's own, and those of one page or list.
  std::map<std::pair<const QObject*, QKeySequence>, QString> owners;
  for (const app::CommandAction* command : commands) {
    const std::string name = command->objectName().toStdString();
    EXPECT_FALSE(name.empty());
    EXPECT_FALSE(command->shortcuts().isEmpty()) << name << " has no keys";
    EXPECT_FALSE(command->accessibleName().trimmed().isEmpty()) << name << " has no name";
    // Window-wide shortcuts all share one scope, the window. Every other context counts under the
    // action's parent, so two pages may reuse Ctrl+K, but two commands on one page may not.
    const QObject* scope = command->shortcutContext() == Qt::WindowShortcut ? window.get() : command->parent();
    for (const QKeySequence& keys : command->shortcuts()) {
      // On a duplicate, emplace keeps the entry already there and returns fresh as false, so
      // owner->second names the command that claimed the key first.
      const auto [owner, fresh] = owners.emplace(std::pair{scope, keys}, command->objectName());
      EXPECT_TRUE(fresh) << name << " and " << owner->second.toStdString() << " share "
                         << keys.toString().toStdString();
      // A key scoped to a page fails if the same sequence is already owned at window scope,
      // because the window's shortcut would take the press.
      if (scope != window.get()) {
        EXPECT_FALSE(owners.count({window.get(), keys})) << name << ": a window key wins over it";
      }
    }
  }
}

// A panel shows its command as it is: caption, hint with every key, name.
TEST_F(Commands, EveryPanelOfACommandSpeaksAndNamesItsKeys) {
  // Counts only panels that carry a command. The minimum of 20 at the end stops the test from
  // passing when no panel is bound.
  int bound = 0;
  for (const app::PanelButton* panel : window->findChildren<app::PanelButton*>()) {
    const app::CommandAction* command = panel->action();
    if (command == nullptr) continue;
    ++bound;
    const std::string name = panel->objectName().toStdString();
    EXPECT_FALSE(panel->accessibleName().trimmed().isEmpty()) << name;
    EXPECT_EQ(panel->accessibleName(), command->accessibleName()) << name;
    // The tooltip must start with the command's own hint and then name each of its keys.
    EXPECT_TRUE(panel->toolTip().startsWith(command->hint())) << name;
    // Only the first chord of each sequence (keys[0]) is looked up, so a multi-chord sequence is
    // matched by its first chord alone.
    for (const QKeySequence& keys : command->shortcuts())
      EXPECT_TRUE(panel->toolTip().contains(app::KeyName(keys[0]))) << name << ": " << panel->toolTip().toStdString();
  }
  EXPECT_GE(bound, 20);
}

TEST_F(Commands, ADisabledCommandDisablesItsPanel) {
  // Enabling is toggled on the action, not the panel, so the panel has to follow its command in
  // both directions.
  auto* clear = Control<app::PanelButton>("Panel17");
  clear->action()->setEnabled(false);
  EXPECT_FALSE(clear->isEnabled());
  clear->action()->setEnabled(true);
  EXPECT_TRUE(clear->isEnabled());
}

// The keys of commands that had none before, on their pages.
TEST_F(Commands, PageKeysWorkWhereTheirPageHasTheFocus) {
  // The same key both shows and hides the report, so pressing it twice leaves it hidden again.
  Press(Qt::ControlModifier | Qt::Key_P);
  EXPECT_TRUE(Control("Memo_ErrorReport")->isVisible()) << "Ctrl+P shows the report";
  Press(Qt::ControlModifier | Qt::Key_P);
  EXPECT_FALSE(Control("Memo_ErrorReport")->isVisible());

  // Pressed while the Start page is current, the key has to leave the file-type checks untouched.
  // Ctrl+3 then moves to the options page, where Ctrl+K clears every check.
  Press(Qt::ControlModifier | Qt::Key_K);
  EXPECT_NE(window->BuildSettings().Options.FileTypeChecked, FileTypeChecks{}) << "not on another page";
  Press(Qt::ControlModifier | Qt::Key_3);
  Press(Qt::ControlModifier | Qt::Key_K);
  EXPECT_EQ(window->BuildSettings().Options.FileTypeChecked, FileTypeChecks{});
  Press(Qt::ControlModifier | Qt::Key_U);
  // The expected state after Ctrl+U is an array with every file type checked.
  FileTypeChecks all;
  all.fill(true);
  EXPECT_EQ(window->BuildSettings().Options.FileTypeChecked, all);

  Press(Qt::ControlModifier | Qt::Key_4);
  // The name queued here is the one the new profile gets, as the check after Ctrl+N shows.
  typedNames = {"Tastatur"};
  Press(Qt::ControlModifier | Qt::Key_N);
  EXPECT_TRUE(ListedProfiles().contains("Tastatur")) << ListedProfiles().join(',').toStdString();
  // Ctrl+Delete acts on the selected profile, so one is selected first.
  window->profilesPage()->SelectProfile("Tastatur");
  Press(Qt::ControlModifier | Qt::Key_Delete);
  EXPECT_FALSE(ListedProfiles().contains("Tastatur"));
}

}  // namespace
}  // namespace lumivo::test
