// The options page (switches and their reactions, the file-type list and its
// buttons, the autosave switch) and the profile page (create, delete,
// activate, the overview).

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/command_action.h"
#include "app/file_list_box.h"
#include "app/hint_switch.h"
#include "app/options_page.h"
#include "app/panel_button.h"
#include "app/profiles_page.h"
#include "app/tab_strip.h"
#include "filelist/file_type_table.h"
#include "settings/profiles.h"
#include "settings/xml_config.h"
#include "window_fixture.h"

namespace lumivo::test {
namespace {

// Binary mode keeps line endings unchanged, so the comparisons below are byte for byte.
std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Builds the expected file text: a fresh configuration holding only the autosave key for this
// path, serialised by the same configuration class, so any other key written by the click would
// make the comparison fail.
std::string OnlyAutoSaveKey(const std::filesystem::path& file, bool on) {
  auto store = TXMLConfig::Parse("<Configuration/>", file);
  store->WriteBool("Options", "CheckBox_NoAutosave", on);
  return store->Serialize();
}

using OptionsPage = WindowTest;

TEST_F(OptionsPage, UmkehrenLeavesExactlyTheOtherRowsChecked) {
  auto* list = Control<QListWidget>("CheckListBox_FileType");
  // The list holds one row per entry of the file-type table, and at a first start every row is
  // checked.
  ASSERT_EQ(list->count(), static_cast<int>(kFileTypeCount));
  for (int row = 0; row < list->count(); ++row) EXPECT_EQ(list->item(row)->checkState(), Qt::Checked) << "first start";
  Click("Panel_FileType_none");
  list->item(0)->setCheckState(Qt::Checked);
  list->item(13)->setCheckState(Qt::Checked);
  Click("Panel_FileType_reverse");
  const FileTypeChecks checked = window->BuildSettings().Options.FileTypeChecked;
  // After "none", checking rows 0 and 13 and reversing leaves exactly those two unchecked and
  // every other row checked.
  for (std::size_t row = 0; row < kFileTypeCount; ++row) EXPECT_EQ(checked[row], row != 0 && row != 13) << row;
  Click("Panel_FileType_none");
  EXPECT_EQ(window->BuildSettings().Options.FileTypeChecked, FileTypeChecks{});
  Click("Panel_FileType_all");
  FileTypeChecks all;
  all.fill(true);
  EXPECT_EQ(window->BuildSettings().Options.FileTypeChecked, all);
  // The published settings, which folder scans read, must already hold the change without any
  // apply or close step.
  EXPECT_EQ(window->publishedSettings().Current().Options.FileTypeChecked, all) << "folder scans see it at once";
}

TEST_F(OptionsPage, TheTypeListFitsBelowTheSwitchesAndScrollsToEveryRow) {
  QTest::mouseClick(window->tabs()->TabButton("Panel_Optionen"), Qt::LeftButton);
  auto* list = Control<QListWidget>("CheckListBox_FileType");
  ASSERT_TRUE(list->isVisible());
  // The list must start below the EXIF switch and end inside the options page, so it never covers
  // the switches above it.
  EXPECT_GE(list->geometry().top(), Control("CheckBox_KeepEXiF")->geometry().bottom());
  EXPECT_LE(list->geometry().bottom(), window->optionsPage()->height());
  const QRect viewport = list->viewport()->rect();
  // Without scrolling, the first two columns show whole.
  int perColumn = 0;
  // Counts the rows that share the first row's left edge, i.e. the length of the first column when
  // the rows flow top to bottom and then into the next column.
  while (perColumn < list->count() &&
         list->visualItemRect(list->item(perColumn)).left() == list->visualItemRect(list->item(0)).left())
    ++perColumn;
  EXPECT_GE(perColumn, 15);
  // The first two columns, e.g. 2 × 15 = 30 rows, must lie wholly inside the viewport without
  // scrolling; the min keeps the loop inside shorter lists.
  for (int row = 0; row < std::min(2 * perColumn, list->count()); ++row)
    EXPECT_TRUE(viewport.contains(list->visualItemRect(list->item(row)))) << row;
  // Scrolling to any row must bring it wholly into view, so no row is out of reach.
  for (int row = 0; row < list->count(); ++row) {
    list->scrollToItem(list->item(row));
    EXPECT_TRUE(viewport.contains(list->visualItemRect(list->item(row)))) << row;
  }
}

TEST_F(OptionsPage, TheAutosaveClickWritesItsKeyAloneAtOnce) {
  const auto setup = settingsFolder.path() / "setup.xml";
  // The fixture's settings folder starts empty, so the file seen afterwards can only come from the
  // click.
  ASSERT_FALSE(std::filesystem::exists(setup));
  auto* autoSave = Control<QCheckBox>("CheckBox_NoAutosave");
  // Checked at a first start; the stored key follows the box, so the first click writes false and
  // the second true.
  EXPECT_TRUE(autoSave->isChecked()) << "first start";
  QTest::mouseClick(autoSave, Qt::LeftButton);
  ASSERT_TRUE(std::filesystem::exists(setup));
  // The whole file must equal a configuration holding only this key, so the click wrote nothing
  // else.
  EXPECT_EQ(ReadFile(setup), OnlyAutoSaveKey(setup, false));
  QTest::mouseClick(autoSave, Qt::LeftButton);
  EXPECT_EQ(ReadFile(setup), OnlyAutoSaveKey(setup, true));

  // A start over that file applies the missing keys' values, without writing.
  window->hide();
  OpenWindow();
  EXPECT_TRUE(Control<QCheckBox>("CheckBox_NoAutosave")->isChecked());
  FileTypeChecks all;
  all.fill(true);
  // The file types, absent from the single-key file, come back all checked.
  EXPECT_EQ(window->BuildSettings().Options.FileTypeChecked, all);
}

// The mouse-hint switch turns the window's hints on and off at once, and the file-name switch
// changes the file list's display mode at once, without an apply step.
TEST_F(OptionsPage, HintsAndTheFileNameModeFollowTheirSwitchesAtOnce) {
  auto* hints = Control<QCheckBox>("CheckBox_MausTipps");
  ASSERT_TRUE(hints->isChecked());
  QTest::mouseClick(hints, Qt::LeftButton);
  EXPECT_FALSE(window->hints().enabled());
  QTest::mouseClick(hints, Qt::LeftButton);
  EXPECT_TRUE(window->hints().enabled());

  auto* names = Control<QCheckBox>("CheckBox_OnlyShowFileNames");
  auto* list = Control<app::FileListBox>("ListBox_Start_Files");
  ASSERT_TRUE(names->isChecked());
  EXPECT_TRUE(list->onlyFileNames());
  QTest::mouseClick(names, Qt::LeftButton);
  EXPECT_FALSE(list->onlyFileNames());

  // Each of these five starts in the opposite state to the one expected below; a single click
  // flips each.
  for (const char* name : {"CheckBox_MausTipps_FileList", "CheckBox_ShowErrors", "CheckBox_HoldFolderStrukture",
                           "CheckBox_FileNumbers", "CheckBox_KeepEXiF"})
    QTest::mouseClick(Control<QCheckBox>(name), Qt::LeftButton);
  const ProgramOptions options = window->publishedSettings().Current().Options;
  EXPECT_FALSE(options.FileListHints);
  EXPECT_TRUE(options.ShowErrors);
  EXPECT_FALSE(options.KeepFolderStructure);
  EXPECT_FALSE(options.AlwaysNumber);
  EXPECT_FALSE(options.KeepExif);
  // The other switches reach only the published settings; setup.xml still does not exist.
  EXPECT_FALSE(std::filesystem::exists(settingsFolder.path() / "setup.xml")) << "only autosave writes at once";
}

TEST_F(OptionsPage, SkippingExistingOutputsIsGreyedWhileEveryNameIsNumbered) {
  auto* numbered = Control<QCheckBox>("CheckBox_FileNumbers");
  auto* skip = Control<QCheckBox>("CheckBox_Vorhandene_Ueberspringen");
  ASSERT_TRUE(numbered->isChecked()) << "on at a first start";
  EXPECT_FALSE(skip->isEnabled());
  // While numbering is on, the greyed skip switch's tooltip names the numbering option as the
  // reason.
  EXPECT_TRUE(skip->toolTip().contains("Dateinamen-Nummer")) << skip->toolTip().toStdString();

  QTest::mouseClick(numbered, Qt::LeftButton);
  ASSERT_TRUE(skip->isEnabled());
  EXPECT_TRUE(skip->toolTip().startsWith("Ein Bild, dessen Ausgabedatei schon vorhanden ist"));
  QTest::mouseClick(skip, Qt::LeftButton);
  EXPECT_TRUE(window->publishedSettings().Current().Options.SkipExisting);

  // Numbering on again greys it and keeps what it holds; so does applying.
  QTest::mouseClick(numbered, Qt::LeftButton);
  EXPECT_FALSE(skip->isEnabled());
  // Greying keeps the box's value: SkipExisting stays true in the settings built from the
  // controls.
  EXPECT_TRUE(window->BuildSettings().Options.SkipExisting);
  ChangeSettings([](SettingsState& state) { state.Options.AlwaysNumber = false; });
  // Applying settings with numbering off enables the switch again, and it still shows the value it
  // kept.
  EXPECT_TRUE(skip->isEnabled() && skip->isChecked());
}

TEST_F(OptionsPage, RemovingTheLocationIsGreyedWhileNoMetadataIsKept) {
  auto* keep = Control<QCheckBox>("CheckBox_KeepEXiF");
  auto* remove = Control<QCheckBox>("CheckBox_Ortsangaben_Entfernen");
  ASSERT_TRUE(keep->isChecked()) << "on at a first start";
  ASSERT_FALSE(remove->isChecked()) << "off at a first start";
  ASSERT_TRUE(remove->isEnabled());
  // The accessible name is used when one is set, otherwise the caption.
  EXPECT_EQ(remove->accessibleName().isEmpty() ? remove->text() : remove->accessibleName(), "Ortsangaben entfernen");
  QTest::mouseClick(remove, Qt::LeftButton);
  EXPECT_TRUE(window->publishedSettings().Current().Options.RemoveLocation);

  QTest::mouseClick(keep, Qt::LeftButton);
  EXPECT_FALSE(remove->isEnabled());
  EXPECT_TRUE(remove->toolTip().contains("EXiF aus JPG/JPEG oder TiFF behalten")) << remove->toolTip().toStdString();
  EXPECT_TRUE(window->BuildSettings().Options.RemoveLocation) << "greyed, it keeps what it holds";
  ChangeSettings([](SettingsState& state) { state.Options.KeepExif = true; });
  // Applying settings with EXIF kept enables the switch again, still checked.
  EXPECT_TRUE(remove->isEnabled() && remove->isChecked());
}

TEST_F(OptionsPage, ConvertingToSrgbIsASwitchOfItsOwnWhateverMetadataIsKept) {
  auto* srgb = Control<QCheckBox>("CheckBox_In_sRGB_Umwandeln");
  ASSERT_FALSE(srgb->isChecked()) << "off at a first start";
  EXPECT_EQ(srgb->accessibleName().isEmpty() ? srgb->text() : srgb->accessibleName(), "In sRGB umwandeln");
  EXPECT_TRUE(srgb->toolTip().contains("Display P3")) << srgb->toolTip().toStdString();
  QTest::mouseClick(Control<QCheckBox>("CheckBox_KeepEXiF"), Qt::LeftButton);
  ASSERT_TRUE(srgb->isEnabled()) << "the pixels change, not the metadata";
  QTest::mouseClick(srgb, Qt::LeftButton);
  EXPECT_TRUE(window->publishedSettings().Current().Options.ConvertToSrgb);
  // Settings applied from outside move the box as well.
  ChangeSettings([](SettingsState& state) { state.Options.ConvertToSrgb = false; });
  EXPECT_FALSE(srgb->isChecked());
}

// Helpers for the profile page: the profile list widget, selection by name through the page, the
// overview rows and the listed profile names.
class ProfilesPage : public WindowTest {
 protected:
  QListWidget* List() const { return Control<QListWidget>("ListBox_Profile"); }
  void Select(const char* name) const { window->profilesPage()->SelectProfile(name); }
  QStringList Overview() const { return window->profilesPage()->OverviewRows(); }
  QStringList Names() const { return ListedProfiles(); }
  void ClickEntry(int row) const {
    // Clicks the centre of the row's rectangle in the viewport as a user would, so the list's
    // click handling runs instead of a programmatic selection.
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, List()->visualItemRect(List()->item(row)).center());
  }
};

TEST_F(ProfilesPage, NamesAreRefusedWhenTakenOrNotAllowed) {
  // One name is used for each of the six creations: "WEB" is refused as taken, since a name
  // differing from "Web" only in case counts as existing; the slash, the colon and the 255
  // characters are refused as not allowed; the name with a dot is accepted.
  typedNames = {"Web", "WEB", "a/b", "c:d", QString(255, 'x'), "Urlaub 2011.alt"};
  for (int i = 0; i < 6; ++i) Click("Panel25");
  EXPECT_EQ(Names(), QStringList({"Urlaub 2011.alt", "Web"}));
  EXPECT_EQ(messages, QStringList({"Ein Profil unter diesem Namen ist schon vorhanden.",
                                   "Dieser Dateiname ist nicht erlaubt.", "Dieser Dateiname ist nicht erlaubt.",
                                   "Dieser Dateiname ist nicht erlaubt."}));
  // The profile file carries exactly the profile's name, dot included, and no file exists for the
  // refused name.
  EXPECT_TRUE(std::filesystem::exists(settingsFolder.path() / "Urlaub 2011.alt"));
  EXPECT_FALSE(std::filesystem::exists(settingsFolder.path() / "WEB"));
  Click("Panel56");  // the arrow inside the button acts like it; no answer left: cancelled
  EXPECT_EQ(List()->count(), 2);
}

TEST_F(ProfilesPage, ActivationLoadsEmptiesTheListAndNamesTheProfile) {
  // Quality 80 and sRGB on are saved as "Achtzig", then quality drops to 20 and a file is added,
  // so activation must visibly change the quality and empty the list.
  ChangeSettings([](SettingsState& state) {
    state.Conversion.Quality = 80;
    state.Options.ConvertToSrgb = true;
  });
  typedNames = {"Achtzig"};
  Click("Panel25");
  ChangeSettings([](SettingsState& state) { state.Conversion.Quality = 20; });
  const auto picture = WritePicture(files, "a.bmp");
  window->AddNames({QString::fromStdString(picture.string())});
  ASSERT_EQ(window->startPage()->Entries().size(), 1);

  Click("Panel57");  // nothing selected: nothing happens
  EXPECT_TRUE(messages.isEmpty());
  EXPECT_EQ(window->startPage()->Entries().size(), 1);

  Select("Achtzig");
  Click("Panel57");
  EXPECT_EQ(messages, QStringList({"Das Profil Achtzig wurde geladen."}));
  EXPECT_TRUE(window->startPage()->Entries().isEmpty());
  // The profile's quality is back in the settings and in the quality caption.
  EXPECT_EQ(window->BuildSettings().Conversion.Quality, 80);
  EXPECT_EQ(Text("Panel_Quality"), "Bildqualität: 80%");
  ASSERT_FALSE(Overview().isEmpty());
  EXPECT_EQ(Overview().front(), "Ausgewähltes Profil: Achtzig");

  // A page change clears the selection and shows the current settings.
  QTest::mouseClick(window->tabs()->TabButton("Panel_Profilverwaltung"), Qt::LeftButton);
  EXPECT_EQ(Overview().front(), "Kein Profil ausgewählt");
  // The overview now shows the current settings, which hold the activated quality.
  EXPECT_TRUE(Overview().contains("Bildqualität (in %): 80"));
  EXPECT_TRUE(Overview().contains("In sRGB umwandeln: An")) << "an option, which no profile changes";
}

// A hand-written file with only the quality key: activation fills every other conversion setting
// with its default, so the sepia mode and percent set below do not survive.
TEST_F(ProfilesPage, AHandWrittenProfileActivatesOverDefaultsAndTheListClickShowsIt) {
  {
    std::ofstream file(settingsFolder.path() / "Nur Qualität");
    file << "<Configuration><BildQuality ProgressBar_Quality=\"80\"/></Configuration>";
  }
  ChangeSettings([](SettingsState& state) {
    // The profile list is set directly because the file was written by hand, not created through
    // the page.
    state.Profiles = {"Nur Qualität"};
    state.Conversion.SepiaPercent = 70;
    state.Conversion.ColouringMode = ColouringMode::Sepia;
  });
  Select("Nur Qualität");
  // Clicking the first row fills the overview from the file before anything is activated.
  ClickEntry(0);
  EXPECT_EQ(Overview().front(), "Ausgewähltes Profil: Nur Qualität");
  EXPECT_TRUE(Overview().contains("Bildqualität (in %): 80"));
  Click("Panel57");
  const ConversionSettings loaded = window->BuildSettings().Conversion;
  ConversionSettings expected;
  expected.Quality = 80;
  // The loaded settings equal a default ConversionSettings with only the quality changed.
  EXPECT_EQ(loaded, expected);
}

TEST_F(ProfilesPage, DeletingRemovesTheFileAndAVanishedFileSilently) {
  typedNames = {"Eins", "Zwei"};
  Click("Panel25");
  Click("Panel25");
  Select("Eins");
  // With a profile selected, this click removes its file and reports the deletion.
  Click("Panel24");
  EXPECT_EQ(messages, QStringList({"Das Profil wurde gelöscht."}));
  EXPECT_FALSE(std::filesystem::exists(settingsFolder.path() / "Eins"));
  std::filesystem::remove(settingsFolder.path() / "Zwei");
  Select("Zwei");
  // With the vanished file selected, this click removes its entry without a second message.
  Click("Panel55");
  EXPECT_EQ(messages.size(), 1) << "no message for a file already gone";
  EXPECT_EQ(List()->count(), 0);
  Click("Panel24");  // nothing selected
  EXPECT_EQ(messages.size(), 1);
}

TEST_F(ProfilesPage, CreatingAnExistingNameAsksAndReplacesOnlyOnYes) {
  ChangeSettings([](SettingsState& state) { state.Conversion.Quality = 80; });
  typedNames = {"Web"};
  Click("Panel25");
  // A name that is not taken is created without a question.
  ASSERT_TRUE(questions.isEmpty());
  const auto file = settingsFolder.path() / "Web";
  const std::string stored = ReadFile(file);
  ChangeSettings([](SettingsState& state) { state.Conversion.Quality = 20; });

  typedNames = {"Web"};
  Click("Panel25");  // no answer given: No, the default
  EXPECT_EQ(questions, QStringList({"Ein Profil mit dem Namen Web ist schon vorhanden. Soll es durch die aktuellen "
                                    "Einstellungen ersetzt werden?"}));
  EXPECT_EQ(ReadFile(file), stored);

  typedNames = {"Web"};
  // The queued answer true is Yes: the file is rewritten with quality 20, the list still holds one
  // "Web", and no message is shown.
  answers = {true};
  Click("Panel25");
  EXPECT_EQ(questions.size(), 2);
  ConversionSettings replaced;
  ASSERT_TRUE(LoadProfile(Folder(), "Web", replaced));
  EXPECT_EQ(replaced.Quality, 20);
  EXPECT_EQ(Names(), QStringList({"Web"}));
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(ProfilesPage, ADamagedProfileIsListedMarkedAndLeftAsItIs) {
  // A file cut off in the middle of an attribute, with CRLF line ends, so it cannot be parsed.
  const std::string cut = "<Configuration>\r\n  <General Setup_File_Exists=\"1\" />\r\n  <BildQuality ProgressBar_Qua";
  const auto damaged = settingsFolder.Write("Kaputt", cut);
  ASSERT_TRUE(SaveProfile(Folder(), "Gut", ConversionSettings{}));
  OpenWindow();  // without autosave, as on a first start
  // A damaged file is still listed, with " (beschädigt)" appended, in sorted order with the
  // others.
  EXPECT_EQ(Names(), QStringList({"Gut", "Kaputt (beschädigt)"}));

  ChangeSettings([](SettingsState& state) { state.Conversion.Quality = 33; });
  window->AddNames({QString::fromStdString(WritePicture(files, "a.bmp").string())});
  Select("Kaputt");
  ClickEntry(1);
  // For a damaged profile the overview shows the header, an empty row and two fixed rows instead
  // of settings.
  EXPECT_EQ(Overview(), QStringList({"Ausgewähltes Profil: Kaputt", "", "Beschädigt: die Datei kann nicht gelesen werden.",
                                     "Löschen oder unter demselben Namen neu erstellen."}));
  Click("Panel57");
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages.front().startsWith("Das Profil Kaputt ist beschädigt und kann nicht geladen werden; die "
                                          "Einstellungen und die Datei bleiben, wie sie sind. Die Datei '"))
      << messages.front().toStdString();
  // Activation is refused: the quality stays 33 and the file list keeps its entry.
  EXPECT_EQ(window->BuildSettings().Conversion.Quality, 33);
  EXPECT_EQ(window->startPage()->Entries().size(), 1) << "the file list stays";

  typedNames = {"Kaputt"};
  Click("Panel25");
  // Creating the damaged name asks whether to replace the file; no answer is queued, so it counts
  // as No.
  EXPECT_EQ(questions, QStringList({"Das Profil Kaputt ist beschädigt und kann nicht gelesen werden. Soll die Datei "
                                    "durch ein neues Profil mit den aktuellen Einstellungen ersetzt werden?"}));
  Click("Panel_Beenden");
  // After closing, the damaged file is byte for byte as it was written.
  EXPECT_EQ(ReadFile(damaged), cut);
}

// Showing the profile tab reads the folder again: a new file and a damaged one appear, and a file
// removed while another tab was shown disappears.
TEST_F(ProfilesPage, ShowingThePageReadsTheFolderAgain) {
  ASSERT_TRUE(Names().isEmpty());
  ASSERT_TRUE(SaveProfile(Folder(), "Von Hand", ConversionSettings{}));
  settingsFolder.Write("Kaputt", "<Configuration");
  QTest::mouseClick(window->tabs()->TabButton("Panel_Profilverwaltung"), Qt::LeftButton);
  EXPECT_EQ(Names(), QStringList({"Kaputt (beschädigt)", "Von Hand"}));
  std::filesystem::remove(settingsFolder.path() / "Von Hand");
  QTest::mouseClick(window->tabs()->TabButton("Panel_Start"), Qt::LeftButton);
  QTest::mouseClick(window->tabs()->TabButton("Panel_Profilverwaltung"), Qt::LeftButton);
  EXPECT_EQ(Names(), QStringList({"Kaputt (beschädigt)"}));
}

// The real confirm dialog: Return and Escape both give No and only the Yes button gives Yes, so No
// is the default button.
TEST(ProfilePage, TheReplaceQuestionAnswersNoUnlessYesIsChosen) {
  using Press = std::function<void(QMessageBox&)>;
  const std::pair<Press, bool> cases[] = {
      {[](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); }, false},
      {[](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }, false},
      {[](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); }, true},
  };
  for (const auto& [action, answer] : cases) {
    const Press& press = action;  // a binding of its own: lambdas may not capture structured bindings everywhere
    // The zero-delay timer fires once the dialog's own event loop runs, finds the box as the
    // active modal widget and presses the key; confirm blocks until then.
    QTimer::singleShot(0, [&press] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->text(), "Ersetzen?");
      press(*box);
    });
    EXPECT_EQ(app::PlatformDialogs().confirm(nullptr, "Ersetzen?"), answer);
  }
}

