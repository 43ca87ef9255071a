// The window has a fixed size: every caption must fit its control in each
// language, measured with the control's own font.

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include "app/qt_text.h"
#include "app/tab_strip.h"
#include "platform/language_setup.h"
#include "window_fixture.h"

namespace lumivo::test {
namespace {

// What does not fit, one line each: "Panel3: 'Save in folder ..' needs 120 of 145".
QStringList CutTexts(const QWidget& window) {
  // Each entry names the control by its object name, quotes the text and gives the pixels the text
  // needs against the pixels the control has; an empty list means every caption fits.
  QStringList cut;
  // needs equal to has counts as fitting, so a text exactly as wide as its room is not listed;
  // both numbers are pixels on the same axis.
  const auto report = [&](const QWidget* control, const QString& text, int needs, int has) {
    if (needs > has)
      cut.push_back(QString("%1: '%2' needs %3 of %4").arg(control->objectName(), text).arg(needs).arg(has));
  };
  for (const QLabel* label : window.findChildren<QLabel*>()) {
    // Empty labels are skipped, and so are rich-text labels, because the font-metric measurement
    // below treats the text as plain characters and would count the markup.
    if (label->text().isEmpty() || label->textFormat() == Qt::RichText) continue;
    const QRect room = label->contentsRect();
    // A wrapping label can take more lines, so only its height is checked: the height it asks for
    // at its current content width against the height it has.
    if (label->wordWrap()) {
      report(label, label->text(), label->heightForWidth(room.width()), room.height());
      continue;
    }
    const QFontMetrics metrics = label->fontMetrics();
    // The very large rectangle keeps boundingRect from wrapping or clipping, so the result is the
    // unwrapped size; passing the alignment flags lets explicit line breaks count as extra lines
    // in the height.
    const QRect needed = metrics.boundingRect(QRect(0, 0, 100000, 100000), int(label->alignment()), label->text());
    // The label margin is added on both sides, e.g. a text 110 pixels wide with margin 5 needs 120
    // pixels of content width.
    report(label, label->text(), needed.width() + 2 * label->margin(), room.width());
    report(label, label->text(), needed.height(), room.height());
  }
  // A switch's caption has the room beside its indicator.
  for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
    if (button->text().isEmpty()) continue;
    const bool radio = qobject_cast<const QRadioButton*>(button) != nullptr;
    // Buttons that are neither radio buttons nor check boxes are judged by their size hint, which
    // already includes the style's frame and padding, against their actual width.
    if (!radio && qobject_cast<const QCheckBox*>(button) == nullptr) {
      report(button, button->text(), button->sizeHint().width(), button->width());
      continue;
    }
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    // For radio buttons and check boxes the style's contents rectangle is the area beside the
    // indicator, so the caption's advance width is compared with that rather than with the whole
    // button.
    const QRect room = button->style()->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents,
                                                       &option, button);
    report(button, button->text(), button->fontMetrics().horizontalAdvance(button->text()), room.width());
  }
  for (const QGroupBox* group : window.findChildren<QGroupBox*>()) {
    // The style's left layout margin is counted on both sides of the group title, so a 100-pixel
    // title with a margin of 9 needs 118 pixels of group width.
    const int frame = group->style()->pixelMetric(QStyle::PM_LayoutLeftMargin);
    report(group, group->title(), group->fontMetrics().horizontalAdvance(group->title()) + 2 * frame, group->width());
  }
  for (const QComboBox* box : window.findChildren<QComboBox*>()) {
    // Every item must fit beside the drop-down arrow, counted as the scroll bar extent plus 8
    // pixels; with an extent of 16, each item's text width gets 24 pixels added before it is
    // compared with the box width.
    const int arrow = box->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8;
    for (int i = 0; i < box->count(); ++i)
      report(box, box->itemText(i), box->fontMetrics().horizontalAdvance(box->itemText(i)) + arrow, box->width());
  }
  return cut;
}

// Runs each test once per language; the language is switched in SetUp before the window fixture
// builds the window, so every caption is created in that language.
class LanguageFit : public WindowTest, public ::testing::WithParamInterface<Language> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform::UseLanguage(GetParam(), LUMIVO_APP_FOLDER));
    WindowTest::SetUp();
  }
  void TearDown() override {
    WindowTest::TearDown();
    // German is switched back on only after the window is gone, so tests that run afterwards and
    // compare German texts see the default language.
    ASSERT_TRUE(platform::UseLanguage(Language::German, LUMIVO_APP_FOLDER));
  }
};

TEST_P(LanguageFit, EveryCaptionFitsItsControlOnEveryPage) {
  // Texts that change come in their longest usual form.
  window->AddNames({app::ToQString(WritePicture(files, "a.bmp").string())});
  const QStringList cut = CutTexts(*window);
  EXPECT_TRUE(cut.isEmpty()) << cut.join("\n").toStdString();
}

TEST_P(LanguageFit, TheFileTypeListShowsEveryTypeWithoutScrolling) {
  Click("Panel_Optionen_Reiter");
  auto* list = Control<QListWidget>("CheckListBox_FileType");
  ASSERT_TRUE(list->isVisible());
  QTest::qWait(50);  // the list lays its rows out once it is in sight
  // A scroll bar maximum of 0 means its range is empty, so neither direction can scroll.
  EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0);
  EXPECT_EQ(list->verticalScrollBar()->maximum(), 0);
  const QRect viewport = list->viewport()->rect();
  for (int row = 0; row < list->count(); ++row) {
    const QRect item = list->visualItemRect(list->item(row));
    const QFontMetrics metrics(list->font());
    EXPECT_TRUE(viewport.contains(item)) << list->item(row)->text().toStdString();
    // Besides lying inside the viewport, each row must be at least as wide as its own text in the
    // list's font, so no entry is cut on the right.
    EXPECT_GE(item.width(), metrics.horizontalAdvance(list->item(row)->text())) << list->item(row)->text().toStdString();
  }
}

TEST_P(LanguageFit, TheWindowSpeaksTheChosenLanguage) {
  const bool english = GetParam() == Language::English;
  // Spot checks in both languages: a button caption, a tab caption, the caption line, the progress
  // text with its language's decimal separator and spacing, and the start of a tooltip.
  EXPECT_EQ(Text("Panel16"), english ? "Open.." : "Öffnen..");
  EXPECT_EQ(Text("Panel_Bildanpassungen_Reiter"), english ? "Adjustments" : "Bildanpassungen");
  EXPECT_EQ(Text("Panel_Caption"), english ? "Lumivo 2.0.2 of 10 October 2011" : "Lumivo 2.0.2 vom 10. Oktober 2011");
  EXPECT_EQ(Text("Panel_Start_Progress"), english ? "Done 0.00%" : "Fertig 0,00 %");
  EXPECT_EQ(Control("Panel_Stopp")->toolTip().startsWith(english ? "Stops a running" : "Stoppt eine laufende"), true);
}

// The name generator gives each instance a readable suffix, German or English, instead of a
// parameter index.
INSTANTIATE_TEST_SUITE_P(BothLanguages, LanguageFit, ::testing::Values(Language::German, Language::English),
                         [](const ::testing::TestParamInfo<Language>& shown) {
                           return std::string(shown.param == Language::German ? "German" : "English");
                         });

}  // namespace
}  // namespace lumivo::test
