// The window by keyboard alone: the shortcuts, Tab through every page, the
// keys of the self-drawn controls, and a focus that can be seen.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "app/adjustments_page.h"
#include "app/contrast_colour.h"
#include "app/drag_strip.h"
#include "app/file_list_box.h"
#include "app/panel_button.h"
#include "app/percent_bar.h"
#include "app/qt_text.h"
#include "app/tab_strip.h"
#include "app/up_down.h"
#include "app/window_run.h"
#include "resources/texts.h"
#include "run_gate.h"
#include "settings/settings_file.h"
#include "window_fixture.h"

namespace lumivo::test {
namespace {

namespace fs = std::filesystem;

// Index i is reached with Ctrl+(i+1): index 0 is Ctrl+1, the Start page.
const char* const kPages[] = {"Panel_Main_Start", "Panel_Main_Bildanpassungen", "Panel_Main_Optionen",
                              "Panel_Main_Profilverwaltung", "Panel_Main_Info"};
// The order in which Ctrl+PageDown steps through the adjustments page. Stepping wraps, so the next
// index is i % 4.
const char* const kSubPages[] = {"Panel_Bildanpassungen_Sub_Bildqualitaet", "Panel_Bildanpassungen_Sub_Bildgroesse",
                                 "Panel_Bildanpassungen_Sub_Faerbung", "Panel_Bildanpassungen_Sub_H2O"};

class KeyboardTest : public WindowTest {
 protected:
  // The window is activated because window shortcuts fire only in the active window.
  void SetUp() override {
    WindowTest::SetUp();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }

  // Keys go where a user's keys go: to the focus, or to the window.
  static QWidget* Target(QWidget* window) {
    QWidget* focus = QApplication::focusWidget();
    return focus != nullptr ? focus : window;
  }
  void Press(QKeyCombination keys) const {
    QTest::keyClick(Target(window.get()), keys.key(), keys.keyboardModifiers());
  }
  // Returns an empty name when no widget has focus, so comparisons fail cleanly instead of
  // dereferencing null.
  QString FocusName() const {
    const QWidget* focus = QApplication::focusWidget();
    return focus != nullptr ? focus->objectName() : QString();
  }
  // Tab until the named control has the focus.
  void TabTo(const char* name) const {
    // Stops after 200 presses, so a control that Tab never reaches fails the assertion instead of
    // looping forever.
    for (int i = 0; i < 200 && FocusName() != name; ++i) Press(QKeyCombination(Qt::Key_Tab));
    ASSERT_EQ(FocusName(), name);
  }
  // One round of Tab (or Shift+Tab): from the control after the focus on
  // until it comes round again.
  std::vector<QWidget*> TabRound(Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
    // The first press sets the round's starting widget. The loop ends when focus comes back to it,
    // so the start appears once, and 200 presses cap a cycle that never closes.
    QTest::keyClick(Target(window.get()), Qt::Key_Tab, modifiers);
    std::vector<QWidget*> round{QApplication::focusWidget()};
    for (int i = 0; i < 200; ++i) {
      QTest::keyClick(Target(window.get()), Qt::Key_Tab, modifiers);
      if (QApplication::focusWidget() == round.front()) break;
      round.push_back(QApplication::focusWidget());
    }
    return round;
  }
  // Returns the first visible sub-page, or an empty string when none is shown (for example, on
  // another page).
  QString ShownSubPage() const {
    for (const char* name : kSubPages)
      if (Control(name)->isVisible()) return name;
    return {};
  }
  // A folder such as "baum/" becomes the prefix of each name: "baum/p0.bmp", "baum/p1.bmp", and so
  // on.
  QStringList AddPicturesAt(const std::string& folder, int count) {
    QStringList names;
    for (int i = 0; i < count; ++i)
      names.push_back(app::ToQString(WritePicture(files, folder + "p" + std::to_string(i) + ".bmp").string()));
    return names;
  }
  // Counts .jpg files anywhere under the files folder; each bool comparison adds 0 or 1.
  std::size_t Written() const {
    std::size_t written = 0;
    for (const auto& entry : fs::recursive_directory_iterator(files.path()))
      written += entry.path().extension() == ".jpg";
    return written;
  }
};

TEST_F(KeyboardTest, AWalkWithoutAMouseConvertsAndStops) {
  EXPECT_EQ(FocusName(), "ListBox_Start_Files") << "the keys start in the list";
  CheckOnlyType("bmp");
  // Ctrl+O adds the one picked file and Ctrl+Shift+O the folder's two pictures, so the list holds
  // 1 + 2 = 3 entries.
  pickedFiles = AddPicturesAt("", 1);
  Press(Qt::ControlModifier | Qt::Key_O);
  AddPicturesAt("baum/", 2);
  pickedFolder = app::ToQString((files.path() / "baum").string());
  Press(Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_O);
  auto* list = Control<app::FileListBox>("ListBox_Start_Files");
  ASSERT_EQ(list->count(), 3);

  // Walks from Ctrl+5 down to Ctrl+1, so the Start page is current at the end.
  for (int i = 4; i >= 0; --i) {
    Press(Qt::ControlModifier | static_cast<Qt::Key>(Qt::Key_1 + i));
    EXPECT_EQ(window->currentPage()->objectName(), kPages[i]);
  }
  Press(Qt::ControlModifier | Qt::Key_PageDown);
  EXPECT_EQ(window->currentPage()->objectName(), kPages[0]) << "no sub-page turns out of sight";

  // After Ctrl+2 the first sub-page is shown. Four Ctrl+PageDown presses visit indexes 1, 2, 3 and
  // then 0 through i % 4. Ctrl+PageUp wraps from 0 to 3, and the last Ctrl+PageDown returns to 0,
  // the quality sub-page that is used next.
  Press(Qt::ControlModifier | Qt::Key_2);
  for (int i = 1; i <= 4; ++i) {
    Press(Qt::ControlModifier | Qt::Key_PageDown);
    EXPECT_EQ(ShownSubPage(), kSubPages[i % 4]);
  }
  Press(Qt::ControlModifier | Qt::Key_PageUp);
  EXPECT_EQ(ShownSubPage(), kSubPages[3]) << "round at the ends";
  Press(Qt::ControlModifier | Qt::Key_PageDown);

  // Quality 100, 90, then 89: the label and the run's settings follow.
  TabTo("ProgressBar_Quality");
  for (const Qt::Key key : {Qt::Key_End, Qt::Key_PageDown, Qt::Key_Left}) Press(QKeyCombination(key));
  EXPECT_TRUE(Text("Panel_Quality").endsWith(": 89%")) << Text("Panel_Quality").toStdString();
  // The run's published settings follow the bar at once, without any separate apply step.
  EXPECT_EQ(window->publishedSettings().Current().Conversion.Quality, 89);

  // Half size: the percent switch by Space, then the bar from its start.
  Press(Qt::ControlModifier | Qt::Key_PageDown);
  TabTo("CheckBox_BildGroesse_Prozent");
  Press(QKeyCombination(Qt::Key_Space));
  TabTo("ProgressBar_BildGroesse_Prozent");
  // Home sets the bar's minimum; five PageUp presses and one Down must then land exactly on 50
  // percent.
  Press(QKeyCombination(Qt::Key_Home));
  for (int i = 0; i < 5; ++i) Press(QKeyCombination(Qt::Key_PageUp));
  Press(QKeyCombination(Qt::Key_Down));
  const ConversionSettings half = window->publishedSettings().Current().Conversion;
  EXPECT_EQ(half.SizeMode, SizeMode::Percent);
  EXPECT_EQ(half.SizePercent, 50);
  EXPECT_TRUE(Text("Panel_BildGroesse_Prozent").endsWith(": 50%")) << Text("Panel_BildGroesse_Prozent").toStdString();

  Press(Qt::ControlModifier | Qt::Key_1);
  Press(Qt::ControlModifier | Qt::Key_S);
  // Waits up to a minute for the run to finish before counting its output: one .jpg for each of
  // the three entries.
  ASSERT_TRUE(QTest::qWaitFor([this] { return !window->startPage()->running(); }, 60000));
  EXPECT_EQ(Written(), 3u);
  for (const auto& entry : fs::directory_iterator(files.path())) {
    if (entry.path().extension() != ".jpg") continue;
    EXPECT_EQ(QImage(app::ToQString(entry.path().string())).width(), 24) << "written at half size";
  }

  // A second run held after its first entry: Ctrl+S is refused as the
  // button refuses it, Escape stops, Ctrl+L empties the list afterwards.
  window->startPage()->SetJobs(1);
  // The gate holds the run after its first entry. Waiting for reached() makes sure the run is
  // still going when Ctrl+S is pressed a second time.
  Gate gate(1);
  window->startPage()->run().SetTap(&gate);
  Press(Qt::ControlModifier | Qt::Key_S);
  ASSERT_TRUE(QTest::qWaitFor([&] { return gate.reached(); }, 30000));
  Press(Qt::ControlModifier | Qt::Key_S);
  // The refused start yields exactly one message, the same one the button gives.
  EXPECT_EQ(messages, QStringList{app::ToQString(texts::kRunInProgress)});
  Press(QKeyCombination(Qt::Key_Escape));
  // Escape asks the run to stop, and opening the gate lets the held entry finish, so the count
  // becomes 3 + 1 = 4.
  gate.Open();
  ASSERT_TRUE(QTest::qWaitFor([this] { return !window->startPage()->running(); }, 60000));
  // The gate is a local, so the tap is cleared before it goes out of scope.
  window->startPage()->run().SetTap(nullptr);
  EXPECT_EQ(Written(), 4u) << "stopped after the entry in progress";

  // Delete takes the selected entry, Ctrl+L the rest.
  TabTo("ListBox_Start_Files");
  // Home selects the first entry, so Delete has a selection to remove: 3 entries become 2, and
  // Ctrl+L then clears the rest.
  Press(QKeyCombination(Qt::Key_Home));
  Press(QKeyCombination(Qt::Key_Delete));
  EXPECT_EQ(list->count(), 2);
  Press(Qt::ControlModifier | Qt::Key_L);
  EXPECT_EQ(list->count(), 0);
}

TEST_F(KeyboardTest, SpaceAndEnterPressTheFocusedPanel) {
  window->AddNames({app::ToQString(WritePicture(files, "a.bmp").string())});
  auto* list = Control<app::FileListBox>("ListBox_Start_Files");
  // Each key must press the focused tab panel. Ctrl+1 returns to Start so the next round's TabTo
  // begins from the same page.
  for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
    TabTo("Panel_Optionen_Reiter");
    Press(QKeyCombination(key));
    EXPECT_EQ(window->currentPage()->objectName(), "Panel_Main_Optionen");
    Press(Qt::ControlModifier | Qt::Key_1);
  }
  TabTo("Panel17");
  Press(QKeyCombination(Qt::Key_Space));
  EXPECT_EQ(list->count(), 0) << "\"Liste leeren\"";
}

TEST_F(KeyboardTest, EscapeOutsideARunAndQuitKeysCloseAsTheCloseButtonDoes) {
  // Outside a run, Escape neither closes the window nor shows a message.
  Press(QKeyCombination(Qt::Key_Escape));
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(messages.isEmpty());

  // Each round reopens the window, because the previous key closed it. The stored file is removed
  // afterwards, so the next round's load can only see its own save.
  for (const QKeyCombination keys : {Qt::ControlModifier | Qt::Key_Q, Qt::AltModifier | Qt::Key_F4}) {
    OpenWindow();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    ChangeSettings([](SettingsState& state) {
      state.Options.AutoSave = true;
      state.Conversion.Quality = 61;
    });
    Press(keys);
    EXPECT_FALSE(window->isVisible());
    SettingsState stored;
    ASSERT_TRUE(LoadSettings(Folder(), "setup.xml", stored));
    EXPECT_EQ(stored.Conversion.Quality, 61) << "saved on the way out";
    std::filesystem::remove(settingsFolder.path() / "setup.xml");
  }
}

TEST_F(KeyboardTest, HintsNameTheirKeys) {
  // One row per control: the control's name, its hint text, and the key names in their German
  // display form. The tooltip must equal the hint followed by that suffix exactly.
  struct Case {
    const char* control;
    std::string_view hint;
    const char* keys;
  };
  const Case cases[] = {
      {"Panel16", texts::kOpenHint, " (Strg+O, Strg+Umschalt+O)"},
      {"Panel6", texts::kSaveBesideHint, " (Strg+S)"},
      {"Panel3", texts::kSaveToFolderHint, " (Strg+Umschalt+S)"},
      {"Panel_Stopp", texts::kStopHint, " (Esc)"},
      {"Panel17", texts::kClearListHint, " (Strg+L)"},
      {"ListBox_Start_Files", texts::kFileListHint, " (Entf)"},
      {"Panel_Beenden", texts::kCloseHint, " (Strg+Q, Alt+F4)"},
      {"Panel60", texts::kMinimiseHint, " (Strg+M)"},
      {"Panel_Start_Reiter", texts::kTabStartHint, " (Strg+1)"},
      {"Panel_Info_Reiter", texts::kTabInfoHint, " (Strg+5)"},
      {"Panel_Bildgroesse", texts::kSubTabSizeHint, " (Strg+Bild auf, Strg+Bild ab)"},
      {"Panel8", texts::kLogHint, " (Strg+P)"},
      {"Panel25", texts::kCreateProfileHint, " (Strg+N)"},
      {"Panel24", texts::kDeleteProfileHint, " (Strg+Entf)"},
      {"Panel57", texts::kActivateProfileHint, " (Strg+E)"},
      {"Panel_FileType_all", texts::kFileTypeAllHint, " (Strg+A)"},
  };
  for (const Case& c : cases) EXPECT_EQ(Control(c.control)->toolTip(), app::ToQString(c.hint) + c.keys);
}

// The controls a user works with; labels, pictures and bars that only show
// a state are not among them, nor the arrows of a number field (its own
// arrow keys work them).
bool IsControl(const QWidget* widget) {
  // Children of an UpDown are its arrow buttons, which are left out.
  if (qobject_cast<const app::UpDown*>(widget->parentWidget()) != nullptr) return false;
  // A panel counts only if it has a caption and does not sit inside another panel.
  if (const auto* panel = qobject_cast<const app::PanelButton*>(widget))
    return !panel->text().isEmpty() && qobject_cast<const app::PanelButton*>(panel->parentWidget()) == nullptr;
  return qobject_cast<const app::PercentBar*>(widget) != nullptr ||
         qobject_cast<const QAbstractButton*>(widget) != nullptr ||
         qobject_cast<const QAbstractItemView*>(widget) != nullptr ||
         qobject_cast<const QLineEdit*>(widget) != nullptr || qobject_cast<const QComboBox*>(widget) != nullptr ||
         qobject_cast<const QPlainTextEdit*>(widget) != nullptr;
}

// Page 1 (Ctrl+2) is visited once for each of its four sub-pages. Because the page keeps its
// sub-page, Ctrl+2 followed by one Ctrl+PageDown moves one step further on each pass.
TEST_F(KeyboardTest, TabReachesEveryControlInSightAndNothingElse) {
  for (int page = 0; page < 5; ++page) {
    for (int sub = 0; sub < (page == 1 ? 4 : 1); ++sub) {
      Press(Qt::ControlModifier | static_cast<Qt::Key>(Qt::Key_1 + page));
      if (page == 1 && sub > 0) Press(Qt::ControlModifier | Qt::Key_PageDown);
      ASSERT_TRUE(QApplication::focusWidget() != nullptr && QApplication::focusWidget()->isVisible())
          << "keys never go to a control out of sight";
      const std::vector<QWidget*> round = TabRound();
      const std::set<QWidget*> reached(round.begin(), round.end());
      const std::string where = std::string(kPages[page]) + (page == 1 ? std::string(" ") + kSubPages[sub] : "");
      // The caption strip, Panel60 and Panel_Beenden must not be Tab stops.
      for (const char* caption : {"Panel_Caption", "Panel60", "Panel_Beenden"})
        EXPECT_FALSE(reached.count(Control(caption))) << where << ": " << caption << " is worked by its keys";
      for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisible() || !widget->isEnabled() || !IsControl(widget)) continue;
        // Controls inside the caption strip are skipped, for the same reason.
        if (widget->parentWidget()->objectName() == "Panel_Caption") continue;
        // An exclusive group is one stop: Tab reaches its checked button, the arrows the rest.
        const auto* radio = qobject_cast<const QAbstractButton*>(widget);
        if (radio != nullptr && radio->autoExclusive() && !radio->isChecked()) continue;
        // A control that hands its focus to a proxy is reached through that proxy.
        QWidget* focusTaker = widget->focusProxy() != nullptr ? widget->focusProxy() : widget;
        EXPECT_TRUE(reached.count(focusTaker)) << where << ": " << widget->objectName().toStdString();
      }
      for (const QWidget* widget : round) EXPECT_TRUE(widget->isVisible()) << where << ": " << widget->objectName().toStdString();
      // The forward round ends with focus back on its first widget A. Shift+Tab from A gives Z, Y,
      // …, A, which reversed must match A, …, Y, Z exactly.
      std::vector<QWidget*> back = TabRound(Qt::ShiftModifier);
      std::reverse(back.begin(), back.end());
      EXPECT_EQ(back, round) << where << ": Shift+Tab goes the same way back";
    }
  }
}