TEST(ProfilePage, ActivationIsRefusedWhileARunWorksThroughTheList) {
  TempDir folder;
  const std::string path = folder.path().string() + "/";
  ConversionSettings stored;
  stored.Quality = 90;
  ASSERT_TRUE(SaveProfile(path, "Druck", stored));
  QStringList shown;
  app::WindowDialogs dialogs;
  dialogs.message = [&](QWidget*, const QString& text) { shown.push_back(text); };
  // While running is true, activation shows a refusal and never calls the apply callback; once it
  // is false, the stored quality 90 reaches the callback.
  bool running = true;
  int activations = 0;
  // The page is built alone, with callbacks for the current settings, the running state, applying
  // loaded settings and the program options.
  app::ProfilesPage page(path, dialogs,
                         {[] { return ConversionSettings{}; }, [&] { return running; },
                          [&](const ConversionSettings& loaded) {
                            ++activations;
                            EXPECT_EQ(loaded.Quality, 90);
                          },
                          [] { return ProgramOptions{}; }});
  page.ApplyProfiles({"Druck"});
  page.SelectProfile("Druck");
  page.commands().activate->trigger();
  EXPECT_EQ(activations, 0);
  ASSERT_EQ(shown.size(), 1);
  EXPECT_TRUE(shown.front().startsWith("Während einer Umwandlung")) << shown.front().toStdString();
  running = false;
  page.commands().activate->trigger();
  EXPECT_EQ(activations, 1);
  EXPECT_EQ(shown.back(), "Das Profil Druck wurde geladen.");
}

}  // namespace
}  // namespace lumivo::test
