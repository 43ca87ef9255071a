// Every setting of every page changed through its control, closed with
// autosave on and started again: each control shows what it showed, and
// "setup.xml" holds the keys in their documented order.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "app/adjustments_page.h"
#include "app/percent_bar.h"
#include "app/profiles_page.h"
#include "filelist/file_type_table.h"
#include "window_fixture.h"

namespace lumivo::test {
namespace {

using Restart = WindowTest;

// (section, key) in file order.
std::vector<std::pair<std::string, std::string>> StoredKeys(const std::filesystem::path& file) {
  // Works line by line: a line whose first element is not Configuration gives that element's name
  // as section and every name=" attribute on it as a key, in file order; it expects one element
  // per line.
  std::ifstream in(file, std::ios::binary);
  std::vector<std::pair<std::string, std::string>> keys;
  // Only an opening tag at the start of a line matches; closing tags and the XML declaration do
  // not, because '/' and '?' are not name characters.
  const std::regex element(R"(^\s*<([A-Za-z_][A-Za-z0-9_]*))");
  const std::regex attribute(R"(([A-Za-z_][A-Za-z0-9_]*)=")");
  for (std::string line; std::getline(in, line);) {
    std::smatch match;
    if (!std::regex_search(line, match, element) || match[1] == "Configuration") continue;
    const std::string section = match[1];
    for (auto it = std::sregex_iterator(line.begin(), line.end(), attribute); it != std::sregex_iterator(); ++it)
      keys.emplace_back(section, (*it)[1]);
  }
  return keys;
}

// Expected keys: the autosave key, then General, one FileTypes key per table entry, BildQuality,
// Panel_Font, the remaining Options keys inserted right after the autosave key, and Profile last.
std::vector<std::pair<std::string, std::string>> DocumentedOrder() {
  std::vector<std::pair<std::string, std::string>> keys;
  const auto add = [&](const char* section, std::initializer_list<const char*> names) {
    for (const char* name : names) keys.emplace_back(section, name);
  };
  add("Options", {"CheckBox_NoAutosave"});  // the autosave click created the file
  add("General", {"Setup_File_Exists", "Left", "Top"});
  for (const FileType& type : FileTypeTable) keys.emplace_back("FileTypes", std::string(type.extension));
  add("BildQuality",
      {"ProgressBar_Quality", "ProgressBar_BildGroesse_Prozent", "ProgressBar_Sepia_Prozent",
       "ProgressBar_EigeneFaerbung_Prozent", "CheckBox_BildGroesse_Original", "CheckBox_BildGroesse_Prozent",
       "CheckBox_BildGroesse_EigeneGroesse", "Edit_BildGroesse_EigeneGroesse_X", "Edit_BildGroesse_EigeneGroesse_Y",
       "CheckBox_Faerbung_KeineFaerbung", "CheckBox_Sepia", "CheckBox_Faerbung", "CheckBox_WhiteFilter",
       "CheckBox_H2O_None", "CheckBox_H2O_Bild", "CheckBox_H2O_Text", "ComboBox_H2O_ScaleBy", "Temp_Pfad_OpenPic_H2O",
       "CheckBox_H2O_Transparenz", "ProgressBar_H2O_Transparenz_Prozent", "Edit_H2O", "UpDown_Pos_X", "UpDown_Pos_Y",
       "RadioGroup_H2O_Pos", "Panel_EigeneFaerbung_Farbe", "CheckBox_BildGroesse_Glatt",
       "CheckBox_BildGroesse_Einpassen", "ComboBox_Ausgabeformat", "CheckBox_Verlustfrei", "SpinEdit_Aufwand"});
  add("Panel_Font", {"Name", "CharSet", "Color", "Size", "Style"});
  // Options continue in the element the autosave click made.
  keys.insert(keys.begin() + 1,
              {{"Options", "CheckBox_Start_Vorschau"},
               {"Options", "CheckBox_MausTipps"},
               {"Options", "CheckBox_MausTipps_FileList"},
               {"Options", "CheckBox_ShowErrors"},
               {"Options", "CheckBox_HoldFolderStrukture"},
               {"Options", "CheckBox_FileNumbers"},
               {"Options", "CheckBox_OnlyShowFileNames"},
               {"Options", "CheckBox_KeepEXiF"},
               {"Options", "CheckBox_Vorhandene_Ueberspringen"},
               {"Options", "CheckBox_Ortsangaben_Entfernen"},
               {"Options", "CheckBox_In_sRGB_Umwandeln"}});
  // Profile is appended last; the eleven inserted Options keys have already shifted everything
  // from General onward back by eleven places.
  add("Profile", {"Dummy_String"});
  return keys;
}

// What each control shows, by name.
std::map<std::string, QString> Shown(const QWidget& window) {
  // Maps each named control to a text that can be compared: on or off for checkable buttons, edit
  // text, combo index, spin value, bar value, label text with tooltip and background colour, and
  // list rows with + or - for their check state.
  std::map<std::string, QString> shown;
  for (const QWidget* control : window.findChildren<QWidget*>()) {
    const std::string name = control->objectName().toStdString();
    // Unnamed widgets are left out because the comparison is by name.
    if (name.empty()) continue;
    // Checkable buttons are tried first; a button that cannot be checked matches none of the
    // branches and is not recorded.
    if (const auto* box = qobject_cast<const QAbstractButton*>(control); box && box->isCheckable())
      shown[name] = box->isChecked() ? "on" : "off";
    else if (const auto* edit = qobject_cast<const QLineEdit*>(control))
      shown[name] = edit->text();
    else if (const auto* combo = qobject_cast<const QComboBox*>(control))
      shown[name] = QString::number(combo->currentIndex());
    else if (const auto* spin = qobject_cast<const QSpinBox*>(control))
      shown[name] = QString::number(spin->value());
    else if (const auto* bar = qobject_cast<const app::PercentBar*>(control))
      shown[name] = QString::number(bar->value());
    else if (const auto* label = qobject_cast<const QLabel*>(control))
      shown[name] = label->text() + "|" + label->toolTip() + "|" + label->palette().color(QPalette::Window).name();
    else if (const auto* list = qobject_cast<const QListWidget*>(control)) {
      QString rows;
      for (int row = 0; row < list->count(); ++row)
        rows += list->item(row)->text() + (list->item(row)->checkState() == Qt::Checked ? "+" : "-") + ";";
      shown[name] = rows;
    }
  }
  // The profile overview is left out of the comparison.
  shown.erase("ListBox_ProfilUebersicht");
  return shown;
}

TEST_F(Restart, EveryControlShowsAfterARestartWhatItShowedBefore) {
  // Off and on again: the click creates the file with its key alone.
  QTest::mouseClick(Control<QCheckBox>("CheckBox_NoAutosave"), Qt::LeftButton);
  // Autosave has to end on so that closing writes every key.
  QTest::mouseClick(Control<QCheckBox>("CheckBox_NoAutosave"), Qt::LeftButton);

  // Adjustments, sub-page by sub-page.
  auto press = [](app::PercentBar* bar, int x) {
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(x, bar->height() / 2));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(x, bar->height() / 2));
  };
  press(Control<app::PercentBar>("ProgressBar_Quality"), 30);
  // The combo index is taken as the enum's value.
  Control<QComboBox>("ComboBox_Ausgabeformat")->setCurrentIndex(static_cast<int>(OutputFormat::WebP));
  QTest::mouseClick(Control<QCheckBox>("CheckBox_Verlustfrei"), Qt::LeftButton);
  Control<QSpinBox>("SpinEdit_Aufwand")->setValue(7);
  Click("Panel_Bildgroesse");
  QTest::mouseClick(Control<QCheckBox>("CheckBox_BildGroesse_EigeneGroesse"), Qt::LeftButton);
  press(Control<app::PercentBar>("ProgressBar_BildGroesse_Prozent"), 50);
  for (const char* name : {"Edit_BildGroesse_EigeneGroesse_X", "Edit_BildGroesse_EigeneGroesse_Y"}) {
    Control<QLineEdit>(name)->clear();
    // The X field gets 1024 and the Y field 768, chosen by the name's last letter.
    QTest::keyClicks(Control<QLineEdit>(name), std::string_view(name).back() == 'X' ? "1024" : "768");
  }
  QTest::mouseClick(Control<QCheckBox>("CheckBox_BildGroesse_Glatt"), Qt::LeftButton);
  QTest::mouseClick(Control<QCheckBox>("CheckBox_BildGroesse_Einpassen"), Qt::LeftButton);
  Click("Panel_Faerbung");
  QTest::mouseClick(Control<QCheckBox>("CheckBox_Faerbung"), Qt::LeftButton);
  Click("Panel44");
  Click("Panel48");
  pickedColour = QColor(200, 120, 40);
  Click("Panel_EigeneFaerbung_Farbe");
  QTest::mouseClick(Control<QCheckBox>("CheckBox_WhiteFilter"), Qt::LeftButton);
  Click("Panel_H2O");
  QTest::mouseClick(Control<QCheckBox>("CheckBox_H2O_Text"), Qt::LeftButton);
  pickedPicture = QString::fromStdString(WritePicture(files, "zeichen.bmp", 16).string());
  Click("Panel_Chose_Pic");
  Control<QComboBox>("ComboBox_H2O_ScaleBy")->setCurrentIndex(5);
  QTest::mouseClick(Control<QCheckBox>("CheckBox_H2O_Transparenz"), Qt::LeftButton);
  Click("Panel50");
  QTest::keyClicks(Control<QLineEdit>("Edit_H2O"), "© Lumivo");
  FontDescription font;
  font.face = "DejaVu Serif";
  font.size = 18;
  font.style = FontDescription::kItalic;
  font.colour = 0x00FF00;
  pickedFont = font;
  Click("Panel_Font");
  for (int i = 0; i < 25; ++i) QTest::mouseClick(Control("UpDown_Pos_X_Down"), Qt::LeftButton);
  QTest::mouseClick(Control("UpDown_Pos_Y_Up"), Qt::LeftButton);
  QTest::mouseClick(Control<QRadioButton>("RadioGroup_H2O_Pos_3"), Qt::LeftButton);