TEST_F(KeyboardTest, TheKeysFollowThePageToItsFirstControl) {
  // Each row gives a shortcut, the control it must focus, and the control one Tab further on. Rows
  // run in order, each starting from the state the row before it left.
  struct Case {
    QKeyCombination keys;
    const char* first;
    const char* second;
  };
  // The Ctrl+PageDown rows walk from the quality sub-page through size, colouring and H2O back to
  // quality; the Ctrl+PageUp row then goes back to H2O.
  const Case cases[] = {
      {Qt::ControlModifier | Qt::Key_3, "CheckBox_MausTipps", "CheckBox_MausTipps_FileList"},
      {Qt::ControlModifier | Qt::Key_2, "Panel5", "ProgressBar_Quality"},
      {Qt::ControlModifier | Qt::Key_PageDown, "CheckBox_BildGroesse_Original", "CheckBox_BildGroesse_Prozent"},
      {Qt::ControlModifier | Qt::Key_PageDown, "CheckBox_Faerbung_KeineFaerbung", "CheckBox_Sepia"},
      {Qt::ControlModifier | Qt::Key_PageDown, "CheckBox_H2O_None", "CheckBox_H2O_Bild"},
      {Qt::ControlModifier | Qt::Key_PageDown, "Panel5", "ProgressBar_Quality"},
      {Qt::ControlModifier | Qt::Key_PageUp, "CheckBox_H2O_None", "CheckBox_H2O_Bild"},
      {Qt::ControlModifier | Qt::Key_4, "ListBox_Profile", "Panel25"},
      {Qt::ControlModifier | Qt::Key_1, "Panel16", "Panel3"},
  };
  for (const Case& c : cases) {
    const std::string keys = app::ToUtf8(QKeySequence(c.keys).toString());
    Press(c.keys);
    EXPECT_EQ(FocusName(), c.first) << keys;
    Press(QKeyCombination(Qt::Key_Tab));
    EXPECT_EQ(FocusName(), c.second) << keys;
  }

  // A click on a tab or a sub-tab takes the keys along as well; the page
  // kept its sub-page.
  QTest::mouseClick(Control("Panel_Bildanpassungen_Reiter"), Qt::LeftButton);
  // The tab click lands on H2O's first control, because the page kept the H2O sub-page from the
  // Ctrl+PageUp row.
  EXPECT_EQ(FocusName(), "CheckBox_H2O_None");
  QTest::mouseClick(Control("Panel_Faerbung"), Qt::LeftButton);
  EXPECT_EQ(FocusName(), "CheckBox_Faerbung_KeineFaerbung");
}

