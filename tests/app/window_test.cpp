// The window as a whole: start-up state, page tabs, the caption strip, the
// close with and without autosave, and where a stored position puts it.

#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

#include <filesystem>

#include "app/contrast_colour.h"
#include "app/drag_strip.h"
#include "app/file_list_box.h"
#include "app/panel_button.h"
#include "app/tab_strip.h"
#include "app/window_placement.h"
#include "window_fixture.h"

namespace lumivo::test {
namespace {

using app::ContrastTextColour;
using app::ToQColor;

// Tab panel names in the same order as kPages, so kTabs[i] must bring kPages[i] forward; the tab
// test walks both arrays with one counter.
constexpr const char* kTabs[] = {"Panel_Start", "Panel_Bildanpassungen", "Panel_Optionen", "Panel_Profilverwaltung",
                                 "Panel_Info"};
constexpr const char* kPages[] = {"Panel_Main_Start", "Panel_Main_Bildanpassungen", "Panel_Main_Optionen",
                                  "Panel_Main_Profilverwaltung", "Panel_Main_Info"};

// Each background is paired with the text colour it must get; the last two greys sit on either
// side of the switch point, where 118 still takes black and 117 already takes white.
TEST(ContrastTextColour, BlackOnLightWhiteOnDark) {
  struct Case {
    std::uint32_t background, text;
  };
  const Case cases[] = {
      {app::kWhite, app::kBlack},
      {app::kTabBlue, app::kBlack},  // 5.5:1; white would give 3.8:1
      {0xFFAF00, app::kBlack},       // the adjustments tab colour
      {app::kBlack, app::kWhite},
      {app::kPureRed, app::kBlack},
      {app::kSteelBlue, app::kWhite},
      {app::ColourValue(118, 118, 118), app::kBlack},  // luminance 0.181: black by a hair
      {app::ColourValue(117, 117, 117), app::kWhite},
  };
  // On failure the background is printed in hex, so a failing case can be matched to its row in
  // the table.
  for (const Case& c : cases) EXPECT_EQ(ContrastTextColour(c.background), c.text) << std::hex << c.background;
}

TEST(ContrastTextColour, KeepsTextReadableOnEveryBackground) {
  // Starts at 21, the largest ratio two colours can reach, so each measured pair can only lower
  // it.
  double worst = 21;
  for (std::uint32_t grey = 0; grey < 256; ++grey) {
    const std::uint32_t background = app::ColourValue(grey, grey, grey);
    worst = std::min(worst, app::ContrastRatio(background, ContrastTextColour(background)));
  }
  // A stride of 0x010307 (66311) samples about 253 colours that vary in all three channels, on top
  // of the full grey ramp above.
  for (std::uint32_t colour = 0; colour < 0x1000000; colour += 0x010307) {
    worst = std::min(worst, app::ContrastRatio(colour, ContrastTextColour(colour)));
  }
  EXPECT_GE(worst, app::kMinimumTextContrast);
}

// Ratios follow (lighter + 0.05) / (darker + 0.05) over relative luminance: black on white gives
// 1.05 / 0.05 = 21, and pure red, luminance 0.2126, gives 1.05 / 0.2626 = 3.998 on white and
// 0.2626 / 0.05 = 5.252 on black.
TEST(ContrastRatio, FollowsTheRelativeLuminanceFormula) {
  struct Case {
    std::uint32_t a, b;
    double ratio;
  };
  const Case cases[] = {
      {app::kBlack, app::kWhite, 21.0},
      {app::kWhite, app::kWhite, 1.0},
      {app::kPureRed, app::kWhite, 3.998},                      // pure red falls short on white
      {app::kPureRed, app::kBlack, 5.252},
      {app::ColourValue(0, 0, 255), app::kWhite, 8.592},
      {app::ColourValue(119, 119, 119), app::kWhite, 4.478},    // the grey just too light for text
      {app::ColourValue(3, 3, 3), app::kBlack, 1.0182},         // the linear part near black
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(app::ContrastRatio(c.a, c.b), c.ratio, 0.001) << std::hex << c.a << " on " << c.b;
    // Each pair is checked in both orders, since the lighter colour goes on top whichever argument
    // it came in as.
    EXPECT_NEAR(app::ContrastRatio(c.b, c.a), c.ratio, 0.001) << "the order does not matter";
  }
}

using StartUp = WindowTest;

TEST_F(StartUp, StartTabBlueOthersWhiteListEmptyReportHidden) {
  EXPECT_EQ(window->windowTitle(), "Lumivo 2.0.2 vom 10. Oktober 2011");
  EXPECT_EQ(Text("Panel_Caption"), window->windowTitle());
  EXPECT_EQ(window->size(), QSize(657, 513));
  // The window has no system frame; moving it is left to the caption strip tested below.
  EXPECT_TRUE(window->windowFlags().testFlag(Qt::FramelessWindowHint));
  // Both the tab panel and its caption button are checked, since each carries its own palette:
  // only the start tab is blue, and every tab has black bold text.
  for (const char* tab : kTabs) {
    const bool active = std::string_view(tab) == "Panel_Start";
    const QColor face = ToQColor(active ? app::kTabBlue : app::kWhite);
    const QColor text = ToQColor(app::kBlack);
    EXPECT_EQ(Control(tab)->palette().color(QPalette::Window), face) << tab;
    const app::PanelButton* caption = window->tabs()->TabButton(tab);
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->palette().color(QPalette::Window), face) << tab;
    EXPECT_EQ(caption->palette().color(QPalette::WindowText), text) << tab;
    EXPECT_TRUE(caption->font().bold()) << tab;
  }
  EXPECT_EQ(window->currentPage()->objectName(), "Panel_Main_Start");
  EXPECT_EQ(Control<app::FileListBox>("ListBox_Start_Files")->count(), 0);
  const auto* report = Control<QPlainTextEdit>("Memo_ErrorReport");
  EXPECT_TRUE(report->isHidden());
  EXPECT_TRUE(report->toPlainText().isEmpty());
  // A German decimal comma and two places, as the run's progress lines use.
  EXPECT_EQ(Text("Panel_Start_Progress"), "Fertig 0,00 %");
}

TEST_F(StartUp, TabsBringTheirPagesForwardAndTheActiveTabKeepsItsPage) {
  // Each tab is clicked twice: the second click on the already active tab must leave its page and
  // its blue face as they are.
  for (std::size_t i = 0; i < std::size(kTabs); ++i) {
    for (int click = 0; click < 2; ++click) {
      QTest::mouseClick(window->tabs()->TabButton(kTabs[i]), Qt::LeftButton);
      EXPECT_EQ(window->currentPage()->objectName(), kPages[i]) << kTabs[i] << " click " << click;
      EXPECT_EQ(Control(kTabs[i])->palette().color(QPalette::Window), ToQColor(app::kTabBlue));
    }
    // The start tab stays blue only while it is the active one (i == 0) and turns white once any
    // other tab is chosen.
    EXPECT_EQ(Control("Panel_Start")->palette().color(QPalette::Window),
              ToQColor(i == 0 ? app::kTabBlue : app::kWhite));
  }
}

TEST_F(StartUp, OnlyTheLeftButtonDragsTheWindow) {
  auto* caption = Control<app::DragStrip>("Panel_Caption");
  QSignalSpy moves(caption, &app::DragStrip::moveStarted);
  const QPoint start = window->pos();
  // Press, move and release are sent synchronously to the strip with the same button held, so the
  // two drags differ only in the button.
  auto drag = [&](Qt::MouseButton button) {
    const QPointF local(100, 10);
    QMouseEvent press(QEvent::MouseButtonPress, local, caption->mapToGlobal(local), button, button, Qt::NoModifier);
    QApplication::sendEvent(caption, &press);
    const QPointF moved(160, 40);
    QMouseEvent move(QEvent::MouseMove, moved, caption->mapToGlobal(moved), Qt::NoButton, button, Qt::NoModifier);
    QApplication::sendEvent(caption, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, moved, caption->mapToGlobal(moved), button, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(caption, &release);
  };
  drag(Qt::RightButton);
  // A right-button drag neither signals a move nor shifts the window.
  EXPECT_EQ(moves.count(), 0);
  EXPECT_EQ(window->pos(), start);
  drag(Qt::LeftButton);
  // Only the move start is counted here; where the window ends up is not checked.
  EXPECT_EQ(moves.count(), 1);
}

TEST_F(StartUp, CloseWritesTheSettingsOnlyWithAutosaveOn) {
  const auto setup = settingsFolder.path() / "setup.xml";
  // With autosave off, closing through the exit panel hides the window and leaves no setup.xml
  // behind.
  ChangeSettings([](SettingsState& state) { state.Options.AutoSave = false; });
  Click("Panel_Beenden");
  EXPECT_FALSE(window->isVisible());
  EXPECT_FALSE(std::filesystem::exists(setup));

  // A fresh window is opened for the second close, this time with autosave on and a quality of 77
  // to find again in the stored file.
  OpenWindow();
  ChangeSettings([](SettingsState& state) {
    state.Options.AutoSave = true;
    state.Conversion.Quality = 77;
  });
  Click("Panel_Beenden");
  ASSERT_TRUE(std::filesystem::exists(setup));
  SettingsState stored;
  // The stored file is read back apart from the window, so the test sees what was written, not
  // what the window still holds.
  ASSERT_TRUE(LoadSettings(Folder(), "setup.xml", stored));
  EXPECT_EQ(stored.Conversion.Quality, 77);
  EXPECT_TRUE(stored.Options.AutoSave);

  OpenWindow();  // the next start takes what was stored
  EXPECT_EQ(window->BuildSettings().Conversion.Quality, 77);
}

TEST(PlaceOnScreen, KeepsAVisibleCaptionAndBringsALostWindowBack) {
  // Two screens side by side, 1920 and 1280 wide, so the desktop spans x from 0 to 3200; the size
  // is the window's start-up size.
  const std::vector<QRect> screens = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
  const QSize size(657, 513);
  struct Case {
    QPoint stored, placed;
  };
  // A position far right is pulled back until the right edge meets 3200, 3200 - 657 = 2543; one
  // far below is lifted to 1080 - 513 = 567, while y = 1070 keeps 10 pixels of caption on the
  // first screen and stays put.
  const Case cases[] = {
      {{10, 10}, {10, 10}},
      {{2000, 500}, {2000, 500}},       // on the second screen
      {{1900, 100}, {1900, 100}},       // across both
      {{5000, 300}, {3200 - 657, 300}},  // right of everything: onto the second screen's edge
      {{-3000, -2000}, {0, 0}},
      {{100, 1070}, {100, 1070}},      // a strip of the caption still shows
      {{100, 1500}, {100, 1080 - 513}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(app::PlaceOnScreen(c.stored, size, screens), c.placed) << c.stored.x() << "," << c.stored.y();
}

}  // namespace
}  // namespace lumivo::test
