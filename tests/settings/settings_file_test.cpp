/*
 * Tests reading and writing the settings file through LoadSettings, SaveSettings, the
 * autosave-flag functions and the font helpers. It also tests the pure helpers they rely on for
 * ranges, digits and the watermark text limit. UnusualState gives a state that differs from the
 * defaults, so equality checks show which fields a load overwrote or left alone. Files are either
 * written by the code and inspected with pugixml, or written raw as older, hand-edited or damaged
 * files. The tests cover key order, what missing keys read as, clamping, a stop at the first bad
 * number, and that a damaged file is never rewritten.
 */
#include "settings/settings_file.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <climits>
#include <filesystem>

#include "settings/profiles.h"
#include "settings/xml_config.h"
#include "settings_test_support.h"

namespace lumivo {
namespace {

using test::FileText;
using test::FolderOf;
using test::TempDir;

// A state far from every default, so that each load shows what it changed.
SettingsState UnusualState() {
  SettingsState s;
  s.Conversion = test::UnusualAdjustments();
  s.Options.StartPreview = false;
  s.Options.MouseHints = false;
  s.Options.FileListHints = false;
  s.Options.ShowErrors = true;
  s.Options.KeepFolderStructure = false;
  s.Options.AlwaysNumber = false;
  s.Options.OnlyFileNames = false;
  s.Options.KeepExif = false;
  s.Options.RemoveLocation = true;
  s.Options.ConvertToSrgb = true;
  s.Options.AutoSave = true;
  // Every third row is checked: rows 0, 3, 6 and so on.
  for (std::size_t row = 0; row < kFileTypeCount; ++row) s.Options.FileTypeChecked[row] = row % 3 == 0;
  s.Options.LastOutputFolder = "/tmp/Ausgabe \xC3\xA4/";
  // A negative Left must survive a save and load like any other position.
  s.Window = {-1200, 35};
  return s;
}

// Gathers every attribute of each child of the root element as "Section:key", in document order.
// If the file does not parse, the EXPECT records a failure and the list comes back empty.
std::vector<std::string> SectionsAndKeys(const std::filesystem::path& file) {
  pugi::xml_document document;
  EXPECT_TRUE(document.load_file(file.c_str()));
  std::vector<std::string> names;
  for (const auto& section : document.document_element().children()) {
    for (const auto& key : section.attributes()) names.push_back(std::string(section.name()) + ":" + key.name());
  }
  return names;
}

// Without a file, LoadSettings succeeds, writes nothing (the folder stays empty) and yields a
// default SettingsState with the window at 10,10. Autosave and every file type end up on, as
// missing keys read them, although the state started with them off.
TEST(SettingsFile, FirstStartAppliesTheFirstStartValuesAndWritesNothing) {
  TempDir dir;
  // As the window builds it: every switch and file type unchecked.
  SettingsState state = UnusualState();
  state.Options.AutoSave = false;
  state.Options.FileTypeChecked = {};
  state.Options.LastOutputFolder.clear();
  ASSERT_TRUE(LoadSettings(FolderOf(dir), kSettingsFileName, state));

  SettingsState expected;
  EXPECT_EQ(state, expected);
  EXPECT_EQ(state.Window, (WindowPosition{10, 10}));
  EXPECT_EQ(state.Conversion.Quality, 50);
  EXPECT_TRUE(state.Options.AutoSave) << "as a missing key reads it";
  EXPECT_EQ(state.Options.FileTypeChecked, kAllFileTypesChecked) << "as missing keys read them";
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// ApplyDefaults resets the conversion and the window, and turns autosave and every file type on.
// It leaves LastOutputFolder and the profile list as they were.
TEST(SettingsFile, ApplyDefaultsKeepsFolderAndProfilesAndChecksEveryType) {
  SettingsState state = UnusualState();
  state.Options.AutoSave = false;
  state.Profiles = {"Web"};
  ASSERT_TRUE(ApplyDefaults(state));
  const SettingsState unusual = UnusualState();
  EXPECT_EQ(state.Conversion, ConversionSettings{});
  EXPECT_EQ(state.Window, WindowPosition{});
  EXPECT_TRUE(state.Options.AutoSave);
  EXPECT_EQ(state.Options.FileTypeChecked, kAllFileTypesChecked);
  EXPECT_EQ(state.Options.LastOutputFolder, unusual.Options.LastOutputFolder);
  EXPECT_EQ(state.Profiles, std::vector<std::string>{"Web"});
  EXPECT_TRUE(state.Options.StartPreview && state.Options.KeepExif && !state.Options.ShowErrors);
}

// Stored "off" values override what missing keys read as, which is on. The autosave key is written
// by SaveAutoSaveFlag, here set to off.
TEST(SettingsFile, StoredAutoSaveAndFileTypesOffStayOff) {
  TempDir dir;
  const std::string folder = FolderOf(dir);
  SettingsState saved;
  saved.Options.AutoSave = false;
  saved.Options.FileTypeChecked = {};
  ASSERT_TRUE(SaveSettings(folder, kSettingsFileName, saved));
  ASSERT_TRUE(SaveAutoSaveFlag(folder, kSettingsFileName, false));

  SettingsState loaded;
  ASSERT_TRUE(LoadSettings(folder, kSettingsFileName, loaded));
  EXPECT_FALSE(loaded.Options.AutoSave);
  EXPECT_EQ(loaded.Options.FileTypeChecked, FileTypeChecks{});
}

// SaveAutoSaveFlag alone creates a file holding only that key. Loading it treats everything else
// as missing, so the window is 0,0 and not the 10,10 of a start without a file. The conversion
// takes its defaults, autosave and every file type read on, and the profile list becomes the
// folder's, here empty.
TEST(SettingsFile, AutoSaveSwitchAloneCreatesTheFileAndLoadsAsTheMissingColumn) {
  TempDir dir;
  ASSERT_TRUE(SaveAutoSaveFlag(FolderOf(dir), kSettingsFileName, true));
  EXPECT_EQ(FileText(dir / "setup.xml"),
            "<Configuration>\r\n  <Options CheckBox_NoAutosave=\"1\" />\r\n</Configuration>\r\n");

  SettingsState state = UnusualState();
  state.Options.AutoSave = false;
  state.Profiles = {"stale"};
  ASSERT_TRUE(LoadSettings(FolderOf(dir), kSettingsFileName, state));
  EXPECT_EQ(state.Window, (WindowPosition{0, 0}));
  EXPECT_EQ(state.Conversion, ConversionSettings{});
  ProgramOptions missing;
  missing.AutoSave = true;
  missing.FileTypeChecked.fill(true);
  EXPECT_EQ(state.Options, missing);
  EXPECT_TRUE(state.Profiles.empty()) << "no profile file in the folder";

  // Writing again changes the one value in place and keeps the same layout.
  ASSERT_TRUE(SaveAutoSaveFlag(FolderOf(dir), kSettingsFileName, false));
  EXPECT_EQ(FileText(dir / "setup.xml"),
            "<Configuration>\r\n  <Options CheckBox_NoAutosave=\"0\" />\r\n</Configuration>\r\n");
}

// Profiles are saved in the order the folder list yields, blank-led name first, because
// LoadSettings rebuilds the list from the folder rather than from the file.
TEST(SettingsFile, EveryFieldSurvivesSaveAndLoad) {
  TempDir dir;
  const std::string folder = FolderOf(dir);
  SettingsState saved = UnusualState();
  for (const char* name : {" blank first", "Urlaub 2011.alt", "Web"}) {  // in list order
    ASSERT_TRUE(SaveProfile(folder, name, ConversionSettings{}));
    saved.Profiles.emplace_back(name);
  }
  ASSERT_TRUE(SaveAutoSaveFlag(folder, kSettingsFileName, saved.Options.AutoSave));
  ASSERT_TRUE(SaveSettings(folder, kSettingsFileName, saved));

  SettingsState loaded;
  ASSERT_TRUE(LoadSettings(folder, kSettingsFileName, loaded));
  EXPECT_EQ(loaded.Conversion, saved.Conversion);
  EXPECT_EQ(loaded.Conversion.WatermarkFont, saved.Conversion.WatermarkFont);
  EXPECT_EQ(loaded.Options, saved.Options);
  EXPECT_EQ(loaded.Window, saved.Window);
  EXPECT_EQ(loaded.Profiles, saved.Profiles);
}

// Pins the full layout. Options comes first, with the autosave key and then the switches, followed
// by General, Dummy_Pfad and FileTypes in FileTypeTable order. Then come BildQuality, Panel_Font
// and finally Profile. The blank name "   " is dropped, so Dummy_String holds "Web##KVL##", each
// name followed by the separator.
TEST(SettingsFile, WrittenFileListsSectionsAndKeysInTheDocumentedOrder) {
  TempDir dir;
  const std::string folder = FolderOf(dir);
  SettingsState state = UnusualState();
  ASSERT_TRUE(SaveProfile(folder, "Web", ConversionSettings{}));
  state.Profiles = {"Web", "   "};  // a blank name is not stored
  ASSERT_TRUE(SaveAutoSaveFlag(folder, kSettingsFileName, true));
  ASSERT_TRUE(SaveSettings(folder, kSettingsFileName, state));

  std::vector<std::string> expected = {"Options:CheckBox_NoAutosave", "General:Setup_File_Exists", "General:Left",
                                       "General:Top", "Dummy_Pfad:Temp_Pfad_SaveTo"};
  for (const FileType& type : FileTypeTable) expected.push_back("FileTypes:" + std::string(type.extension));
  for (const char* key :
       {"ProgressBar_Quality", "ProgressBar_BildGroesse_Prozent", "ProgressBar_Sepia_Prozent",
        "ProgressBar_EigeneFaerbung_Prozent", "CheckBox_BildGroesse_Original", "CheckBox_BildGroesse_Prozent",
        "CheckBox_BildGroesse_EigeneGroesse", "Edit_BildGroesse_EigeneGroesse_X", "Edit_BildGroesse_EigeneGroesse_Y",
        "CheckBox_Faerbung_KeineFaerbung", "CheckBox_Sepia", "CheckBox_Faerbung", "CheckBox_WhiteFilter",
        "CheckBox_H2O_None", "CheckBox_H2O_Bild", "CheckBox_H2O_Text", "ComboBox_H2O_ScaleBy",
        "Temp_Pfad_OpenPic_H2O", "CheckBox_H2O_Transparenz", "ProgressBar_H2O_Transparenz_Prozent", "Edit_H2O",
        "UpDown_Pos_X", "UpDown_Pos_Y", "RadioGroup_H2O_Pos", "Panel_EigeneFaerbung_Farbe",
        "CheckBox_BildGroesse_Glatt", "CheckBox_BildGroesse_Einpassen", "ComboBox_Ausgabeformat",
        "CheckBox_Verlustfrei", "SpinEdit_Aufwand"}) {
    expected.push_back(std::string("BildQuality:") + key);
  }
  for (const char* key : {"Name", "CharSet", "Color", "Size", "Style"}) expected.push_back(std::string("Panel_Font:") + key);
  // Options already stands first, so its switches join the autosave key there.
  const auto optionsEnd = expected.begin() + 1;
  const char* options[] = {"CheckBox_Start_Vorschau",    "CheckBox_MausTipps",           "CheckBox_MausTipps_FileList",
                           "CheckBox_ShowErrors",        "CheckBox_HoldFolderStrukture", "CheckBox_FileNumbers",
                           "CheckBox_OnlyShowFileNames", "CheckBox_KeepEXiF",
                           "CheckBox_Vorhandene_Ueberspringen", "CheckBox_Ortsangaben_Entfernen",
                           "CheckBox_In_sRGB_Umwandeln"};
  std::vector<std::string> optionKeys;
  for (const char* key : options) optionKeys.push_back(std::string("Options:") + key);
  expected.insert(optionsEnd, optionKeys.begin(), optionKeys.end());
  expected.push_back("Profile:Dummy_String");
  EXPECT_EQ(SectionsAndKeys(dir / "setup.xml"), expected);

  const std::string text = FileText(dir / "setup.xml");
  EXPECT_NE(text.find("Dummy_String=\"Web##KVL##\""), std::string::npos);
  // The font colour is written as a signed number.
  EXPECT_NE(text.find("Color=\"-2147483640\""), std::string::npos);
  EXPECT_NE(text.find("Panel_EigeneFaerbung_Farbe=\"3368601\""), std::string::npos);
}

// In a default state, empty text values leave their keys out entirely, and an empty folder or
// profile list drops the whole Dummy_Pfad or Profile section. The default colour 536870911 is
// still written.
TEST(SettingsFile, FreshStateWritesNoEmptyTextKeys) {
  TempDir dir;
  ASSERT_TRUE(SaveSettings(FolderOf(dir), kSettingsFileName, SettingsState{}));
  const std::string text = FileText(dir / "setup.xml");
  for (const char* absent : {"Dummy_Pfad", "Temp_Pfad_OpenPic_H2O", "Edit_H2O", "Profile"}) {
    EXPECT_EQ(text.find(absent), std::string::npos) << absent;
  }
  EXPECT_NE(text.find("Panel_EigeneFaerbung_Farbe=\"536870911\""), std::string::npos);
}

// Saving the same state twice leaves the modification time set an hour back unchanged, so an
// unchanged file is not written again.
TEST(SettingsFile, SavingWithoutChangesLeavesTheFileUntouched) {
  TempDir dir;
  const SettingsState state = UnusualState();
  ASSERT_TRUE(SaveSettings(FolderOf(dir), kSettingsFileName, state));
  const auto file = dir / "setup.xml";
  const auto oldTime = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
  std::filesystem::last_write_time(file, oldTime);
  ASSERT_TRUE(SaveSettings(FolderOf(dir), kSettingsFileName, state));
  EXPECT_EQ(std::filesystem::last_write_time(file), oldTime);
}

// In every case the profile list becomes the folder's profile files "A" and "c", never "sub",
// which is a folder. This holds whether the file stores other names, blanks, names of
// non-profiles, an unreadable number or broken XML. The status is discarded with a cast because
// some of these loads fail by design.
TEST(SettingsFile, ProfileListIsTheFolderWhateverTheFileStores) {
  struct Case {
    const char* label;
    std::string setup;  // empty: no "setup.xml"
  };
  const Case cases[] = {
      {"first start", ""},
      {"stored by an autosave", "<Configuration><Profile Dummy_String=\"A##KVL##B##KVL##\"/></Configuration>"},
      {"not stored", "<Configuration><Options CheckBox_NoAutosave=\"0\"/></Configuration>"},
      {"only blanks", "<Configuration><Profile Dummy_String=\"   \"/></Configuration>"},
      {"other files named", "<Configuration><Profile Dummy_String=\"setup.xml##KVL##../A##KVL##sub##KVL##\"/></Configuration>"},
      {"an unreadable number", "<Configuration><General Left=\"x\"/></Configuration>"},
      {"not XML", "<Configuration><General"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const std::string folder = FolderOf(dir);
    ASSERT_TRUE(SaveProfile(folder, "A", ConversionSettings{}));
    ASSERT_TRUE(SaveProfile(folder, "c", ConversionSettings{}));
    std::filesystem::create_directory(dir / "sub");
    if (!c.setup.empty()) dir.Write("setup.xml", c.setup);
    SettingsState state;
    state.Profiles = {"before", "B"};
    static_cast<void>(LoadSettings(folder, kSettingsFileName, state));
    EXPECT_EQ(state.Profiles, (std::vector<std::string>{"A", "c"})) << c.label;
  }
}

// The own width and height are replaced only when the stored text is all digits. "0" and "640"
// apply, while "12a", an empty text and "-5" keep "333".
TEST(SettingsFile, OwnSizeTextsAreAppliedOnlyWhenAllDigits) {
  const std::pair<const char*, std::string> cases[] = {{"12a", "333"}, {"0", "0"}, {"", "333"}, {"-5", "333"}, {"640", "640"}};
  for (const auto& [stored, expected] : cases) {
    TempDir dir;
    dir.Write("setup.xml", std::string("<Configuration><BildQuality Edit_BildGroesse_EigeneGroesse_X=\"") + stored +
                               "\" Edit_BildGroesse_EigeneGroesse_Y=\"" + stored + "\"/></Configuration>");
    SettingsState state;
    state.Conversion.OwnWidth = state.Conversion.OwnHeight = "333";
    ASSERT_TRUE(LoadSettings(FolderOf(dir), kSettingsFileName, state)) << stored;
    EXPECT_EQ(state.Conversion.OwnWidth, expected) << stored;
    EXPECT_EQ(state.Conversion.OwnHeight, expected) << stored;
  }
  EXPECT_TRUE(IsAllDigits("0"));
  EXPECT_FALSE(IsAllDigits(""));
  EXPECT_FALSE(IsAllDigits("1 2"));
}

// The file is cut back to the first 38 FileTypes keys. Rows from 38 on, now missing, load checked,
// while the stored rows keep the every-third pattern. Saving the loaded state writes the new keys
// back, for example webp="1".
TEST(SettingsFile, AFileFromBeforeTheNewerTypesGetsThemChecked) {
  TempDir dir;
  const std::string folder = FolderOf(dir);
  SettingsState before = UnusualState();  // every third type checked
  ASSERT_TRUE(SaveSettings(folder, kSettingsFileName, before));
  // The file as an older Lumivo wrote it: the 38 classic keys only.
  pugi::xml_document document;
  ASSERT_TRUE(document.load_file((dir / kSettingsFileName).c_str()));
  pugi::xml_node fileTypes = document.document_element().child("FileTypes");
  for (std::size_t row = 38; row < kFileTypeCount; ++row)
    ASSERT_TRUE(fileTypes.remove_attribute(std::string(FileTypeTable[row].extension).c_str()));
  ASSERT_TRUE(document.save_file((dir / kSettingsFileName).c_str()));
  // Confirms that exactly 38 keys remained after the removal.
  ASSERT_EQ(std::distance(fileTypes.attributes_begin(), fileTypes.attributes_end()), 38);

  SettingsState loaded;
  ASSERT_TRUE(LoadSettings(folder, kSettingsFileName, loaded));
  for (std::size_t row = 0; row < kFileTypeCount; ++row)
    EXPECT_EQ(loaded.Options.FileTypeChecked[row], row >= 38 || row % 3 == 0) << FileTypeTable[row].extension;

  ASSERT_TRUE(SaveSettings(folder, kSettingsFileName, loaded));
  SettingsState again;
  ASSERT_TRUE(LoadSettings(folder, kSettingsFileName, again));
  EXPECT_EQ(again.Options.FileTypeChecked, loaded.Options.FileTypeChecked);
  EXPECT_NE(FileText(dir / kSettingsFileName).find("webp=\"1\""), std::string::npos) << "the new keys are written";
}

// When CheckBox_BildGroesse_Glatt is missing, smooth scaling loads off even though it was stored
// on, while every other conversion field keeps its stored value.
TEST(SettingsFile, AFileFromBeforeSmoothScalingLoadsWithItOff) {
  TempDir dir;
  const std::string folder = FolderOf(dir);
  SettingsState state = UnusualState();
  ASSERT_TRUE(state.Conversion.SmoothScaling);
  ASSERT_TRUE(SaveSettings(folder, kSettingsFileName, state));
  ASSERT_NE(FileText(dir / kSettingsFileName).find("CheckBox_BildGroesse_Glatt=\"1\""), std::string::npos);
  pugi::xml_document document;
  ASSERT_TRUE(document.load_file((dir / kSettingsFileName).c_str()));
  ASSERT_TRUE(document.document_element().child("BildQuality").remove_attribute("CheckBox_BildGroesse_Glatt"));
  ASSERT_TRUE(document.save_file((dir / kSettingsFileName).c_str()));

  SettingsState loaded = UnusualState();
  ASSERT_TRUE(LoadSettings(folder, kSettingsFileName, loaded));
  EXPECT_FALSE(loaded.Conversion.SmoothScaling);
  loaded.Conversion.SmoothScaling = true;
  EXPECT_EQ(loaded.Conversion, state.Conversion) << "everything else as stored";
}

// The load stops at the unreadable quality. The window reads 5,6, the first file type reads off
// and the rest read on as missing keys, autosave reads on, and the output folder is cleared.
// ProgressBar_BildGroesse_Prozent=10 after the fault is never applied, so the conversion keeps its
// earlier values.
TEST(SettingsFile, UnreadableNumberStopsTheLoadThere) {
  TempDir dir;
  dir.Write("setup.xml",
            "<Configuration><General Left=\"5\" Top=\"6\"/><FileTypes rla=\"0\"/>"
            "<BildQuality ProgressBar_Quality=\"x\" ProgressBar_BildGroesse_Prozent=\"10\"/>"
            "<Options CheckBox_ShowErrors=\"1\"/><Profile Dummy_String=\"\"/></Configuration>");
  SettingsState state = UnusualState();
  state.Profiles = {"before"};
  EXPECT_EQ(LoadSettings(FolderOf(dir), kSettingsFileName, state).message(),
            "Der Wert 'x' von BildQuality/ProgressBar_Quality in der Datei '" + FolderOf(dir) +
                "setup.xml' ist keine gültige Ganzzahl.");

  SettingsState expected = UnusualState();
  expected.Profiles = {};  // the folder's, whatever the load
  expected.Options.AutoSave = true;  // missing autosave key
  expected.Window = {5, 6};
  expected.Options.FileTypeChecked.fill(true);
  expected.Options.FileTypeChecked[0] = false;
  expected.Options.LastOutputFolder.clear();
  EXPECT_EQ(state, expected);
}

// Within a group of switches, the last one read as on decides: "1","0","1" gives OwnSize and
// "1","0","0" gives Unchanged. With none on, the earlier Percent stays. The last case shows that
// "2" reads as on and "256" does not. With their none-switches off, the colouring and watermark
// groups also keep their earlier choices.
TEST(SettingsFile, ThreeSwitchGroupsEndOnTheLastSwitchReadAsOn) {
  struct Case {
    const char* original;
    const char* percent;
    const char* own;
    SizeMode expected;
  };
  const Case cases[] = {{"0", "0", "0", SizeMode::Percent},  // none on: the choice stays
                        {"1", "0", "1", SizeMode::OwnSize},
                        {"1", "0", "0", SizeMode::Unchanged},
                        {"0", "2", "256", SizeMode::Percent}};
  for (const Case& c : cases) {
    TempDir dir;
    dir.Write("setup.xml", std::string("<Configuration><BildQuality CheckBox_BildGroesse_Original=\"") + c.original +
                               "\" CheckBox_BildGroesse_Prozent=\"" + c.percent +
                               "\" CheckBox_BildGroesse_EigeneGroesse=\"" + c.own +
                               "\" CheckBox_Faerbung_KeineFaerbung=\"0\" CheckBox_H2O_None=\"0\"/></Configuration>");
    SettingsState state;
    state.Conversion.SizeMode = SizeMode::Percent;
    state.Conversion.ColouringMode = ColouringMode::Sepia;
    state.Conversion.WatermarkMode = WatermarkMode::Picture;
    ASSERT_TRUE(LoadSettings(FolderOf(dir), kSettingsFileName, state));
    EXPECT_EQ(state.Conversion.SizeMode, c.expected) << c.original << c.percent << c.own;
    EXPECT_EQ(state.Conversion.ColouringMode, ColouringMode::Sepia);
    EXPECT_EQ(state.Conversion.WatermarkMode, WatermarkMode::Picture);
  }
}

// Each value is held to its control's range. Quality 150 becomes 100, size 0 becomes 1, sepia -4
// becomes 1, and own colour 101 becomes 100. The scale index -1 becomes 0, transparency 999
// becomes 100, the margins -300 and 300 become -225 and 225, position 7 becomes 4, and charset 300
// becomes 255.
TEST(SettingsFile, OutOfRangeValuesAreHeldInTheControlsRanges) {
  TempDir dir;
  dir.Write("setup.xml",
            "<Configuration><BildQuality ProgressBar_Quality=\"150\" ProgressBar_BildGroesse_Prozent=\"0\" "
            "ProgressBar_Sepia_Prozent=\"-4\" ProgressBar_EigeneFaerbung_Prozent=\"101\" ComboBox_H2O_ScaleBy=\"-1\" "
            "ProgressBar_H2O_Transparenz_Prozent=\"999\" UpDown_Pos_X=\"-300\" UpDown_Pos_Y=\"300\" "
            "RadioGroup_H2O_Pos=\"7\"/><Panel_Font CharSet=\"300\"/></Configuration>");
  SettingsState state;
  ASSERT_TRUE(LoadSettings(FolderOf(dir), kSettingsFileName, state));
  const ConversionSettings& c = state.Conversion;
  EXPECT_EQ(c.Quality, 100);
  EXPECT_EQ(c.SizePercent, 1);
  EXPECT_EQ(c.SepiaPercent, 1);
  EXPECT_EQ(c.OwnColourPercent, 100);
  EXPECT_EQ(c.WatermarkScaleIndex, 0);
  EXPECT_EQ(c.WatermarkTransparencyPercent, 100);
  EXPECT_EQ(c.WatermarkMarginX, -225);
  EXPECT_EQ(c.WatermarkMarginY, 225);
  EXPECT_EQ(c.WatermarkPosition, 4);
  EXPECT_EQ(c.WatermarkFont.charset, 255);
  // Clamping an already clamped value changes nothing.
  EXPECT_EQ(ClampToControlRanges(c), c);
}

// The stored size is held to 1 to 1638 by magnitude: -12 gives 12, 0 gives 1, and both extremes
// give 1638. The Options key after the font section still loads, so an odd size is no fault.
TEST(SettingsFile, FontSizesAreHeldToTheDialogsRange) {
  const struct {
    const char* stored;
    int points;
  } cases[] = {{"-2147483648", 1638}, {"0", 1}, {"2147483647", 1638}, {"-12", 12}, {"1638", 1638}, {"9", 9}};
  for (const auto& c : cases) {
    TempDir dir;
    dir.Write("setup.xml", std::string("<Configuration><Panel_Font Size=\"") + c.stored +
                               "\"/><Options CheckBox_KeepEXiF=\"0\"/></Configuration>");
    SettingsState state;
    ASSERT_TRUE(LoadSettings(FolderOf(dir), kSettingsFileName, state)) << c.stored;
    EXPECT_EQ(state.Conversion.WatermarkFont.size, c.points) << c.stored;
    EXPECT_FALSE(state.Options.KeepExif) << "the keys after the font still load";
  }
  // The conversion holds whatever it is given, INT_MIN included.
  EXPECT_EQ(FontPoints(INT_MIN), 1638);
  // INT_MIN has no positive counterpart in int, yet FontPoints still returns the upper limit for
  // it.
  EXPECT_EQ(FontPoints(-1638), 1638);
  EXPECT_EQ(FontPoints(INT_MAX), 1638);
  EXPECT_EQ(FontPoints(0), 1);
}

// A text longer than any picture could show is held to 1,000 characters
// where it is read; the message names the file, and everything else loads.
TEST(SettingsFile, AHugeWatermarkTextIsHeldToItsLimitWithANotice) {
  // Two-byte characters: a byte count would cut at 500 characters or split one.
  std::string huge;
  // 200000 two-byte characters make 400000 bytes. The kept 1000 characters are the first 2000
  // bytes, and the margin and Options keys after the text still load. Exactly one notice names the
  // file.
  for (int i = 0; i < 200000; ++i) huge += "\xC3\xA4";
  TempDir dir;
  dir.Write("setup.xml", "<Configuration><BildQuality Edit_H2O=\"" + huge +
                             "\" UpDown_Pos_X=\"-7\"/><Options CheckBox_KeepEXiF=\"0\"/></Configuration>");
  SettingsState state;
  std::vector<std::string> notices;
  ASSERT_TRUE(LoadSettings(FolderOf(dir), kSettingsFileName, state, &notices));
  EXPECT_EQ(state.Conversion.WatermarkText, huge.substr(0, 2000));
  EXPECT_EQ(state.Conversion.WatermarkMarginX, -7);
  EXPECT_FALSE(state.Options.KeepExif);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0], "Der Wasserzeichentext in '" + (dir / "setup.xml").string() +
                            "' ist länger als 1000 Zeichen; nur die ersten 1000 Zeichen werden verwendet.");

  // The same for a profile.
  dir.Write("Groß", "<Configuration><BildQuality Edit_H2O=\"" + huge + "\"/></Configuration>");
  ConversionSettings profile;
  notices.clear();
  // Profiles take a notice list too, and their notice names the profile.
  ASSERT_TRUE(LoadProfile(FolderOf(dir), "Groß", profile, &notices));
  EXPECT_EQ(profile.WatermarkText.size(), 2000u);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find("Groß"), std::string::npos);
}

// HoldWatermarkText counts characters by UTF-8 lead bytes. With 999 'a', a four-byte character and
// "b", the kept text is 1003 bytes and cut is true. Without the "b", nothing is cut. Stray
// continuation bytes after 1000 'a' are kept (1002 bytes) and are not counted.
TEST(HoldWatermarkText, CountsCharactersAndNeverCutsASequence) {
  const struct {
    std::string text;
    std::size_t kept;  // bytes
    bool cut;
  } cases[] = {
      {std::string(1000, 'a'), 1000, false},
      {std::string(1001, 'a'), 1000, true},
      {std::string(999, 'a') + "\xF0\x9F\x98\x80" + "b", 1003, true},  // the 1000th character is whole
      {std::string(999, 'a') + "\xF0\x9F\x98\x80", 1003, false},
      {std::string(1000, 'a') + "\x80\x80", 1002, false},  // stray continuation bytes count as nothing
      {"", 0, false},
  };
  for (const auto& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(HoldWatermarkText(text), c.cut) << c.text.size();
    EXPECT_EQ(text, c.text.substr(0, c.kept)) << c.text.size();
  }
}

// The cases are a truncated document, an empty file, and binary bytes whose explicit length keeps
// the leading zero byte. Every call returns TXMLConfig's parse message, the state stays unchanged,
// and the file keeps its exact bytes.
TEST(SettingsFile, DamagedFileChangesNothingAndIsNeverRewritten) {
  const std::string damaged[] = {"<Configuration><Options CheckBox_NoAutosave=\"1\"/>", "",
                                 std::string("\x00\x01\x02\xFF<", 5)};
  for (const std::string& bytes : damaged) {
    TempDir dir;
    dir.Write("setup.xml", bytes);
    SettingsState state = UnusualState();
    // Every call keeps the parse error as its reason.
    const std::string reason = TXMLConfig::Open(dir / "setup.xml").message();
    EXPECT_NE(reason.find("keine gültige XML-Datei"), std::string::npos) << reason;
    EXPECT_EQ(LoadSettings(FolderOf(dir), kSettingsFileName, state).message(), reason);
    EXPECT_EQ(state, UnusualState());
    EXPECT_EQ(SaveAutoSaveFlag(FolderOf(dir), kSettingsFileName, false).message(), reason);
    EXPECT_EQ(SaveSettings(FolderOf(dir), kSettingsFileName, state).message(), reason);
    EXPECT_EQ(LoadAutoSaveFlag(FolderOf(dir), kSettingsFileName, state.Options).message(), reason);
    EXPECT_EQ(FileText(dir / "setup.xml"), bytes);
  }
}

// A regular file where the folder belongs makes every save fail.
TEST(SettingsFile, UnwritableFolderFailsWithoutHarm) {
  TempDir dir;
  dir.Write("plain", "a file where a folder belongs");
  const std::string folder = (dir / "plain").string() + "/";
  SettingsState state = UnusualState();
  EXPECT_FALSE(SaveSettings(folder, kSettingsFileName, state));
  EXPECT_FALSE(SaveAutoSaveFlag(folder, kSettingsFileName, true));
  EXPECT_FALSE(SaveFont(dir / "plain" / "f.xml", "Panel_Font", FontDescription{}).ok());
}

// A missing file loads successfully and fills in the given default. A face with quotes and an
// ampersand round-trips through the XML escaping. In bad.xml the face before the unreadable
// CharSet is applied, while Size after it keeps the default.
TEST(SettingsFile, FontKeysRoundTripAndDefaultWhenMissing) {
  TempDir dir;
  const auto file = dir / "font.xml";
  FontDescription font;
  ASSERT_TRUE(LoadFont(file, "Panel_Font", font, FontDescription{"Arial", 0, 0xFF, 20, 2}).ok());
  EXPECT_EQ(font, (FontDescription{"Arial", 0, 0xFF, 20, 2}));

  const FontDescription stored{"Fira \"Sans\" & Co", 238, 0x80000008, 72, 15};
  ASSERT_TRUE(SaveFont(file, "Panel_Font", stored).ok());
  FontDescription loaded;
  ASSERT_TRUE(LoadFont(file, "Panel_Font", loaded, FontDescription{}).ok());
  EXPECT_EQ(loaded, stored);

  dir.Write("bad.xml", "<Configuration><Panel_Font Name=\"X\" CharSet=\"q\" Size=\"30\"/></Configuration>");
  FontDescription partly;
  EXPECT_FALSE(LoadFont(dir / "bad.xml", "Panel_Font", partly, FontDescription{}).ok());
  EXPECT_EQ(partly.face, "X");
  EXPECT_EQ(partly.size, FontDescription{}.size);
}

}  // namespace
}  // namespace lumivo