TEST_F(KeyboardTest, TabReadsTheStartPageAsItStands) {
  // Focus is set directly because the caption strip is not a Tab stop. The round then begins at
  // the control after it.
  Control("Panel_Caption")->setFocus(Qt::TabFocusReason);
  QStringList names;
  for (const QWidget* widget : TabRound()) names.push_back(widget->objectName());
  QStringList expected{"Panel_Start_Reiter", "Panel_Bildanpassungen_Reiter",
                       "Panel_Optionen_Reiter", "Panel_Profilverwaltung_Reiter", "Panel_Info_Reiter",
                       "Panel16", "Panel3", "Panel6", "Panel_Stopp", "CheckBox_Start_Vorschau", "Panel8",
                       "ListBox_Start_Files", "Panel17"};
  EXPECT_EQ(names, expected);

  // The report, once shown, stands in for the list it covers.
  TabTo("Panel8");
  Press(QKeyCombination(Qt::Key_Space));
  ASSERT_TRUE(Control("Memo_ErrorReport")->isVisible());
  Control("Panel_Caption")->setFocus(Qt::TabFocusReason);
  names.clear();
  for (const QWidget* widget : TabRound()) names.push_back(widget->objectName());
  // The shown report takes the list's place in the order, at the same position.
  expected.replace(expected.indexOf("ListBox_Start_Files"), "Memo_ErrorReport");
  EXPECT_EQ(names, expected);
  // Space on Panel8 again hides the report, so the list comes back before the adjustments page is
  // read.
  TabTo("Panel8");
  Press(QKeyCombination(Qt::Key_Space));
  Press(Qt::ControlModifier | Qt::Key_2);
  TabTo("Panel_Bildqualitaet");
  names.clear();
  for (int i = 0; i < 6; ++i) {
    Press(QKeyCombination(Qt::Key_Tab));
    names.push_back(FocusName());
  }
  EXPECT_EQ(names, (QStringList{"Panel_Bildgroesse", "Panel_Faerbung", "Panel_H2O", "Panel5", "ProgressBar_Quality",
                                "Panel9"}));
}

