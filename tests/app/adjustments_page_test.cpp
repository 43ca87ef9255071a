// The adjustments page through its controls: the percent bars under the
// pointer and the step panels, the exclusive groups, the number fields, the
// colour and font panels, the sub-page tabs and the previews.

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QSpinBox>
#include <QTest>

#include "app/adjustment_previews.h"
#include "app/adjustments_page.h"
#include "app/contrast_colour.h"
#include "app/font_colour_dialog.h"
#include "app/panel_button.h"
#include "app/percent_bar.h"
#include "app/picture_view.h"
#include "batch/conversion_run.h"
#include "batch/entry_preparation.h"
#include "core/builtin_pictures.h"
#include "imaging/encoder_preview.h"
#include "imaging/sizing.h"
#include "platform/font_conversion.h"
#include "platform/qt_image.h"
#include "settings/settings_file.h"
#include "window_fixture.h"

namespace lumivo::test {
namespace {

using app::PercentBar;

// Builds the event with the point both local and mapped to the screen and delivers it with
// sendEvent, so the widget's handlers have run before the call returns; button is the one that
// changed and held is what is down after the event, which is why a release passes NoButton and a
// drag move passes NoButton with LeftButton held.
void SendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
  QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

// Settles the previews before reading, then converts to RGB888 so that the comparison with AsImage
// is pixel by pixel in one format, whatever format the view keeps.
QImage Shown(const app::PictureView* view) {
  SettlePreviews();
  return view->picture().convertToFormat(QImage::Format_RGB888);
}

// Brings the bitmap to the same RGB888 format as Shown, so the two sides of each comparison match
// on equal pixels.
QImage AsImage(const Bitmap& bitmap) {
  return platform::WrapBitmap(bitmap).copy().convertToFormat(QImage::Format_RGB888);
}

// The picture through the encoder as the quality preview shows it.
RenderedPreview Rendered(const Bitmap& picture, const ConversionSettings& settings) {
  // A failed render reports its message through EXPECT and returns an empty preview, so the test
  // goes on and fails at its comparison rather than stopping.
  Result<RenderedPreview> rendered = RenderThroughEncoder(picture, EncoderSettingsOf(settings));
  EXPECT_TRUE(rendered) << rendered.message();
  return rendered ? std::move(rendered).value() : RenderedPreview();
}

// Bar and Box only look a control up by object name through the fixture's Control and give it the
// control's own type.
class AdjustmentsPage : public WindowTest {
 protected:
  PercentBar* Bar(const char* name) const { return Control<PercentBar>(name); }
  QCheckBox* Box(const char* name) const { return Control<QCheckBox>(name); }
};

// The position is the bar's maximum times x over the width: the size bar with maximum 500 clicked
// at half the width gives 250, at the whole width 500; a click at 0 gives 0, which the quality bar
// takes and the sepia bar, with minimum 1, refuses, keeping its 40.
TEST_F(AdjustmentsPage, ABarClickScalesTheMaximumByTheClientWidth) {
  struct Case {
    const char* bar;
    int start;
    int x;  // -1: half the width, -2: the whole width
    int expected;
  };
  const Case cases[] = {
      {"ProgressBar_BildGroesse_Prozent", 100, -1, 250},
      {"ProgressBar_BildGroesse_Prozent", 100, -2, 500},
      {"ProgressBar_Sepia_Prozent", 40, 0, 40},  // 0 is below the minimum 1
      {"ProgressBar_Quality", 50, 0, 0},
      {"ProgressBar_H2O_Transparenz_Prozent", 25, -2, 100},
  };
  for (const Case& c : cases) {
    PercentBar* bar = Bar(c.bar);
    bar->SetPosition(c.start);
    const int w = bar->width();
    // Turns the two markers into points from the bar's real width, so the cases hold at any
    // laid-out size.
    const int x = c.x == -1 ? w / 2 : c.x == -2 ? w : c.x;
    // With an even width, say 200, x is 100 and 500 * 100 / 200 is 250 with no rounding left to
    // change the expected value.
    ASSERT_EQ(w % 2, 0) << "w / 2 must be exact for the worked value";
    // Press and release at the vertical middle keep the point inside the client rectangle, where
    // the bar takes it.
    SendMouse(bar, QEvent::MouseButtonPress, {x, bar->height() / 2}, Qt::LeftButton, Qt::LeftButton);
    SendMouse(bar, QEvent::MouseButtonRelease, {x, bar->height() / 2}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(bar->value(), c.expected) << c.bar << " x=" << x;
  }
  // The bar colour grows with the position and carries into green.
  PercentBar* size = Bar("ProgressBar_BildGroesse_Prozent");
  // The last size case leaves the bar at 500, so its highlight is the base colour plus 500.
  EXPECT_EQ(size->palette().color(QPalette::Highlight), app::ToQColor(app::kBarColourBase + 500));
}

// The quality bar starts at 50; a right press must leave it there, while a left press at a quarter
// of the width moves it.
TEST_F(AdjustmentsPage, ARightPressOrADragOutsideTheBarLeavesThePosition) {
  PercentBar* bar = Bar("ProgressBar_Quality");
  const int y = bar->height() / 2;
  SendMouse(bar, QEvent::MouseButtonPress, {bar->width() / 4, y}, Qt::RightButton, Qt::RightButton);
  EXPECT_EQ(bar->value(), 50);
  SendMouse(bar, QEvent::MouseButtonPress, {bar->width() / 4, y}, Qt::LeftButton, Qt::LeftButton);
  // Kept to check that the moves outside the bar below change nothing.
  const int quarter = bar->value();
  EXPECT_NE(quarter, 50);
  // Both moves carry the held left button as a drag does: the first goes past the right edge, the
  // second stays inside the width but below the bar.
  SendMouse(bar, QEvent::MouseMove, {bar->width() + 40, y}, Qt::NoButton, Qt::LeftButton);
  SendMouse(bar, QEvent::MouseMove, {bar->width() / 2, bar->height() + 30}, Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(bar->value(), quarter) << "outside the client rectangle";
  // The whole width gives the maximum, 100, showing the drag is still live after leaving and
  // coming back.
  SendMouse(bar, QEvent::MouseMove, {bar->width(), y}, Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(bar->value(), 100) << "back inside, the drag goes on";
  SendMouse(bar, QEvent::MouseButtonRelease, {bar->width(), y}, Qt::LeftButton, Qt::NoButton);
  // After the release the new value has reached the caption, the settings built from the page and
  // the settings the run reads.
  EXPECT_EQ(Text("Panel_Quality"), "Bildqualität: 100%");
  EXPECT_EQ(window->BuildSettings().Conversion.Quality, 100);
  EXPECT_EQ(window->publishedSettings().Current().Conversion.Quality, 100) << "the run reads the new value";
}

// At the ends the step panels do nothing: sepia at its minimum 1 does not go lower and quality at
// its maximum 100 does not go higher.
TEST_F(AdjustmentsPage, StepPanelsStayInsideTheRangeAndADoubleClickStepsOnceMore) {
  Bar("ProgressBar_Sepia_Prozent")->SetPosition(1);
  Click("Panel43");
  EXPECT_EQ(Bar("ProgressBar_Sepia_Prozent")->value(), 1);
  Bar("ProgressBar_Quality")->SetPosition(100);
  Click("Panel9");
  EXPECT_EQ(Bar("ProgressBar_Quality")->value(), 100);

  struct Case {
    const char* panel;
    const char* bar;
    const char* label;
    int start, expected;
  };
  // Each case steps once from its start: quality 50 down to 49, size at 500 stays at its maximum,
  // size 100 down to 99, sepia 25 up to 26, own colouring 25 down to 24 and transparency 99 up to
  // its maximum 100.
  const Case cases[] = {
      {"Panel5", "ProgressBar_Quality", "Panel_Quality", 50, 49},
      {"Panel31", "ProgressBar_BildGroesse_Prozent", "Panel_BildGroesse_Prozent", 500, 500},
      {"Panel30", "ProgressBar_BildGroesse_Prozent", "Panel_BildGroesse_Prozent", 100, 99},
      {"Panel44", "ProgressBar_Sepia_Prozent", "Panel_Sepia_Prozent", 25, 26},
      {"Panel48", "ProgressBar_EigeneFaerbung_Prozent", "Panel_EigeneFaerbung_Prozent", 25, 24},
      {"Panel51", "ProgressBar_H2O_Transparenz_Prozent", "Panel_H2O_Transparenz_Prozent", 99, 100},
  };
  for (const Case& c : cases) {
    Bar(c.bar)->SetPosition(c.start);
    Click(c.panel);
    EXPECT_EQ(Bar(c.bar)->value(), c.expected) << c.panel;
    // The caption must end in ": " and the new value with a percent sign, so the label follows
    // each step.
    EXPECT_TRUE(Text(c.label).endsWith(QString(": %1%").arg(c.expected))) << Text(c.label).toStdString();
  }

  Bar("ProgressBar_Quality")->SetPosition(50);
  // A double click as the platform delivers it: press, release, press, double click, release.
  QWidget* plus = Control("Panel9");
  // The centre of the panel keeps every event of the double click inside it.
  const QPoint centre = plus->rect().center();
  SendMouse(plus, QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton);
  SendMouse(plus, QEvent::MouseButtonRelease, centre, Qt::LeftButton, Qt::NoButton);
  SendMouse(plus, QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton);
  SendMouse(plus, QEvent::MouseButtonDblClick, centre, Qt::LeftButton, Qt::LeftButton);
  SendMouse(plus, QEvent::MouseButtonRelease, centre, Qt::LeftButton, Qt::NoButton);
  // Each of the two presses steps once and the double click event steps once more, so 50 becomes
  // 53.
  EXPECT_EQ(Bar("ProgressBar_Quality")->value(), 53) << "two clicks and the double click";
}

// In each group of three only one box is checked; the checked one cannot be unchecked by a click,
// and a click on another moves the check to it.
TEST_F(AdjustmentsPage, TheCheckedBoxOfAGroupStaysCheckedAndAnotherTakesTheCheck) {
  const char* groups[][3] = {
      {"CheckBox_BildGroesse_Original", "CheckBox_BildGroesse_Prozent", "CheckBox_BildGroesse_EigeneGroesse"},
      {"CheckBox_Faerbung_KeineFaerbung", "CheckBox_Sepia", "CheckBox_Faerbung"},
      {"CheckBox_H2O_None", "CheckBox_H2O_Bild", "CheckBox_H2O_Text"},
  };
  for (const auto& group : groups) {
    // Opens the sub-pages in turn until the one holding this group is shown, so the clicks reach a
    // visible box.
    for (const char* sub : {"Panel_Bildgroesse", "Panel_Faerbung", "Panel_H2O"}) {
      Click(sub);
      if (Box(group[0])->isVisible()) break;
    }
    // The first box of each group is the one checked at start.
    EXPECT_TRUE(Box(group[0])->isChecked());
    QTest::mouseClick(Box(group[0]), Qt::LeftButton);
    EXPECT_TRUE(Box(group[0])->isChecked()) << group[0];
    // The last pick clicks the box that is already checked, which must keep its check; every group
    // thus ends on its second box, which gives the settings checked below.
    for (int pick : {2, 1, 1}) {
      QTest::mouseClick(Box(group[pick]), Qt::LeftButton);
      for (int i = 0; i < 3; ++i) EXPECT_EQ(Box(group[i])->isChecked(), i == pick) << group[i];
    }
  }
  const ConversionSettings settings = window->BuildSettings().Conversion;
  EXPECT_EQ(settings.SizeMode, SizeMode::Percent);
  EXPECT_EQ(settings.ColouringMode, ColouringMode::Sepia);
  EXPECT_EQ(settings.WatermarkMode, WatermarkMode::Picture);
}

// Each field keeps only digits: of "-a1 b2.x" only "12" remains, the backspace leaves "1" and the
// 7 makes "17".
TEST_F(AdjustmentsPage, NumberFieldsTakeDigitsOnlyAndTheMarginsReachNegativesByTheirButtons) {
  for (const char* name :
       {"Edit_BildGroesse_EigeneGroesse_X", "Edit_BildGroesse_EigeneGroesse_Y", "Edit_Pos_X", "Edit_Pos_Y"}) {
    auto* edit = Control<QLineEdit>(name);
    edit->clear();
    QTest::keyClicks(edit, "-a1 b2.x");
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, "7");
    EXPECT_EQ(edit->text(), "17") << name;
  }
  Control<QLineEdit>("Edit_Pos_X")->setText("0");
  // setText alone does not emit editingFinished, so the signal is emitted here for the page to
  // take 0 before the buttons step from it.
  Control<QLineEdit>("Edit_Pos_X")->editingFinished();
  // Three steps down from 0 give -3, a value typing cannot reach since the minus sign is refused.
  for (int i = 0; i < 3; ++i) QTest::mouseClick(Control("UpDown_Pos_X_Down"), Qt::LeftButton);
  EXPECT_EQ(Control<QLineEdit>("Edit_Pos_X")->text(), "-3");
  Control<QLineEdit>("Edit_Pos_Y")->setText("225");
  QTest::mouseClick(Control("UpDown_Pos_Y_Up"), Qt::LeftButton);
  // An up step at 225 keeps 225, the field's maximum.
  EXPECT_EQ(Control<QLineEdit>("Edit_Pos_Y")->text(), "225") << "the maximum holds";
  const ConversionSettings settings = window->BuildSettings().Conversion;
  EXPECT_EQ(settings.WatermarkMarginX, -3);
  EXPECT_EQ(settings.WatermarkMarginY, 225);
  // The own width is kept as text, the "17" typed in the loop above.
  EXPECT_EQ(settings.OwnWidth, "17");
}

// The chosen colour becomes the panel's face, its caption gets black or white for contrast, and
// the settings store it with red in the lowest byte: pure red QColor(255, 0, 0) is stored as
// 0x0000FF.
TEST_F(AdjustmentsPage, TheColourPanelTakesTheChosenColourWithReadableCaption) {
  Click("Panel_Faerbung");
  struct Case {
    QColor picked;
    std::uint32_t value, text;
  };
  const Case cases[] = {{Qt::white, 0xFFFFFF, app::kBlack}, {Qt::black, 0x000000, app::kWhite},
                        {QColor(255, 0, 0), 0x0000FF, app::kBlack}};  // 5.3:1 where white gave 4:1
  for (const Case& c : cases) {
    pickedColour = c.picked;
    Click("Panel_EigeneFaerbung_Farbe");
    const auto* panel = Control<app::PanelButton>("Panel_EigeneFaerbung_Farbe");
    EXPECT_EQ(panel->palette().color(QPalette::Window), c.picked);
    EXPECT_EQ(panel->palette().color(QPalette::WindowText), app::ToQColor(c.text));
    EXPECT_EQ(window->BuildSettings().Conversion.OwnColour, c.value);
  }
  // With no colour taken the settings keep 0x0000FF, the red of the last case.
  pickedColour.reset();  // cancelled: the colour stays
  Click("Panel_EigeneFaerbung_Farbe");
  EXPECT_EQ(window->BuildSettings().Conversion.OwnColour, 0x0000FFu);
}

// Only the clicked tab wears the accent colour and only its page is visible; the others are white,
// with black text on every tab.
TEST_F(AdjustmentsPage, TheSubPageTabsOpenTheirPagesInTheAccentColour) {
  const char* tabs[] = {"Panel_Bildqualitaet", "Panel_Bildgroesse", "Panel_Faerbung", "Panel_H2O"};
  // isVisibleTo asks relative to the page, so the answer does not depend on whether the window
  // itself is on the screen.
  EXPECT_TRUE(Control("Panel_Bildanpassungen_Sub_Bildqualitaet")->isVisibleTo(window->adjustmentsPage()));
  for (const char* tab : tabs) {
    Click(tab);
    // mid(6) drops the six letters of "Panel_", so "Panel_Faerbung" names the page
    // "Panel_Bildanpassungen_Sub_Faerbung".
    const QString page = "Panel_Bildanpassungen_Sub_" + QString(tab).mid(6);
    for (const char* other : tabs) {
      const bool selected = std::string_view(other) == tab;
      const auto* panel = Control<app::PanelButton>(other);
      EXPECT_EQ(panel->palette().color(QPalette::Window), app::ToQColor(selected ? app::kSubTabColour : app::kWhite));
      EXPECT_EQ(panel->palette().color(QPalette::WindowText), app::ToQColor(app::kBlack)) << "0xFFAF00 takes black";
      const QString otherPage = "Panel_Bildanpassungen_Sub_" + QString(other).mid(6);
      EXPECT_EQ(Control(otherPage.toUtf8().constData())->isVisibleTo(window->adjustmentsPage()), selected) << other;
    }
    EXPECT_EQ(page.isEmpty(), false);
  }
}

// Settings written to setup.xml before the window opens must already be in both previews and in
// the captions at start, with no control touched.
TEST_F(AdjustmentsPage, BothPreviewsShowTheStoredSettingsRightAfterStart) {
  {
    SettingsState stored;
    stored.Options.AutoSave = true;
    stored.Conversion.Quality = 7;
    stored.Conversion.ColouringMode = ColouringMode::OwnColour;
    stored.Conversion.OwnColour = 0x3080F0;
    stored.Conversion.OwnColourPercent = 60;
    stored.Conversion.WhiteFilter = true;
    ASSERT_TRUE(SaveSettings(Folder(), "setup.xml", stored));
  }
  OpenWindow();
  const ConversionSettings settings = window->BuildSettings().Conversion;
  const Bitmap test = TestPictureBitmap();
  // The expected quality preview is the test picture through the encoder with the loaded settings,
  // the same path the page uses.
  EXPECT_EQ(Shown(Control<app::PictureView>("Image_Quality_A")), AsImage(Rendered(test, settings).picture));
  Bitmap coloured = test;
  ApplyColouring(coloured, settings);
  EXPECT_EQ(Shown(Control<app::PictureView>("Image_Faerbung_A")), AsImage(coloured));
  // Own colouring at 60% must change the pixels, so the equality above is not met by the plain
  // picture alone.
  EXPECT_NE(Shown(Control<app::PictureView>("Image_Faerbung_A")), AsImage(test));
  // The original preview stays the test picture without colouring.
  EXPECT_EQ(Shown(Control<app::PictureView>("Image_Faerbung_O")), AsImage(test));
  EXPECT_EQ(Text("Panel_Quality"), "Bildqualität: 7%");
  EXPECT_EQ(Text("Panel_EigeneFaerbung_Prozent"), "Färbung: 60%");

  // A step of the sepia strength redraws the colouring preview.
  ChangeSettings([](SettingsState& state) { state.Conversion.ColouringMode = ColouringMode::Sepia; });
  // The expected sepia picture is built from the settings after the step, so it holds whatever
  // strength the step left.
  Click("Panel44");
  Bitmap sepia = test;
  ApplyColouring(sepia, window->BuildSettings().Conversion);
  EXPECT_EQ(Shown(Control<app::PictureView>("Image_Faerbung_A")), AsImage(sepia));
}

TEST_F(AdjustmentsPage, SmoothScalingShowsItsReductionInBothPreviews) {
  OpenWindow();
  ChangeSettings([](SettingsState& state) {
    state.Conversion.SizeMode = SizeMode::Percent;
    state.Conversion.SizePercent = 40;
  });
  const Bitmap test = TestPictureBitmap();
  // With smooth scaling off the 40% does not reach the preview, which keeps the test picture's own
  // size.
  EXPECT_EQ(Shown(Control<app::PictureView>("Image_Faerbung_A")).size(), QSize(test.width(), test.height()))
      << "off: the test picture at its own size";

  Click("Panel_Bildgroesse");
  QTest::mouseClick(Box("CheckBox_BildGroesse_Glatt"), Qt::LeftButton);
  ASSERT_TRUE(window->BuildSettings().Conversion.SmoothScaling);
  Bitmap reduced = test;
  // The expected reduction is SizeWorkingPicture applied to a copy; the quality preview must show
  // that reduction through the encoder and the colouring preview the reduction itself.
  ASSERT_TRUE(SizeWorkingPicture(reduced, {-1, -1, 40, false, false, true}));
  EXPECT_EQ(Shown(Control<app::PictureView>("Image_Quality_A")),
            AsImage(Rendered(reduced, window->BuildSettings().Conversion).picture));
  EXPECT_EQ(Shown(Control<app::PictureView>("Image_Faerbung_A")), AsImage(reduced));
}

// JPEG has no lossless switch and no effort; WebP, AVIF and JPEG XL have both and grey the quality
// only when lossless; PNG has effort but neither the switch nor the quality.
TEST_F(AdjustmentsPage, TheFormatGreysWhatItHasNoUseFor) {
  struct Case {
    OutputFormat format;
    bool lossless;
    bool losslessSwitch, effort, quality;  // enabled
  };
  const Case cases[] = {
      {OutputFormat::Jpeg, false, false, false, true},  {OutputFormat::Jpeg, true, false, false, true},
      {OutputFormat::WebP, false, true, true, true},    {OutputFormat::WebP, true, true, true, false},
      {OutputFormat::Avif, false, true, true, true},    {OutputFormat::Avif, true, true, true, false},
      {OutputFormat::JpegXl, false, true, true, true},  {OutputFormat::JpegXl, true, true, true, false},
      {OutputFormat::Png, false, false, true, false},   {OutputFormat::Png, true, false, true, false},
  };
  for (const Case& c : cases) {
    ChangeSettings([&c](SettingsState& state) {
      state.Conversion.OutputFormat = c.format;
      state.Conversion.Lossless = c.lossless;
    });
    const std::string label = std::string(OutputFormatName(c.format)) + (c.lossless ? " lossless" : "");
    EXPECT_EQ(Box("CheckBox_Verlustfrei")->isEnabled(), c.losslessSwitch) << label;
    EXPECT_EQ(Control("SpinEdit_Aufwand")->isEnabled(), c.effort) << label;
    // The quality bar and both step panels are greyed and enabled together.
    for (const char* part : {"ProgressBar_Quality", "Panel5", "Panel9"})
      EXPECT_EQ(Control(part)->isEnabled(), c.quality) << label << " " << part;
  }
  // Greyed, the switch says why.
  ChangeSettings([](SettingsState& state) { state.Conversion.OutputFormat = OutputFormat::Png; });
  EXPECT_EQ(Box("CheckBox_Verlustfrei")->toolTip(), "PNG speichert immer verlustfrei.");
  ChangeSettings([](SettingsState& state) {
    state.Conversion.OutputFormat = OutputFormat::Jpeg;
    state.Conversion.Lossless = false;
  });
  EXPECT_EQ(Box("CheckBox_Verlustfrei")->toolTip(), "JPEG kennt keine verlustfreie Speicherung.");

  // By the controls: the choice, the switch and the effort reach the run's settings.
  Control<QComboBox>("ComboBox_Ausgabeformat")->setCurrentIndex(static_cast<int>(OutputFormat::JpegXl));
  ASSERT_TRUE(Box("CheckBox_Verlustfrei")->isEnabled());
  // Lossless was false from the settings above, so this click turns it on and greys the quality
  // bar.
  QTest::mouseClick(Box("CheckBox_Verlustfrei"), Qt::LeftButton);
  EXPECT_FALSE(Control("ProgressBar_Quality")->isEnabled());
  auto* effort = Control<QSpinBox>("SpinEdit_Aufwand");
  // "Standard" is the spin box's text at its minimum, and one step up from it gives effort 0 in
  // the published settings.
  EXPECT_EQ(effort->text(), "Standard");
  effort->stepUp();
  const ConversionSettings published = window->publishedSettings().Current().Conversion;
  EXPECT_EQ(published.OutputFormat, OutputFormat::JpegXl);
  EXPECT_TRUE(published.Lossless);
  EXPECT_EQ(published.Effort, 0);
}

TEST_F(AdjustmentsPage, TheQualityPreviewShowsTheChosenFormatAndItsSize) {
  const Bitmap test = TestPictureBitmap();
  // Checks that the settings hold the format, then compares the preview with the same render done
  // here and the byte label with its size in German digit grouping.
  const auto shows = [&](OutputFormat format) {
    SCOPED_TRACE(std::string(OutputFormatName(format)));
    const ConversionSettings settings = window->BuildSettings().Conversion;
    ASSERT_EQ(settings.OutputFormat, format);
    const RenderedPreview expected = Rendered(test, settings);
    EXPECT_EQ(Shown(Control<app::PictureView>("Image_Quality_A")), AsImage(expected.picture));
    const QString bytes = QLocale(QLocale::German).toString(static_cast<qulonglong>(expected.bytes));
    EXPECT_EQ(Text("Label_Quality_Bytes"), bytes + " Bytes");
  };
  shows(OutputFormat::Jpeg);
  const QString jpegBytes = Text("Label_Quality_Bytes");
  // A dot as thousands separator also means the JPEG preview has at least 1000 bytes.
  EXPECT_TRUE(jpegBytes.contains('.')) << "German digit groups: " << jpegBytes.toStdString();

  // A slow AVIF asked for and passed over at once: the newer choice shows.
  auto* format = Control<QComboBox>("ComboBox_Ausgabeformat");
  format->setCurrentIndex(static_cast<int>(OutputFormat::Avif));
  // AVIF asked for and at once replaced by PNG must leave PNG in the preview, not the AVIF result
  // arriving later.
  format->setCurrentIndex(static_cast<int>(OutputFormat::Png));
  shows(OutputFormat::Png);
  format->setCurrentIndex(static_cast<int>(OutputFormat::Avif));
  shows(OutputFormat::Avif);
  // AVIF must give a byte count other than JPEG's, showing the label follows the format.
  EXPECT_NE(Text("Label_Quality_Bytes"), jpegBytes);
  QTest::mouseClick(Box("CheckBox_Verlustfrei"), Qt::LeftButton);
  // The click turns lossless on; the preview is then the test picture unchanged.
  shows(OutputFormat::Avif);
  EXPECT_EQ(Control<app::PictureView>("Image_Quality_A")->picture().convertToFormat(QImage::Format_RGB888),
            AsImage(test))
      << "lossless shows the test picture itself";
}

// With own size and fit on, 300 by 200 reaches the run as a box to fit into without enlarging.
TEST_F(AdjustmentsPage, OwnSizeFitsIntoTheBoxAndRefusesASideOfZero) {
  Click("Panel_Bildgroesse");
  QTest::mouseClick(Box("CheckBox_BildGroesse_EigeneGroesse"), Qt::LeftButton);
  QTest::mouseClick(Box("CheckBox_BildGroesse_Einpassen"), Qt::LeftButton);
  auto* width = Control<QLineEdit>("Edit_BildGroesse_EigeneGroesse_X");
  auto* height = Control<QLineEdit>("Edit_BildGroesse_EigeneGroesse_Y");
  width->clear();
  QTest::keyClicks(width, "300");
  height->clear();
  QTest::keyClicks(height, "200");
  const ConversionSettings settings = window->BuildSettings().Conversion;
  ASSERT_TRUE(settings.OwnSizeFit);
  const auto size = RunSize(settings);
  ASSERT_TRUE(size);
  EXPECT_TRUE(size->fit && !size->enlarge);
  EXPECT_EQ(std::make_pair(size->width, size->height), std::make_pair(300, 200));

  auto* hint = Control<QLabel>("Label_BildGroesse_KeineNull");
  EXPECT_TRUE(hint->isHidden());
  height->selectAll();
  // With the whole text selected, the 0 would leave a side of zero, so the field keeps "200" and
  // the hint shows.
  QTest::keyClicks(height, "0");  // a 0 in place of the whole side
  EXPECT_EQ(height->text(), "200");
  EXPECT_FALSE(hint->isHidden());
  QTest::keyClick(width, Qt::Key_Home);
  // Deleting the leading 3 of "300" would leave "00", a zero side, so the field keeps "300".
  QTest::keyClick(width, Qt::Key_Delete);  // "300" would become "00"
  EXPECT_EQ(width->text(), "300");
  QTest::keyClick(width, Qt::Key_End);
  QTest::keyClicks(width, "0");  // 3000 is a side
  // Appending a 0 gives 3000, not zero, so it is taken; the hint hides and the height stays "200".
  EXPECT_EQ(width->text(), "3000");
  EXPECT_TRUE(hint->isHidden()) << "a side taken ends the hint";
  EXPECT_EQ(window->BuildSettings().Conversion.OwnHeight, "200");
}

// The conversion goes both ways: face, point size and style go into a QFont, and back together
// with the colour and character set passed alongside they give the stored description again.
TEST(FontConversion, TheDialogsFontIsStoredAsTheSettingsKeepIt) {
  FontDescription stored;
  stored.face = "DejaVu Serif";
  stored.size = 14;
  stored.style = FontDescription::kBold | FontDescription::kUnderline;
  stored.colour = 0x0000FF;
  stored.charset = 0;
  const QFont font = platform::ToQFont(stored);
  EXPECT_EQ(font.family(), "DejaVu Serif");
  EXPECT_EQ(font.pointSize(), 14);
  EXPECT_TRUE(font.bold());
  EXPECT_FALSE(font.italic());
  EXPECT_TRUE(font.underline());
  EXPECT_EQ(platform::FromQFont(font, stored.colour, stored.charset), stored);

  QFont pixels("DejaVu Sans");
  // At 96 dpi 16 pixels are 16 * 72 / 96 = 12 points.
  pixels.setPixelSize(16);  // 12 points at 96 dpi
  pixels.setItalic(true);
  pixels.setStrikeOut(true);
  const FontDescription fromPixels = platform::FromQFont(pixels, kWindowTextColour, 1);
  EXPECT_EQ(fromPixels.size, 12);
  EXPECT_EQ(fromPixels.style, FontDescription::kItalic | FontDescription::kStrikeOut);
}

// The panel shows the face and size as "face: size" in its text and tooltip; a chosen white font
// gets a black face for contrast.
TEST_F(AdjustmentsPage, TheFontPanelShowsFaceAndSizeOnAContrastingFace) {
  EXPECT_EQ(Text("Panel_Font"), "MS Sans Serif: 9");
  EXPECT_EQ(Control("Panel_Font")->toolTip(), "MS Sans Serif: 9");
  FontDescription chosen;
  chosen.face = "DejaVu Sans";
  chosen.size = 20;
  chosen.colour = 0xFFFFFF;
  pickedFont = chosen;
  Click("Panel_Font");
  const auto* panel = Control<app::PanelButton>("Panel_Font");
  EXPECT_EQ(panel->text(), "DejaVu Sans: 20");
  EXPECT_EQ(panel->palette().color(QPalette::Window), app::ToQColor(app::kBlack)) << "white text on black";
  EXPECT_EQ(panel->palette().color(QPalette::WindowText), app::ToQColor(app::kWhite));
  EXPECT_EQ(window->BuildSettings().Conversion.WatermarkFont, chosen);
}

TEST_F(AdjustmentsPage, TheWatermarkPictureIsChosenClearedAndRestored) {
  // The written picture is 20 pixels wide, the width checked below.
  const auto picture = WritePicture(files, "zeichen.bmp", 20);
  pickedPicture = QString::fromStdString(picture.string());
  Click("Panel_Chose_Pic");
  EXPECT_EQ(window->BuildSettings().Conversion.WatermarkPictureFile, picture.string());
  EXPECT_EQ(Control("Image_H2O")->toolTip(), pickedPicture);
  EXPECT_EQ(window->publishedSettings().Current().Conversion.WatermarkPictureFile, picture.string());
  EXPECT_EQ(window->adjustmentsPage()->WatermarkBitmap().value()->width(), 20);

  // A file that does not read as a picture gives one message and keeps the former file in the
  // settings.
  pickedPicture = QString::fromStdString(files.Write("kaputt.bmp", std::string("BM nothing")).string());
  Click("Panel_Chose_Pic");
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(window->BuildSettings().Conversion.WatermarkPictureFile, picture.string()) << "the former one stays";

  // With autosave on, closing stores the settings, so the reopened window loads the picture at
  // start.
  ChangeSettings([](SettingsState& state) { state.Options.AutoSave = true; });
  window->close();
  OpenWindow();
  EXPECT_EQ(window->adjustmentsPage()->WatermarkBitmap().value()->width(), 20) << "restored at start";
  // Clearing empties the file name, while WatermarkBitmap still gives a bitmap, now 64 pixels
  // wide.
  Click("RahmenPanel13");
  EXPECT_TRUE(window->BuildSettings().Conversion.WatermarkPictureFile.empty());
  EXPECT_EQ(window->adjustmentsPage()->WatermarkBitmap().value()->width(), 64) << "the logo";
}

}  // namespace
}  // namespace lumivo::test

namespace lumivo::test {
namespace {

// Only the maximum scales with x over the width and the result rounds half to even: at 100 / 200,
// 25 gives 12.5 and so 12, 27 gives 13.5 and so 14, 29 gives 14.5 and so 14, 31 gives 15.5 and so
// 16.
TEST(PercentBar, HalvesRoundToEvenAndOnlyTheMaximumScales) {
  app::PercentBar bar("ProgressBar_Test", 10, 100);
  bar.resize(200, 17);  // 100 / 200 = 0.5 exactly
  struct Case {
    int x, expected;
  };
  // 18 gives 9, below the minimum 10, and 201 lies beyond the width; both keep the 16 before them,
  // while 200 gives the maximum 100.
  const Case cases[] = {{24, 12}, {25, 12}, {27, 14}, {29, 14}, {31, 16}, {18, 16}, {201, 16}, {200, 100}};
  for (const Case& c : cases) {
    bar.SetBarFromPointer(Qt::LeftButton, c.x, 8);
    EXPECT_EQ(bar.value(), c.expected) << "x=" << c.x;  // 18 is below the minimum, 201 beyond the width
  }
  // A right button never moves the bar.
  bar.SetBarFromPointer(Qt::RightButton, 100, 8);
  EXPECT_EQ(bar.value(), 100);
  bar.SetPosition(-3);
  EXPECT_EQ(bar.value(), 10) << "held at the nearer end";
}

TEST(FontColourDialog, StartsFromTheStoredFontAndKeepsItsColourAndCharacterSet) {
  FontDescription stored;
  stored.face = "DejaVu Sans";
  stored.size = 16;
  stored.style = FontDescription::kBold;
  stored.colour = 0x123456;
  stored.charset = 0;
  // The dialog starts from the stored description and, with nothing changed, returns it with its
  // colour and character set unchanged.
  const app::FontColourDialog dialog(stored);
  EXPECT_EQ(dialog.Chosen(), stored);
  const FontDescription missing;  // "MS Sans Serif" is not installed: shown as a substitute, kept as stored
  EXPECT_EQ(app::FontColourDialog(missing).Chosen(), missing);
}

}  // namespace
}  // namespace lumivo::test
