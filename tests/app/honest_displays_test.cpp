// What the counter, the name line, the Start page's preview and the profile
// overview show after entries or profiles go: never an entry or a profile
// that is gone.

#include <QListWidget>
#include <QTest>

#include "app/file_list_box.h"
#include "app/panel_button.h"
#include "app/picture_view.h"
#include "app/profiles_page.h"
#include "app/qt_text.h"
#include "app/tab_strip.h"
#include "window_fixture.h"

namespace lumivo::test {
namespace {

// The preview size expected whenever no entry's picture is shown: with an empty list, or with the
// preview switched off.
constexpr QSize kLogo(64, 64);

class HonestDisplays : public WindowTest {
 protected:
  app::FileListBox* List() const { return Control<app::FileListBox>("ListBox_Start_Files"); }
  QSize Preview() const { return Control<app::PictureView>("Image_Start_Vorschau")->picture().size(); }
  // Pictures of different sizes, so that the preview tells them apart.
  void AddPictures(std::initializer_list<std::pair<const char*, int>> pictures) {
    for (const auto& [name, size] : pictures)
      window->AddNames({app::ToQString(WritePicture(files, name, size).string())});
  }
  // Checks the counter text, the name line and the preview size together, once the previews have
  // settled.
  void ExpectShown(const char* counter, const char* name, QSize preview) const {
    SettlePreviews();
    EXPECT_EQ(Text("Panel_Start_CurrentPic"), counter);
    EXPECT_EQ(Text("Panel_Start_CurrentPic_Name"), name);
    EXPECT_EQ(Preview(), preview);
  }
  // Empty means a blank counter and name, the logo-sized preview, and the name line's tooltip back
  // to its general text instead of a file name.
  void ExpectEmpty() const {
    ExpectShown("", "", kLogo);
    EXPECT_EQ(Control("Panel_Start_CurrentPic_Name")->toolTip(), "Aktueller Name vom markierten Eintag der Dateiliste.");
  }
  QStringList Overview() const { return window->profilesPage()->OverviewRows(); }
};

TEST_F(HonestDisplays, DeleteShowsTheEntryThatTookThePlaceOfTheRemovedOne) {
  AddPictures({{"a.bmp", 40}, {"b.bmp", 44}, {"c.bmp", 48}});
  // With no row current, Delete removes nothing. The counter then reads "Bild 0 / 3": no position
  // out of three entries.
  QTest::keyClick(List(), Qt::Key_Delete);
  EXPECT_EQ(List()->count(), 3) << "nothing selected, nothing removed";
  ExpectShown("Bild 0 / 3", "", kLogo);

  // The counter is 1-based: row 1 reads "Bild 2 / 3".
  List()->setCurrentRow(1);
  ExpectShown("Bild 2 / 3", "b.bmp", QSize(44, 44));
  // Removing row 1 moves c.bmp up into row 1, so the counter stays at position 2, now of 2, and
  // shows c's 48-pixel picture.
  QTest::keyClick(List(), Qt::Key_Delete);
  EXPECT_EQ(List()->count(), 2);
  ExpectShown("Bild 2 / 2", "c.bmp", QSize(48, 48));
  QTest::keyClick(List(), Qt::Key_Delete);  // the last entry: its neighbour above moves in
  ExpectShown("Bild 1 / 1", "a.bmp", QSize(40, 40));
  QTest::keyClick(List(), Qt::Key_Delete);
  EXPECT_EQ(List()->count(), 0);
  ExpectEmpty();
}

TEST_F(HonestDisplays, WithoutPreviewARemovalTakesThePictureOfTheRemovedEntryAway) {
  AddPictures({{"a.bmp", 40}, {"b.bmp", 44}});
  List()->setCurrentRow(1);
  // The click switches the preview off. The entry that moves in (a.bmp) is then named and counted,
  // but the logo stays in place of any picture.
  QTest::mouseClick(Control("CheckBox_Start_Vorschau"), Qt::LeftButton);
  List()->setFocus();  // the click took it, and Delete works in the list alone
  QTest::keyClick(List(), Qt::Key_Delete);
  ExpectShown("Bild 1 / 1", "a.bmp", kLogo);
}

TEST_F(HonestDisplays, ClearingTheListOrActivatingAProfileEmptiesEveryDisplay) {
  // Panel25 creates the profile under this name, so the activation pass below has a profile to
  // select.
  typedNames = {"Achtzig"};
  Click("Panel25");
  // The same filled list is emptied twice: once with Panel17 (clear list) and once by activating
  // the profile with Panel57. SCOPED_TRACE tags each failure with its pass.
  for (const bool activate : {false, true}) {
    SCOPED_TRACE(activate ? "activation" : "Liste leeren");
    AddPictures({{"a.bmp", 40}, {"b.bmp", 44}});
    List()->setCurrentRow(1);
    ExpectShown("Bild 2 / 2", "b.bmp", QSize(44, 44));
    if (activate) {
      window->profilesPage()->SelectProfile("Achtzig");
      Click("Panel57");
    } else {
      Click("Panel17");
    }
    EXPECT_EQ(List()->count(), 0);
    ExpectEmpty();
  }
}

TEST_F(HonestDisplays, TheOverviewForgetsADeletedProfile) {
  // The profile captures quality 80. The current settings then move to 20, so the overview shows
  // 80 while the profile is selected and 20 after it is gone.
  ChangeSettings([](SettingsState& state) { state.Conversion.Quality = 80; });
  typedNames = {"Eins"};
  Click("Panel25");
  ChangeSettings([](SettingsState& state) { state.Conversion.Quality = 20; });
  QTest::mouseClick(window->tabs()->TabButton("Panel_Profilverwaltung"), Qt::LeftButton);
  auto* profiles = Control<QListWidget>("ListBox_Profile");
  // Clicks the centre of the first item in viewport coordinates, so the selection comes from a
  // real click, as a user's would.
  QTest::mouseClick(profiles->viewport(), Qt::LeftButton, {}, profiles->visualItemRect(profiles->item(0)).center());
  ASSERT_FALSE(Overview().isEmpty());
  ASSERT_EQ(Overview().front(), "Ausgewähltes Profil: Eins");
  ASSERT_TRUE(Overview().contains("Bildqualität (in %): 80"));

  // Deleting the selected profile must drop its header and values from the overview, which falls
  // back to the current settings.
  Click("Panel24");
  ASSERT_FALSE(Overview().isEmpty());
  EXPECT_EQ(Overview().front(), "Kein Profil ausgewählt");
  EXPECT_TRUE(Overview().contains("Bildqualität (in %): 20")) << Overview().join('\n').toStdString();
}

}  // namespace
}  // namespace lumivo::test