TEST_F(KeyboardTest, TheMarginFieldsStepByArrows) {
  Press(Qt::ControlModifier | Qt::Key_2);
  ASSERT_TRUE(window->adjustmentsPage()->SelectAdjustmentsSubPage("Panel_H2O"));
  TabTo("Edit_Pos_Y");
  // Three Up presses and one Down give a net step of +2, which must show both in the settings and
  // in the field's text.
  const int start = window->publishedSettings().Current().Conversion.WatermarkMarginY;
  for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Up, Qt::Key_Down, Qt::Key_Up}) Press(QKeyCombination(key));
  EXPECT_EQ(window->publishedSettings().Current().Conversion.WatermarkMarginY, start + 2);
  EXPECT_EQ(Control<QLineEdit>("Edit_Pos_Y")->text(), QString::number(start + 2));
}

TEST_F(KeyboardTest, TheCaptionStripMovesTheWindowByArrows) {
  // The caption strip is not reached by Tab, so it is given focus directly before the arrow keys
  // are pressed.
  Control("Panel_Caption")->setFocus(Qt::TabFocusReason);
  const QPoint start = window->pos();
  Press(QKeyCombination(Qt::Key_Right));
  Press(QKeyCombination(Qt::Key_Down));
  Press(Qt::ShiftModifier | Qt::Key_Left);
  EXPECT_EQ(window->pos(), start + QPoint(9, 10));
}