  // Options and file types, and the Start page's switch.
  for (const char* name : {"CheckBox_MausTipps", "CheckBox_MausTipps_FileList", "CheckBox_ShowErrors",
                           "CheckBox_HoldFolderStrukture", "CheckBox_FileNumbers", "CheckBox_OnlyShowFileNames",
                           "CheckBox_Ortsangaben_Entfernen", "CheckBox_KeepEXiF", "CheckBox_Start_Vorschau",
                           "CheckBox_Vorhandene_Ueberspringen", "CheckBox_In_sRGB_Umwandeln"})
    // Skipping is free once numbering is off; removing the location only while EXIF is kept.
    QTest::mouseClick(Control<QCheckBox>(name), Qt::LeftButton);
  auto* types = Control<QListWidget>("CheckListBox_FileType");
  types->item(3)->setCheckState(Qt::Checked);
  types->item(30)->setCheckState(Qt::Checked);
  typedNames = {"Web"};
  // Saving a profile gives the stored profile list an entry.
  Click("Panel25");

  const SettingsState before = window->BuildSettings();
  // Every field moved away from its first-start value.
  const ConversionSettings& c = before.Conversion;
  // A default-constructed ConversionSettings holds the first-start values.
  const ConversionSettings d;
  EXPECT_NE(c.Quality, d.Quality);
  EXPECT_EQ(c.SizeMode, SizeMode::OwnSize);
  EXPECT_NE(c.SizePercent, d.SizePercent);
  EXPECT_EQ(c.OwnWidth, "1024");
  EXPECT_EQ(c.OwnHeight, "768");
  EXPECT_TRUE(c.OwnSizeFit);
  EXPECT_EQ(c.ColouringMode, ColouringMode::OwnColour);
  EXPECT_EQ(c.SepiaPercent, 26);
  EXPECT_EQ(c.OwnColourPercent, 24);
  // The colour 200, 120, 40 is stored with red in the low byte: 0xC8 red, 0x78 green, 0x28 blue
  // give 0x2878C8.
  EXPECT_EQ(c.OwnColour, 0x2878C8u);
  EXPECT_TRUE(c.WhiteFilter);
  EXPECT_EQ(c.WatermarkMode, WatermarkMode::Text);
  EXPECT_FALSE(c.WatermarkPictureFile.empty());
  EXPECT_EQ(c.WatermarkScaleIndex, 5);
  EXPECT_TRUE(c.WatermarkTransparency);
  EXPECT_EQ(c.WatermarkTransparencyPercent, 24);
  EXPECT_EQ(c.WatermarkText, "© Lumivo");
  EXPECT_EQ(c.WatermarkMarginY, 21);
  EXPECT_EQ(c.OutputFormat, OutputFormat::WebP);
  EXPECT_TRUE(c.Lossless);
  EXPECT_EQ(c.Effort, 7);
  const ProgramOptions& o = before.Options;
  // Each of these was on at a first start and is off after one click; the four on the next line
  // are on.
  EXPECT_FALSE(o.StartPreview || o.MouseHints || o.FileListHints || o.KeepFolderStructure || o.AlwaysNumber ||
               o.OnlyFileNames || o.KeepExif);
  EXPECT_TRUE(o.ShowErrors && o.AutoSave && o.SkipExisting && o.ConvertToSrgb);
  EXPECT_EQ(before.Profiles, std::vector<std::string>{"Web"});
  EXPECT_EQ(before.Conversion.WatermarkMarginX, -5);
  EXPECT_EQ(before.Conversion.WatermarkPosition, 3);
  EXPECT_EQ(before.Conversion.WatermarkFont, font);
  SettlePreviews();  // the size of the quality preview's output is shown too
  const auto shownBefore = Shown(*window);
  Click("Panel_Beenden");
  ASSERT_FALSE(window->isVisible());
  // The keys in the file must match the expected list exactly, in the same order and under the
  // same sections.
  EXPECT_EQ(StoredKeys(settingsFolder.path() / "setup.xml"), DocumentedOrder());

