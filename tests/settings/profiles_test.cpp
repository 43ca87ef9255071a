/*
 * Tests the profile functions against real temporary folders: name checks, creation with a replace
 * question, listing, loading, whole-profile activation and deletion. Each test builds a folder
 * with TempDir and FolderOf. It fills the folder with SaveProfile or with raw text through Write,
 * then checks both the returned status or enum and the bytes left on disk. Answer supplies the
 * user's reply to the replace question and records the damaged flag of each question, so a test
 * can prove whether CreateProfile asked, and how. Neighbouring files such as setup.xml, the
 * program file, plain text, folders and temporary files are planted to show which entries count as
 * profiles.
 */
#include "settings/profiles.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "resources/texts.h"
#include "settings/settings_file.h"
#include "settings_test_support.h"

namespace lumivo {
namespace {

using test::FileText;
using test::FolderOf;
using test::TempDir;

// The folder is filled before the cases run because a name's validity depends on what already sits
// there. Names of non-profile entries are refused, while existing profile files, readable or
// damaged, stay valid. Length cases: 254 one-byte characters pass and 255 fail. 127 'a' plus one
// two-byte character passes (128 characters, 129 bytes). 128 lead bytes followed by a single
// continuation byte are refused as broken UTF-8.
TEST(Profiles, NameTest) {
  TempDir dir;
  const std::string folder = FolderOf(dir);
  dir.Write("lumivo", std::string("\x7F" "ELF\x02\x01\x01", 7));  // the executable
  dir.Write("notes.txt", "plain text");
  std::filesystem::create_directory(dir / "Bilder");
  ASSERT_TRUE(SaveProfile(folder, "Vorhanden", ConversionSettings{}));
  // The text breaks off inside an attribute, so this file is not readable XML, yet its name still
  // counts as a profile below.
  dir.Write("Kaputt", "<Configuration><BildQuality ProgressBar_Qu");

  const std::pair<std::string, bool> cases[] = {
      {"Web", true},
      {"Urlaub 2011.alt", true},
      {" .blank and dots. ", true},
      {"Gr\xC3\xB6\xC3\x9F" "e \xF0\x9F\x98\x80", true},
      {std::string(254, 'a'), true},
      {std::string(255, 'a'), false},
      {std::string(127, 'a') + "\xC3\xA4", true},  // 128 characters
      {"a/b", false},
      {"a:b", false},
      {"", false},
      {".", false},
      {"..", false},
      {"a\tb", false},
      {"a\x7F", false},
      {"\"", false}, {"&", false}, {"*", false}, {"<", false}, {">", false},
      {"?", false}, {"\\", false}, {"^", false}, {"|", false},
      {"a##KVL##b", false},
      {"setup.xml", false},
      {"SETUP.XML", false},
      {"lumivo", false},
      {"notes.txt", false},
      {"Bilder", false},
      {"Vorhanden", true},  // an existing profile file: the create command asks first
      {"Kaputt", true},     // so is a damaged one
      {".Web-4711.tmp", false},  // a profile file being written
      {"\xC3\x28", false},  // broken UTF-8
      {std::string(128, '\xC3') + std::string(1, '\xA4'), false},
  };
  // Streaming the name into each expectation shows which case failed.
  for (const auto& [name, valid] : cases) EXPECT_EQ(IsValidProfileName(folder, name), valid) << name;
}

// Answers the replace question and counts what was asked.
struct Answer {
  // Explicit, so a bare bool never turns into an Answer by accident.
  explicit Answer(bool yes_ = false) : yes(yes_) {}
  // Returned from every question.
  bool yes;
  std::vector<bool> asked;  // `damaged` of each question
  // The callback captures this, so the Answer must outlive every CreateProfile call that receives
  // it; each call records damaged and then replies with yes.
  ConfirmReplace operator()() {
    return [this](bool damaged) {
      asked.push_back(damaged);
      return yes;
    };
  }
};

// "WEB" and "web" collide with the existing "Web" case-insensitively and are refused with
// kProfileExists. They do not lead to the replace question, which the empty asked list confirms
// afterwards.
TEST(Profiles, CreateRefusesInvalidNamesAndNamesTakenInAnotherCase) {
  TempDir dir;
  const std::string folder = FolderOf(dir);
  Answer answer(true);
  // The reply is yes, but nothing exists yet, so the result is Created, not Replaced.
  ASSERT_EQ(*CreateProfile(folder, "Web", ConversionSettings{}, answer()), ProfileCreation::Created);

  const std::pair<const char*, std::string_view> refused[] = {
      {"WEB", texts::kProfileExists},
      {"web", texts::kProfileExists},
      {"a/b", texts::kProfileNameNotAllowed},
      {"a:b", texts::kProfileNameNotAllowed},
      {"setup.xml", texts::kProfileNameNotAllowed},
  };
  for (const auto& [name, message] : refused) {
    const auto created = CreateProfile(folder, name, ConversionSettings{}, answer());
    ASSERT_FALSE(created.ok()) << name;
    EXPECT_EQ(created.message(), message) << name;
  }
  // No refusal reached the question: CreateProfile rejected every name before it would have asked.
  EXPECT_TRUE(answer.asked.empty());
  EXPECT_EQ(ProfileNames(folder), std::vector<std::string>{"Web"});
  // The comparison ignores case beyond ASCII as well, matching a two-byte upper-case letter to its
  // lower-case form.
  EXPECT_TRUE(SameProfileName("\xC3\x84rger", "\xC3\xA4RGER"));  // Ärger, äRGER

  // A name with a blank, digits and an inner dot is stored as a regular file under exactly that
  // name.
  ASSERT_EQ(*CreateProfile(folder, "Urlaub 2011.alt", ConversionSettings{}, answer()), ProfileCreation::Created);
  EXPECT_TRUE(std::filesystem::is_regular_file(dir / "Urlaub 2011.alt"));
}

// Each case starts in a fresh folder with "Web" either saved by SaveProfile or written as raw
// damaged text. A "no" reply keeps the bytes unchanged and is asked exactly once, with damaged
// matching the case. A null callback also keeps the file. A "yes" reply replaces it with the
// current settings (quality 20).
TEST(Profiles, CreateOverAnExistingFileReplacesItOnlyOnYes) {
  struct Case {
    const char* label;
    // Setting quality 80 there makes the later load prove that the replacement, with quality 20,
    // really took place.
    std::string before;  // empty: written by SaveProfile with quality 80
    bool damaged;
  };
  const Case cases[] = {
      {"readable", "", false},
      {"cut short", "<Configuration>\r\n  <BildQuality ProgressBar_Quality=\"8", true},
      {"declaration, then cut", "<?xml version=\"1.0\"?>\n<Configuration><BildQua", true},
      {"an unreadable number", "<Configuration><BildQuality ProgressBar_Quality=\"achtzig\"/></Configuration>", true},
  };
  ConversionSettings current;
  current.Quality = 20;
  for (const Case& c : cases) {
    TempDir dir;
    const std::string folder = FolderOf(dir);
    if (c.before.empty()) {
      ConversionSettings stored;
      stored.Quality = 80;
      ASSERT_TRUE(SaveProfile(folder, "Web", stored));
    } else {
      dir.Write("Web", c.before);
    }
    // A snapshot of the bytes, so the refused replaces can be shown to leave the file untouched.
    const std::string before = FileText(dir / "Web");

    Answer no;
    ASSERT_EQ(*CreateProfile(folder, "Web", current, no()), ProfileCreation::Kept) << c.label;
    EXPECT_EQ(no.asked, std::vector<bool>{c.damaged}) << c.label;
    EXPECT_EQ(FileText(dir / "Web"), before) << c.label;
    // Without a callback there is nobody to ask, and CreateProfile keeps the file as if the answer
    // were no.
    ASSERT_EQ(*CreateProfile(folder, "Web", current, nullptr), ProfileCreation::Kept) << "nobody to ask: no";

    Answer yes(true);
    ASSERT_EQ(*CreateProfile(folder, "Web", current, yes()), ProfileCreation::Replaced) << c.label;
    ConversionSettings loaded;
    ASSERT_TRUE(LoadProfile(folder, "Web", loaded)) << c.label;
    EXPECT_EQ(loaded, current) << c.label;
    // After replacing, even a file that was damaged before lists as undamaged, so the whole file
    // was rewritten.
    EXPECT_EQ(ListProfiles(folder), (std::vector<ProfileEntry>{{"Web", false}})) << c.label;
  }
}

// Only regular files that hold profile XML are listed, including a hidden dot name. Files that
// look like a broken profile are listed with the damaged flag set. The expected order puts the
// name starting with a two-byte lower-case letter between "Archiv" and "Deklariert", and "Urlaub"
// after "Kaputt". So the sort ignores case and is not plain byte order, which would place every
// multibyte name last.
TEST(Profiles, TheListIsEveryProfileFileOfTheFolderInReadingOrder) {
  TempDir dir;
  const std::string folder = FolderOf(dir);
  for (const char* name : {"Zoo", "Web", "\xC3\xA4rger", "Archiv", "Urlaub 2011.alt", ".versteckt"})
    ASSERT_TRUE(SaveProfile(folder, name, ConversionSettings{}));
  dir.Write("Kaputt", "<Configuration><BildQuality ProgressBar_Quality=\"8");
  // The XML is well formed, but a value that is not a number marks the profile as damaged.
  dir.Write("Zahl", "<Configuration><BildQuality CheckBox_Sepia=\"ja\"/></Configuration>");
  // A file that opens with an XML declaration and then breaks off is still listed, flagged as
  // damaged.
  dir.Write("Deklariert", "\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<Configuration");
  // Not profiles.
  dir.Write("setup.xml", "<Configuration><Options CheckBox_NoAutosave=\"0\"/></Configuration>");
  // The seven bytes are given with an explicit length, so the string holds exactly those bytes.
  dir.Write("lumivo", std::string("\x7F" "ELF\x02\x01\x01", 7));
  dir.Write("notes.txt", "<b>plain</b> text");
  dir.Write("lumivo.metainfo.xml", "<?xml version=\"1.0\"?><component type=\"desktop\"/>");
  // An empty file is not listed at all, unlike the damaged ones above.
  dir.Write("leer", "");
  // This file holds a copy of a valid profile, yet its temporary-file name alone keeps it off the
  // list, while ".versteckt" with a leading dot is listed.
  dir.Write(".Web-4711.tmp", FileText(dir / "Web"));
  std::filesystem::create_directory(dir / "Bilder");
  // A symlink to a valid profile is not listed.
  std::filesystem::create_symlink(dir / "Web", dir / "Verweis");

  const std::vector<ProfileEntry> expected = {
      {".versteckt", false}, {"Archiv", false}, {"\xC3\xA4rger", false}, {"Deklariert", true},
      {"Kaputt", true},      {"Urlaub 2011.alt", false}, {"Web", false}, {"Zahl", true},
      {"Zoo", false},
  };
  EXPECT_EQ(ListProfiles(folder), expected);
  // A missing folder gives an empty list rather than an error; FolderOf ends with a separator, so
  // appending "fehlt/" names a subfolder that does not exist.
  EXPECT_TRUE(ListProfiles(FolderOf(dir) + "fehlt/").empty());
}

// A regular file used as the folder makes the write fail. The status has kind Io, and its message
// joins the profile sentence with the write's own reason.
TEST(Profiles, CreateInAnUnwritableFolderReportsTheReason) {
  TempDir dir;
  dir.Write("plain", "x");
  const auto status = CreateProfile((dir / "plain").string() + "/", "Web", ConversionSettings{}, nullptr);
  ASSERT_FALSE(status.ok());
  // The write's own reason follows, so the user can tell a blocked folder from a full disk.
  EXPECT_EQ(status.message(), "Das Profil Web konnte nicht gespeichert werden. Die Datei '" + (dir / "plain").string() +
                                  "/Web' kann nicht geschrieben werden: ein Teil des Pfades ist kein Ordner.");
  EXPECT_EQ(status.kind(), ErrorKind::Io);
}

// Pins the exact file layout: CRLF line ends, two-space indentation, a General section before
// BildQuality, and default quality 50 as the first BildQuality key. It also pins the default tail
// of BildQuality and the Panel_Font section that closes the file.
TEST(Profiles, ProfileFileHoldsItsSectionsInOrder) {
  TempDir dir;
  ASSERT_TRUE(SaveProfile(FolderOf(dir), "Web", ConversionSettings{}));
  const std::string text = FileText(dir / "Web");
  EXPECT_EQ(text.rfind("<Configuration>\r\n  <General Setup_File_Exists=\"1\" />\r\n  <BildQuality ProgressBar_Quality=\"50\" ", 0), 0u)
      << text;
  // Key order inside BildQuality: the own-size height comes before the watermark margins.
  EXPECT_LT(text.find("Edit_BildGroesse_EigeneGroesse_Y"), text.find("UpDown_Pos_X"));
  EXPECT_NE(text.find("RadioGroup_H2O_Pos=\"0\" Panel_EigeneFaerbung_Farbe=\"536870911\" "
                      "CheckBox_BildGroesse_Glatt=\"0\" CheckBox_BildGroesse_Einpassen=\"0\" ComboBox_Ausgabeformat=\"0\" "
                      "CheckBox_Verlustfrei=\"0\" SpinEdit_Aufwand=\"-1\" />\r\n  <Panel_Font Name=\"MS Sans Serif\" "
                      "CharSet=\"1\" Color=\"-2147483640\" Size=\"9\" Style=\"0\" />\r\n</Configuration>\r\n"),
            std::string::npos)
      << text;
}

// The existing file holds a section and a BildQuality attribute that the settings do not know.
// Saving over it keeps both, reformatted with a space before "/>", while every adjustment
// round-trips through LoadProfile.
TEST(Profiles, EveryAdjustmentSurvivesSaveAndLoadAndOtherSectionsSurvive) {
  TempDir dir;
  const std::string folder = FolderOf(dir);
  dir.Write("Web", "<Configuration><Notiz von=\"Hand\"/><BildQuality Fremd=\"1\"/></Configuration>");
  const ConversionSettings saved = test::UnusualAdjustments();
  ASSERT_TRUE(SaveProfile(folder, "Web", saved));
  ConversionSettings loaded;
  ASSERT_TRUE(LoadProfile(folder, "Web", loaded));
  EXPECT_EQ(loaded, saved);
  const std::string text = FileText(dir / "Web");
  EXPECT_NE(text.find("<Notiz von=\"Hand\" />"), std::string::npos);
  EXPECT_NE(text.find("Fremd=\"1\""), std::string::npos);
}

// The loaded settings equal the defaults except quality 80, although they started far from them.
// So every key missing from the file resets its field, rather than leaving the earlier value.
TEST(Profiles, HandWrittenProfileWithOnlyTheQuality) {
  TempDir dir;
  dir.Write("Hand", "<Configuration><BildQuality ProgressBar_Quality=\"80\"/></Configuration>");
  ConversionSettings settings = test::UnusualAdjustments();
  ASSERT_TRUE(LoadProfile(FolderOf(dir), "Hand", settings));
  ConversionSettings expected;
  expected.Quality = 80;
  EXPECT_EQ(settings, expected);
}

// Keys are applied in order until the first value that is not a number. Quality 80 comes before
// the fault and is applied. Edit_H2O after it is not, so the watermark text keeps its earlier
// value. The message names the value, the section/key and the file.
TEST(Profiles, LoadStopsAtAnUnreadableNumber) {
  TempDir dir;
  dir.Write("Kaputt",
            "<Configuration><BildQuality ProgressBar_Quality=\"80\" CheckBox_H2O_Bild=\"ja\" Edit_H2O=\"neu\"/>"
            "</Configuration>");
  ConversionSettings settings = test::UnusualAdjustments();
  const Status loaded = LoadProfile(FolderOf(dir), "Kaputt", settings);
  ASSERT_FALSE(loaded.ok());
  EXPECT_EQ(loaded.message(), "Der Wert 'ja' von BildQuality/CheckBox_H2O_Bild in der Datei '" + FolderOf(dir) +
                                  "Kaputt' ist keine gültige Ganzzahl.");
  EXPECT_EQ(settings.Quality, 80);
  EXPECT_EQ(settings.SizeMode, SizeMode::Unchanged);
  EXPECT_EQ(settings.WatermarkText, test::UnusualAdjustments().WatermarkText);

  // A missing profile fails with a read message. A file named like the settings file is refused as
  // a profile even though it holds readable BildQuality XML, and the settings stay as they were.
  ConversionSettings untouched = test::UnusualAdjustments();
  EXPECT_EQ(LoadProfile(FolderOf(dir), "Fehlt", untouched).message(),
            "Die Datei '" + FolderOf(dir) + "Fehlt' kann nicht gelesen werden.");
  dir.Write("setup.xml", "<Configuration><BildQuality ProgressBar_Quality=\"1\"/></Configuration>");
  EXPECT_FALSE(LoadProfile(FolderOf(dir), "setup.xml", untouched));
  EXPECT_EQ(untouched, test::UnusualAdjustments());
}

// Unlike LoadProfile, a fault leaves the settings exactly as they were, even the quality read
// before it. The status has kind Broken, and its message puts a profile sentence before the load's
// own reason.
TEST(Profiles, ActivationTakesTheWholeProfileOrNothing) {
  TempDir dir;
  const std::string folder = FolderOf(dir);
  dir.Write("Kaputt", "<Configuration><BildQuality ProgressBar_Quality=\"80\" CheckBox_H2O_Bild=\"ja\"/></Configuration>");
  ConversionSettings settings = test::UnusualAdjustments();
  const Status damaged = LoadWholeProfile(folder, "Kaputt", settings);
  EXPECT_EQ(damaged.kind(), ErrorKind::Broken);
  EXPECT_EQ(damaged.message(), "Das Profil Kaputt ist beschädigt und kann nicht geladen werden; die Einstellungen "
                               "und die Datei bleiben, wie sie sind. Der Wert 'ja' von BildQuality/CheckBox_H2O_Bild in der "
                               "Datei '" + folder + "Kaputt' ist keine gültige Ganzzahl.");
  EXPECT_EQ(settings, test::UnusualAdjustments()) << "the quality read before the fault is not applied";

  // A missing file gives kind Io rather than Broken, and again changes nothing.
  const Status missing = LoadWholeProfile(folder, "Fehlt", settings);
  EXPECT_EQ(missing.kind(), ErrorKind::Io);
  EXPECT_EQ(settings, test::UnusualAdjustments());

  dir.Write("Gut", "<Configuration><BildQuality ProgressBar_Quality=\"80\"/></Configuration>");
  ASSERT_TRUE(LoadWholeProfile(folder, "Gut", settings));
  EXPECT_EQ(settings.Quality, 80);
}

// The list holds "web" and "Web". Deleting "Web" removes its file and the first entry equal to it
// ignoring case, which is "web". For "Weg" there is no file, so only the entry goes
// (EntryRemoved). setup.xml and the program file are Kept: their files and list entries stay.
TEST(Profiles, DeleteRemovesOnlyProfileFiles) {
  TempDir dir;
  const std::string folder = FolderOf(dir);
  ASSERT_TRUE(SaveProfile(folder, "Web", ConversionSettings{}));
  dir.Write("setup.xml", "<Configuration><Options CheckBox_NoAutosave=\"1\"/></Configuration>");
  dir.Write("lumivo", "\x7F" "ELF");
  std::vector<std::string> profiles = {"web", "Web", "Weg", "setup.xml", "lumivo"};

  EXPECT_EQ(DeleteProfile(folder, profiles, "Web"), ProfileDeletion::Deleted);
  EXPECT_FALSE(std::filesystem::exists(dir / "Web"));
  EXPECT_EQ(profiles, (std::vector<std::string>{"Web", "Weg", "setup.xml", "lumivo"}));  // the first equal entry

  EXPECT_EQ(DeleteProfile(folder, profiles, "Weg"), ProfileDeletion::EntryRemoved);  // its file had vanished
  EXPECT_EQ(DeleteProfile(folder, profiles, "setup.xml"), ProfileDeletion::Kept);
  EXPECT_EQ(DeleteProfile(folder, profiles, "lumivo"), ProfileDeletion::Kept);
  EXPECT_EQ(profiles, (std::vector<std::string>{"Web", "setup.xml", "lumivo"}));
  EXPECT_TRUE(std::filesystem::exists(dir / "setup.xml"));
  EXPECT_TRUE(std::filesystem::exists(dir / "lumivo"));
}

}  // namespace
}  // namespace lumivo