// WCAG's contrast ratio of two colours.
double Contrast(QRgb a, QRgb b) {
  const auto luminance = [](QRgb colour) {
    const auto channel = [](int value) {
      // The WCAG 2 relative-luminance step: it linearises an sRGB channel, with a linear segment
      // below 0.03928.
      const double c = value / 255.0;
      return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour)) + 0.0722 * channel(qBlue(colour));
  };
  const double la = luminance(a), lb = luminance(b);
  // Taking max and min makes the ratio independent of argument order. It ranges from 1 for equal
  // colours to 21 for black against white: (1 + 0.05) / (0 + 0.05).
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(KeyboardTest, TheFocusFrameStandsOutOnEveryFace) {
  // A dark chosen colour gives the colour control a face of its own, so the frame is tested
  // against it too.
  ChangeSettings([](SettingsState& state) { state.Conversion.OwnColour = app::ColourValue(20, 20, 90); });
  // The self-drawn controls on white, on the selected tab's blue, on the
  // selected sub-tab's colour, on the sky-blue caption, over a bar's groove
  // and bar colours, on a chosen colour; the standard ones on their pages.
  struct Case {
    int page;
    const char* subTab;
    const char* control;
  };
  const Case cases[] = {{1, nullptr, "Panel_Start_Reiter"},
                        {1, nullptr, "CheckBox_Start_Vorschau"},
                        {1, nullptr, "ListBox_Start_Files"},
                        {2, "Panel_Bildqualitaet", "Panel_Bildqualitaet"},
                        {2, "Panel_Bildqualitaet", "ProgressBar_Quality"},
                        {2, "Panel_Faerbung", "Panel_EigeneFaerbung_Farbe"},
                        {2, "Panel_H2O", "ComboBox_H2O_ScaleBy"},
                        {2, "Panel_H2O", "Edit_Pos_X"},
                        {3, nullptr, "CheckListBox_FileType"}};
  for (const Case& c : cases) {
    // Pages here are numbered 1 to 5, so Key_0 + page is Ctrl+1 for page 1.
    Press(Qt::ControlModifier | static_cast<Qt::Key>(Qt::Key_0 + c.page));
    if (c.subTab != nullptr) {
      ASSERT_TRUE(window->adjustmentsPage()->SelectAdjustmentsSubPage(c.subTab)) << c.subTab;
    }
    QWidget* control = Control(c.control);
    // The control with what lies round it, where a frame outside it would show.
    const auto surroundings = [control] {
      QApplication::processEvents();
      // The grabbed area reaches 3 pixels beyond each side of the control, where a frame drawn
      // outside it would appear.
      const QRect around(control->mapTo(control->window(), QPoint(-3, -3)), control->size() + QSize(6, 6));
      return control->window()->grab(around).toImage();
    };
    // Focus is cleared first, so the plain shot shows no frame at all.
    if (QApplication::focusWidget() != nullptr) QApplication::focusWidget()->clearFocus();
    const QImage plain = surroundings();
    TabTo(c.control);
    const QImage framed = surroundings();
    ASSERT_EQ(plain.size(), framed.size());
    int standingOut = 0;
    // Counts the pixels whose colour changed between the two shots by a contrast ratio of at least
    // 3.
    for (int y = 0; y < plain.height(); ++y)
      for (int x = 0; x < plain.width(); ++x) standingOut += Contrast(plain.pixel(x, y), framed.pixel(x, y)) >= 3.0;
    // The control's perimeter in pixels is the lower bound for the count.
    const int perimeter = 2 * (control->width() + control->height());
    EXPECT_GE(standingOut, perimeter) << c.control << ": a frame two pixels wide, at least 3 : 1 against the face";
  }
}