  OpenWindow();
  SettingsState after = window->BuildSettings();
  // Window placement is copied over, so only the other settings take part in the comparison.
  after.Window = before.Window;
  EXPECT_EQ(after, before);
  Click("Panel_Faerbung");  // the sub-page tabs start on the first page again
  Click("Panel_H2O");
  SettlePreviews();
  const auto shownAfter = Shown(*window);
  // Every control recorded before must exist after the restart and show the same text; controls
  // that only exist afterwards are not checked.
  for (const auto& [name, text] : shownBefore) {
    if (name.starts_with("Panel_Bildqualitaet") || name.starts_with("Panel_Bildgroesse") ||
        name.starts_with("Panel_Faerbung") || name == "Panel_H2O")
      continue;  // tab colours
    const auto found = shownAfter.find(name);
    ASSERT_NE(found, shownAfter.end()) << name;
    EXPECT_EQ(found->second, text) << name;
  }
}

TEST_F(Restart, ProfilesAreTheFilesOfTheFolderWhateverAutosaveSays) {
  QTest::mouseClick(Control<QCheckBox>("CheckBox_NoAutosave"), Qt::LeftButton);
  // With autosave off, closing writes nothing, yet the profiles come back after the restart
  // because they are read from the folder.
  ASSERT_FALSE(window->BuildSettings().Options.AutoSave);
  typedNames = {"Web", "Druck"};
  Click("Panel25");
  Click("Panel25");
  Click("Panel_Beenden");
  {
    std::ifstream setup(settingsFolder.path() / "setup.xml");
    const std::string stored{std::istreambuf_iterator<char>(setup), {}};
    // The profile-list key is absent, so closing did not write the settings.
    ASSERT_EQ(stored.find("Dummy_String"), std::string::npos) << "closing wrote nothing: " << stored;
  }
  OpenWindow();
  EXPECT_EQ(ListedProfiles(), QStringList({"Druck", "Web"}));

  // Stored while autosave was on, then deleted with autosave off: the stored
  // list still names it, the folder does not.
  QTest::mouseClick(Control<QCheckBox>("CheckBox_NoAutosave"), Qt::LeftButton);
  Click("Panel_Beenden");
  OpenWindow();
  // Autosave is turned off again before "Web" is deleted, so the closing below leaves the list
  // stored by the previous session.
  QTest::mouseClick(Control<QCheckBox>("CheckBox_NoAutosave"), Qt::LeftButton);
  window->profilesPage()->SelectProfile("Web");
  Click("Panel24");
  Click("Panel_Beenden");
  std::ifstream setup(settingsFolder.path() / "setup.xml");
  const std::string stored{std::istreambuf_iterator<char>(setup), {}};
  // Each name is stored followed by ##KVL##; the stored list still names the deleted profile.
  ASSERT_NE(stored.find("Dummy_String=\"Druck##KVL##Web##KVL##\""), std::string::npos) << stored;
  OpenWindow();
  // The listed profiles follow the folder, not the stored list.
  EXPECT_EQ(ListedProfiles(), QStringList({"Druck"}));
}

}  // namespace
}  // namespace lumivo::test
