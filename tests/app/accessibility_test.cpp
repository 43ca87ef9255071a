// What screen readers and people with low vision get from the window: a
// name for every control, the roles, states and values of the self-drawn
// controls, and text that stands out from its background by 4.5:1.

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMetaEnum>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolTip>

#include <filesystem>
#include <iostream>
#include <map>
#include <set>

#include "app/adjustments_page.h"
#include "app/contrast_colour.h"
#include "app/drag_strip.h"
#include "app/file_list_box.h"
#include "app/panel_button.h"
#include "app/percent_bar.h"
#include "app/picture_view.h"
#include "app/qt_text.h"
#include "app/tab_strip.h"
#include "app/up_down.h"
#include "window_fixture.h"

namespace lumivo::test {
namespace {

namespace fs = std::filesystem;

// Object names of the five page tabs, in the order EachPage shows them; TabButton finds each one
// in the tab strip.
constexpr const char* kTabs[] = {"Panel_Start", "Panel_Bildanpassungen", "Panel_Optionen", "Panel_Profilverwaltung",
                                 "Panel_Info"};
// Sub-tabs of the adjustments page. EachPage clicks each of them while that page is in front, and
// the tab test expects the first one selected at start.
constexpr const char* kSubTabs[] = {"Panel_Bildqualitaet", "Panel_Bildgroesse", "Panel_Faerbung", "Panel_H2O"};

// Most callers dereference the result without a check; only the name test asserts it is not null
// first.
QAccessibleInterface* Spoken(QObject* control) { return QAccessible::queryAccessibleInterface(control); }

// Inside a list, a combo box or a scroll area the parts belong to the whole.
bool PartOfAnotherControl(const QWidget* widget, const QWidget* window) {
  // Walks up the ancestors to the window, not including it. Any scroll area or combo box above the
  // widget, such as a list's viewport or a combo's popup, makes the widget a part of that control.
  for (const QWidget* up = widget->parentWidget(); up != nullptr && up != window; up = up->parentWidget())
    if (qobject_cast<const QAbstractScrollArea*>(up) || qobject_cast<const QComboBox*>(up)) return true;
  return false;
}

// A panel button counts only when its accessible role is not Separator, the role the panel-button
// test shows for one with no caption, hint or action. Other widgets count by their type or by
// accepting focus.
bool IsControl(QWidget* widget) {
  if (auto* panel = qobject_cast<app::PanelButton*>(widget))
    return Spoken(panel)->role() != QAccessible::Separator;
  return qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLineEdit*>(widget) ||
         qobject_cast<QAbstractScrollArea*>(widget) || qobject_cast<QComboBox*>(widget) ||
         qobject_cast<QAbstractSlider*>(widget) || qobject_cast<QProgressBar*>(widget) ||
         qobject_cast<QGroupBox*>(widget) || qobject_cast<app::DragStrip*>(widget) ||
         qobject_cast<app::PictureView*>(widget) || qobject_cast<app::UpDown*>(widget) ||
         widget->focusPolicy() != Qt::NoFocus;
}

// Adds page navigation to the window fixture; window, Control, Click and the other helpers come
// from WindowTest.
class Accessibility : public WindowTest {
 protected:
  void ShowTab(const char* tab) const { QTest::mouseClick(window->tabs()->TabButton(tab), Qt::LeftButton); }

  // Every page and sub-page in front once (and the report over the Start
  // page), handing `visit` the controls then visible.
  template <typename Visit>
  void EveryPage(Visit visit) const {
    // findChildren spans the whole window on each page, so a widget that stays visible on several
    // pages is visited once per page.
    EachPage([&] {
      for (QWidget* widget : window->findChildren<QWidget*>())
        if (widget->isVisible() && widget->isEnabled() && !PartOfAnotherControl(widget, window.get())) visit(widget);
    });
  }