TEST(PercentBarKeys, MoveLikeASlider) {
  struct Case {
    int from;
    QKeyCombination keys;
    int to;
  };
  const Case cases[] = {
      {50, QKeyCombination(Qt::Key_Right), 51},    {50, QKeyCombination(Qt::Key_Up), 51},
      {50, QKeyCombination(Qt::Key_Left), 49},     {50, QKeyCombination(Qt::Key_Down), 49},
      {50, QKeyCombination(Qt::Key_PageUp), 60},   {50, QKeyCombination(Qt::Key_PageDown), 40},
      {50, QKeyCombination(Qt::Key_Home), 1},      {50, QKeyCombination(Qt::Key_End), 200},
      {195, QKeyCombination(Qt::Key_PageUp), 200}, {5, QKeyCombination(Qt::Key_PageDown), 1},
      {1, QKeyCombination(Qt::Key_Left), 1},       {50, Qt::ControlModifier | Qt::Key_Right, 50},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh bar with the range 1 to 200. Moves clamp at the ends: 195 plus a page
    // gives 200, 5 minus a page gives 1, and Left at 1 stays at 1.
    app::PercentBar bar("bar", 1, 200);
    bar.SetPosition(c.from);
    QSignalSpy used(&bar, &app::PercentBar::pointerUsed);
    QTest::keyClick(&bar, c.keys.key(), c.keys.keyboardModifiers());
    EXPECT_EQ(bar.value(), c.to) << c.from << " " << app::ToUtf8(QKeySequence(c.keys).toString());
    // The signal must fire once for each plain key and never for a key with a modifier: Ctrl+Right
    // leaves 50 unchanged and emits nothing.
    EXPECT_EQ(used.count(), c.keys.keyboardModifiers() == Qt::NoModifier ? 1 : 0) << "the mouse's path to the displays";
  }
}

}  // namespace
}  // namespace lumivo::test