  // Shows the pages as EveryPage does, calling `visible` with each in front.
  template <typename Shown>
  void EachPage(Shown visible) const {
    // The four other tabs are each shown once, the adjustments tab once per sub-tab, and then the
    // report, so visible is called nine times in all.
    for (const char* tab : kTabs) {
      ShowTab(tab);
      if (std::string_view(tab) != "Panel_Bildanpassungen") {
        visible();
        continue;
      }
      for (const char* subTab : kSubTabs) {
        Click(subTab);
        visible();
      }
    }
    // Back on the Start page, Panel8 is clicked once before the last call and once after it, so
    // the report is visited over the Start page and the walk ends with Start in front.
    ShowTab("Panel_Start");
    Click("Panel8");
    visible();
    Click("Panel8");
  }
};

// Collects the object names of the controls met, so the list at the end can show that the walk
// reached each kind.
TEST_F(Accessibility, EveryControlHasANameAndItsHintAsDescription) {
  std::set<QString> seen;
  EveryPage([&](QWidget* widget) {
    if (!IsControl(widget)) return;
    seen.insert(widget->objectName());
    QAccessibleInterface* spoken = Spoken(widget);
    ASSERT_NE(spoken, nullptr) << widget->objectName().toStdString();
    const QString name = spoken->text(QAccessible::Name);
    EXPECT_FALSE(name.trimmed().isEmpty()) << widget->objectName().toStdString() << " (" << widget->metaObject()->className() << ")";
    // A hint equal to the spoken name is not asked for again as the description; any other hint
    // must be the description word for word.
    if (!widget->toolTip().isEmpty() && widget->toolTip() != name) {
      EXPECT_EQ(spoken->text(QAccessible::Description), widget->toolTip()) << widget->objectName().toStdString();
    }
  });
  // The walk reached every kind: stock controls, self-drawn ones, every page.
  for (const char* expected :
       {"ListBox_Start_Files", "Memo_ErrorReport", "Panel16", "Panel_Start_Reiter", "Panel_Caption", "Panel60",
        "ProgressBar_Quality", "Panel5", "Edit_BildGroesse_EigeneGroesse_X", "Panel_EigeneFaerbung_Farbe",
        "ComboBox_H2O_ScaleBy", "UpDown_Pos_X", "RadioGroup_H2O_Pos_4", "CheckListBox_FileType",
        "Panel_FileType_all", "ListBox_Profile", "Panel56", "Image_H2O_Dummy"})
    EXPECT_TRUE(seen.count(expected)) << expected;
}

TEST_F(Accessibility, ControlsWithoutCaptionHaveShortGermanNames) {
  struct Case {
    const char* control;
    QString name;
  };
  const Case cases[] = {
      {"ListBox_Start_Files", "Dateiliste"},
      {"ProgressBar_Quality", "Bildqualität"},
      {"ProgressBar_BildGroesse_Prozent", "Bildgröße"},
      {"Panel5", "Bildqualität: weniger"},
      {"Panel9", "Bildqualität: mehr"},
      {"Edit_Pos_Y", "Abstand oben/unten"},
      {"UpDown_Pos_Y_Down", "Abstand oben/unten: weniger"},
      {"Panel56", "Neues Profil erstellen"},  // the arrow on the panel button
      {"Panel59", "Fenster verschieben"},
      {"Panel16", "Öffnen.."},  // the caption, where there is one
  };
  // Names are compared exactly, umlauts and the two dots of the Open caption included.
  for (const Case& c : cases) EXPECT_EQ(Spoken(Control(c.control))->text(QAccessible::Name), c.name) << c.control;
}

// Panel16 has a caption and a hint, so it must be a Button with the press action and its hint as
// description. Panel42 has neither and must be a Separator.
TEST_F(Accessibility, PanelButtonsArePressableButtons) {
  QAccessibleInterface* open = Spoken(Control("Panel16"));
  EXPECT_EQ(open->role(), QAccessible::Button);
  EXPECT_EQ(open->text(QAccessible::Description), Control("Panel16")->toolTip());
  ASSERT_NE(open->actionInterface(), nullptr);
  EXPECT_TRUE(open->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
  EXPECT_EQ(Spoken(Control("Panel42"))->role(), QAccessible::Separator) << "no caption, no hint, no action";

  // Pressing acts as a left click, also where the release is what counts.
  pickedFiles = {app::ToQString(WritePicture(files, "a.bmp").string())};
  // The list must hold exactly one entry after the press, the picture put into pickedFiles just
  // before; the press on Panel17 must then empty the list.
  open->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  auto* list = Control<app::FileListBox>("ListBox_Start_Files");
  EXPECT_EQ(list->count(), 1);
  Spoken(Control("Panel17"))->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(list->count(), 0) << "Liste leeren";
}

TEST_F(Accessibility, TabsArePageTabsAndTheShownOneIsSelected) {
  EXPECT_EQ(Spoken(window->tabs())->role(), QAccessible::PageTabList);
  // Checks that every tab of the group is a selectable PageTab and returns the names of those
  // marked selected; each expectation below wants exactly one name.
  const auto selectedTabs = [&](const std::vector<app::PanelButton*>& tabs) {
    QStringList selected;
    for (app::PanelButton* tab : tabs) {
      QAccessibleInterface* spoken = Spoken(tab);
      EXPECT_EQ(spoken->role(), QAccessible::PageTab) << tab->objectName().toStdString();
      EXPECT_TRUE(spoken->state().selectable);
      if (spoken->state().selected) selected.push_back(spoken->text(QAccessible::Name));
    }
    return selected;
  };
  std::vector<app::PanelButton*> pageTabs;
  for (const char* tab : kTabs) pageTabs.push_back(window->tabs()->TabButton(tab));
  std::vector<app::PanelButton*> subTabs;
  for (const char* tab : kSubTabs) subTabs.push_back(Control<app::PanelButton>(tab));

  EXPECT_EQ(selectedTabs(pageTabs), QStringList{"Start"});
  EXPECT_EQ(selectedTabs(subTabs), QStringList{"Bildqualität"});
  // pageTabs[2] is Panel_Optionen; pressing it must both switch the page and move the selected
  // state to that tab.
  Spoken(pageTabs[2])->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(window->currentPage()->objectName(), "Panel_Main_Optionen") << "pressing a tab shows its page";
  EXPECT_EQ(selectedTabs(pageTabs), QStringList{"Optionen"});
  // A sub-tab clicked with the mouse moves the selection among the sub-tabs only; Panel_H2O is
  // spoken as Wasserzeichen.
  Click("Panel_H2O");
  EXPECT_EQ(selectedTabs(subTabs), QStringList{"Wasserzeichen"});
}

// The quality bar must offer 0 to 100 in steps of one and start at 50 on a first start.
TEST_F(Accessibility, PercentBarsAreSlidersWhoseValueReadsAndSets) {
  auto* quality = Control<app::PercentBar>("ProgressBar_Quality");
  QAccessibleInterface* spoken = Spoken(quality);
  EXPECT_EQ(spoken->role(), QAccessible::Slider);
  QAccessibleValueInterface* value = spoken->valueInterface();
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->minimumValue().toInt(), 0);
  EXPECT_EQ(value->maximumValue().toInt(), 100);
  EXPECT_EQ(value->minimumStepSize().toInt(), 1);
  EXPECT_EQ(value->currentValue().toInt(), 50) << "the first-start quality";

  Click("Panel9");  // "+" moves the bar; the reader sees it
  EXPECT_EQ(value->currentValue().toInt(), 51);
  // The spoken value puts a space before the percent sign.
  EXPECT_EQ(spoken->text(QAccessible::Value), "51 %");

  // Set through the reader, the page follows as after a click on the bar.
  struct Case {
    int asked, held;
  };
  // Values outside the range are held at the nearer end, 250 at 100 and -3 at 0. Each is checked
  // on the bar, in the settings built from the page and in the published ones.
  for (const Case c : {Case{80, 80}, Case{250, 100}, Case{-3, 0}}) {
    value->setCurrentValue(c.asked);
    EXPECT_EQ(quality->value(), c.held) << c.asked;
    EXPECT_EQ(window->BuildSettings().Conversion.Quality, c.held);
    EXPECT_EQ(window->publishedSettings().Current().Conversion.Quality, c.held) << "published like a click";
  }
  // The size bar has the same role but goes up to 500 percent.
  EXPECT_EQ(Spoken(Control("ProgressBar_BildGroesse_Prozent"))->valueInterface()->maximumValue().toInt(), 500);
}

// Panel59 is a drag strip spoken as a separator; the caption strip is static text that carries the
// window title, with its hint as description.
TEST_F(Accessibility, TheCaptionStripIsTheTitleTheOtherDragStripsSeparators) {
  EXPECT_EQ(Spoken(Control("Panel59"))->role(), QAccessible::Separator);
  QAccessibleInterface* caption = Spoken(Control("Panel_Caption"));
  EXPECT_EQ(caption->role(), QAccessible::StaticText);
  EXPECT_EQ(caption->text(QAccessible::Name), window->windowTitle());
  EXPECT_EQ(caption->text(QAccessible::Description), "Halt mich fest und beweg mich. Ich folge Dir.");
}

// Roles a screen reader is told nothing by (AT-SPI's "unknown").
bool MeaninglessRole(QAccessible::Role role) {
  return role == QAccessible::NoRole || role == QAccessible::Grip || role == QAccessible::Sound ||
         role == QAccessible::Caret;
}

// Roles a user can act on. Only these must carry a name in the tree test, and only these are
// counted in the printed tally.
bool InteractiveRole(QAccessible::Role role) {
  static const std::set<QAccessible::Role> interactive{
      QAccessible::Button,   QAccessible::CheckBox,     QAccessible::RadioButton, QAccessible::SpinBox,
      QAccessible::EditableText, QAccessible::List,     QAccessible::ComboBox,    QAccessible::Slider,
      QAccessible::PageTab,  QAccessible::PageTabList};
  return interactive.count(role) > 0;
}

// Formats a node for failure messages as object name, class, role in hex, and the parent's name
// and class, with "-" where there is no object or no parent.
QString Describe(QAccessibleInterface* node) {
  const QObject* object = node->object();
  const QObject* parent = object != nullptr ? object->parent() : nullptr;
  return QString("%1 %2 (%3) in %4")
      .arg(object != nullptr ? object->objectName() : QString("-"),
           object != nullptr ? object->metaObject()->className() : "", QString::number(node->role(), 16),
           parent != nullptr ? parent->objectName() + " " + parent->metaObject()->className() : QString("-"));
}

template <typename Visit>
void WalkTree(QAccessibleInterface* node, Visit& visit, int depth = 0) {
  // The ASSERT returns from this call only, so a chain deeper than 40 levels stops on that branch
  // while the siblings higher up are still walked, and the test is marked failed.
  ASSERT_LT(depth, 40) << "a loop in the tree at " << Describe(node).toStdString();
  for (int i = 0; i < node->childCount(); ++i) {
    QAccessibleInterface* child = node->child(i);
    // A null or invalid child is skipped together with everything below it.
    if (child == nullptr || !child->isValid()) continue;
    // Each node is visited before its children; the root itself is never passed to visit.
    visit(child);
    WalkTree(child, visit, depth + 1);
  }
}

// What a screen reader walks: the interfaces from the window down, as on
// AT-SPI, on every page.
TEST_F(Accessibility, TheTreeAScreenReaderWalksHasWindowRolesAndNames) {
  // The root built from the window must be a Window named with the window title.
  QAccessibleInterface* root = Spoken(window.get());
  EXPECT_EQ(root->role(), QAccessible::Window) << "AT-SPI's frame, not a filler";
  EXPECT_EQ(root->text(QAccessible::Name), window->windowTitle());

  // emplace keeps the first interface met for an object, so later pages do not replace it; all
  // nodes without an object share the nullptr key.
  std::map<QObject*, QAccessibleInterface*> met;
  EachPage([&] {
    const auto visit = [&](QAccessibleInterface* node) {
      met.emplace(node->object(), node);
      const QAccessible::State state = node->state();
      // Only visible nodes must have a role that tells a reader something.
      if (!state.invisible) {
        EXPECT_FALSE(MeaninglessRole(node->role())) << Describe(node).toStdString();
      }
      // An interactive node must have a name whenever a reader can reach it, by focus or because
      // it is visible.
      if (InteractiveRole(node->role()) && (state.focusable || !state.invisible)) {
        EXPECT_FALSE(node->text(QAccessible::Name).trimmed().isEmpty()) << Describe(node).toStdString();
      }
      // A button with exactly one child fails when that child is itself a button, and the message
      // describes the outer button.
      if (node->role() == QAccessible::Button && node->childCount() == 1 && node->child(0) != nullptr) {
        EXPECT_NE(node->child(0)->role(), QAccessible::Button) << "a button within " << Describe(node).toStdString();
      }
    };
    WalkTree(root, visit);
  });

  // The tally and the name lookup use the first interface met for each object, so an object counts
  // once however many pages show it.
  std::map<QAccessible::Role, int> counts;
  std::map<QString, QAccessibleInterface*> byName;
  for (const auto& [object, node] : met) {
    if (InteractiveRole(node->role())) ++counts[node->role()];
    if (object != nullptr && !object->objectName().isEmpty()) byName[object->objectName()] = node;
  }
  int controls = 0;
  std::string tally;
  for (const auto& [role, count] : counts) {
    controls += count;
    tally += std::string(" ") + QMetaEnum::fromType<QAccessible::Role>().valueToKey(role) + "=" + std::to_string(count);
  }
  // The tally is printed for information only; no expectation depends on it.
  std::cout << "[ screen reader ] " << controls << " controls:" << tally << "\n";

  // Returns null after a failed expectation, so the loops below skip their role checks for a
  // control missing from the tree.
  const auto reached = [&](const char* name) -> QAccessibleInterface* {
    const auto found = byName.find(name);
    EXPECT_NE(found, byName.end()) << name << " is not in the tree";
    return found == byName.end() ? nullptr : found->second;
  };
  // These check boxes make up exclusive choices; each must be spoken as a checkable radio button
  // whose checked state matches the widget's.
  for (const char* choice : {"CheckBox_BildGroesse_Original", "CheckBox_BildGroesse_Prozent",
                             "CheckBox_BildGroesse_EigeneGroesse", "CheckBox_Faerbung_KeineFaerbung", "CheckBox_Sepia",
                             "CheckBox_Faerbung", "CheckBox_H2O_None", "CheckBox_H2O_Bild", "CheckBox_H2O_Text"}) {
    QAccessibleInterface* node = reached(choice);
    if (node == nullptr) continue;
    EXPECT_EQ(node->role(), QAccessible::RadioButton) << choice;
    EXPECT_TRUE(node->state().checkable) << choice;
    EXPECT_EQ(node->state().checked, qobject_cast<QCheckBox*>(node->object())->isChecked()) << choice;
  }
  EXPECT_EQ(Spoken(Control("CheckBox_BildGroesse_Einpassen"))->role(), QAccessible::CheckBox) << "a choice of its own";
  // The arrows beside a margin field are one spin box with its value, the
  // arrows part of it, not buttons of their own.
  for (const char* field : {"Edit_Pos_X", "Edit_Pos_Y", "UpDown_Pos_X", "UpDown_Pos_Y"})
    if (QAccessibleInterface* node = reached(field)) {
      EXPECT_EQ(node->role(), QAccessible::SpinBox) << field;
      EXPECT_NE(node->valueInterface(), nullptr) << field;
      EXPECT_FALSE(node->text(QAccessible::Name).isEmpty()) << field;
    }
  // None of the four arrow buttons may appear as an object of its own anywhere in the tree.
  for (const char* arrow : {"UpDown_Pos_X_Up", "UpDown_Pos_X_Down", "UpDown_Pos_Y_Up", "UpDown_Pos_Y_Down"})
    EXPECT_EQ(met.count(Control(arrow)), 0u) << arrow << " is part of its spin box";

  struct Named {
    const char* control;
    QString name;
  };
  // Names a reader hears for controls whose caption is a symbol or that have none; Panel60's
  // visible caption is checked to stay as it is.
  for (const Named& named : {Named{"Panel60", "Minimieren"}, Named{"Panel_Beenden", "Schließen"},
                             Named{"Panel_Chose_Pic", "Wasserzeichenbild wählen"},
                             Named{"RahmenPanel13", "Wasserzeichenbild zurücksetzen"},
                             Named{"Panel_SetupTop", "Seiten"}})
    if (QAccessibleInterface* node = reached(named.control)) {
      EXPECT_EQ(node->text(QAccessible::Name), named.name);
    }
  EXPECT_EQ(Control<QLabel>("Panel60")->text(), "__") << "the caption stays";
  auto* scale = Control<QComboBox>("ComboBox_H2O_ScaleBy");
  // The popup list view of the combo box carries the combo's name.
  EXPECT_EQ(Spoken(scale->view())->text(QAccessible::Name), "Wasserzeichengröße");
  EXPECT_EQ(met.count(Control("Panel56")), 0u) << "the arrow is part of its button";
}

// The range is read from the value interface, and the test needs only low to be below high.
TEST_F(Accessibility, TheMarginFieldsAreSpinBoxesAReaderCanSet) {
  Click("Panel_H2O");
  auto* field = Control<QLineEdit>("Edit_Pos_X");
  QAccessibleValueInterface* value = Spoken(field)->valueInterface();
  ASSERT_NE(value, nullptr);
  const int low = value->minimumValue().toInt();
  const int high = value->maximumValue().toInt();
  EXPECT_LT(low, high);
  // low + 3 lies inside the range, so the field must show it as written and the interface must
  // read it back unchanged.
  value->setCurrentValue(low + 3);
  EXPECT_EQ(field->text(), QString::number(low + 3));
  EXPECT_EQ(value->currentValue().toInt(), low + 3);
  // A value above the range is held at high, both as the current value and in the spoken Value
  // text.
  value->setCurrentValue(high + 50);
  EXPECT_EQ(value->currentValue().toInt(), high) << "held inside the range";
  EXPECT_EQ(Spoken(field)->text(QAccessible::Value), QString::number(high));

  // The arrows beside it read and step the same value.
  QAccessibleInterface* arrows = Spoken(Control("UpDown_Pos_X"));
  EXPECT_EQ(arrows->text(QAccessible::Name), "Abstand links/rechts") << "named as the field";
  EXPECT_EQ(arrows->valueInterface()->currentValue().toInt(), high);
  EXPECT_EQ(arrows->text(QAccessible::Value), QString::number(high));
  // The decrease action on the arrows lowers the field by one and publishes WatermarkMarginX as an
  // arrow click would.
  arrows->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
  EXPECT_EQ(field->text(), QString::number(high - 1));
  EXPECT_EQ(window->publishedSettings().Current().Conversion.WatermarkMarginX, high - 1) << "published as a click";
}

// The size choices act as a radio group: pressing one checks it and unchecks Original, and
// pressing the checked one again leaves it checked.
TEST_F(Accessibility, PressingARadioChoiceChoosesIt) {
  Click("Panel_Bildgroesse");
  QAccessibleInterface* percent = Spoken(Control("CheckBox_BildGroesse_Prozent"));
  percent->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_TRUE(percent->state().checked);
  EXPECT_FALSE(Spoken(Control("CheckBox_BildGroesse_Original"))->state().checked);
  percent->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_TRUE(percent->state().checked) << "the chosen one stays chosen";
}

// The two colours of a row as painted: the most common one (the row's
// background) and the one standing out most from it (the text's core).
std::pair<QColor, QColor> PaintedRowColours(app::FileListBox* list, int row) {
  // Shrinks the row rectangle by one pixel on each side and counts every colour in it. A tie for
  // the background goes to the lowest RGB value, the first in the map. The text colour is the one
  // with the highest contrast to that background, and it stays the background when the row has a
  // single colour. For 900 dark pixels, 100 red ones and a few blended edge pixels, the background
  // is dark and the text red.
  const QImage shot = list->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  // intersected keeps the rectangle inside the grabbed image when a row reaches past the viewport.
  const QRect rect = list->visualItemRect(list->item(row)).intersected(shot.rect()).adjusted(1, 1, -1, -1);
  std::map<QRgb, int> counts;
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x) ++counts[shot.pixel(x, y)];
  QRgb background = 0;
  int most = 0;
  for (const auto& [colour, count] : counts)
    if (count > most) std::tie(background, most) = std::tie(colour, count);
  QRgb text = background;
  for (const auto& [colour, count] : counts)
    if (app::ContrastRatio(app::ToColourValue(QColor(colour)), app::ToColourValue(QColor(background))) >
        app::ContrastRatio(app::ToColourValue(QColor(text)), app::ToColourValue(QColor(background))))
      text = colour;
  return {QColor(background), QColor(text)};
}

// Both list modes are checked, since OnlyFileNames changes what each row shows. The selected row
// must be painted in kSelectedEntryBackground with pure red text at the minimum contrast, and the
// other row must reach that contrast too.
TEST_F(Accessibility, TheSelectedEntryIsRedOnADarkSelectionInBothListModes) {
  window->AddNames({app::ToQString(WritePicture(files, "selected.bmp").string()),
                    app::ToQString(WritePicture(files, "other.bmp").string())});
  auto* list = Control<app::FileListBox>("ListBox_Start_Files");
  // Row 0, selected.bmp, is the current and selected entry; row 1 stays unselected.
  list->setCurrentRow(0);
  for (const bool onlyFileNames : {true, false}) {
    ChangeSettings([&](SettingsState& state) { state.Options.OnlyFileNames = onlyFileNames; });
    ASSERT_EQ(list->onlyFileNames(), onlyFileNames);
    const auto [background, text] = PaintedRowColours(list, 0);
    EXPECT_EQ(background, app::ToQColor(app::kSelectedEntryBackground)) << "file names " << onlyFileNames;
    EXPECT_EQ(text, app::ToQColor(app::kPureRed)) << "file names " << onlyFileNames;
    EXPECT_GE(app::ContrastRatio(app::ToColourValue(text), app::ToColourValue(background)),
              app::kMinimumTextContrast);
    const auto [plain, plainText] = PaintedRowColours(list, 1);
    EXPECT_GE(app::ContrastRatio(app::ToColourValue(plainText), app::ToColourValue(plain)),
              app::kMinimumTextContrast)
        << "the row not selected";
  }
}

// Where a widget's text is drawn: its own face, or the nearest face below it.
QColor FaceBehind(const QWidget* widget) {
  // The colour comes from the first of the widget and its ancestors that fills its own background;
  // when none does, the widget's own Window colour is used.
  for (const QWidget* up = widget; up != nullptr; up = up->parentWidget())
    if (up->autoFillBackground()) return up->palette().color(up->backgroundRole());
  return widget->palette().color(QPalette::Window);
}

double Contrast(const QColor& a, const QColor& b) {
  return app::ContrastRatio(app::ToColourValue(a), app::ToColourValue(b));
}

// A picture removed from disk before it is selected makes the counter show its failure colour. The
// assertion that this colour differs from steel blue makes sure the failure colour is among those
// checked.
TEST_F(Accessibility, EveryTextStandsOutFromItsBackground) {
  // The failure colour of the counter shows too.
  const auto gone = WritePicture(files, "gone.bmp");
  window->AddNames({app::ToQString(gone.string())});
  fs::remove(gone);
  Control<app::FileListBox>("ListBox_Start_Files")->setCurrentRow(0);
  SettlePreviews();
  ASSERT_NE(Control("Panel_Start_CurrentPic")->palette().color(QPalette::WindowText), app::ToQColor(app::kSteelBlue));

  int checked = 0;
  EveryPage([&](QWidget* widget) {
    const QPalette& colours = widget->palette();
    // Lists and edit fields draw text on Base and their selection in HighlightedText on Highlight;
    // both pairs need 4.5:1.
    if (qobject_cast<QAbstractScrollArea*>(widget) || qobject_cast<QLineEdit*>(widget)) {
      EXPECT_GE(Contrast(colours.color(QPalette::Text), colours.color(QPalette::Base)), 4.5) << widget->objectName().toStdString();
      EXPECT_GE(Contrast(colours.color(QPalette::HighlightedText), colours.color(QPalette::Highlight)), 4.5)
          << widget->objectName().toStdString() << " selection";
      ++checked;
      return;
    }
    const auto* label = qobject_cast<QLabel*>(widget);
    // Other widgets are checked only when they show text: a label with non-empty text, any button
    // or any group box, in its foreground role against FaceBehind.
    const bool showsText = (label != nullptr && !label->text().isEmpty()) || qobject_cast<QAbstractButton*>(widget) ||
                           qobject_cast<QGroupBox*>(widget);
    if (!showsText) return;
    EXPECT_GE(Contrast(colours.color(widget->foregroundRole()), FaceBehind(widget)), 4.5)
        << widget->objectName().toStdString() << " " << (label ? label->text().toStdString() : "");
    ++checked;
  });
  // More than 100 checks show that the walk covered the pages; a widget shown on several pages
  // counts once per page.
  EXPECT_GT(checked, 100);
  // Hints use the tooltip palette rather than a widget's palette and are checked once.
  EXPECT_GE(Contrast(QToolTip::palette().color(QPalette::ToolTipText), QToolTip::palette().color(QPalette::ToolTipBase)),
            4.5)
      << "hints";
}

}  // namespace
}  // namespace lumivo::test
