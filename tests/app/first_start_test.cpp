// What a new user meets first: a window over an empty settings folder, a
// folder of pictures added, and a changed setting kept over a restart.

#include <QListWidget>
#include <QTest>

#include "app/file_list_box.h"
#include "app/qt_text.h"
#include "filelist/file_type_table.h"
#include "window_fixture.h"

namespace lumivo::test {
namespace {

class FirstStart : public WindowTest {
 protected:
  // A folder of pictures picked with a right click on "Öffnen..".
  QStringList AddFolderOfPictures() {
    const QStringList pictures = {app::ToQString(WritePicture(files, "urlaub/a.bmp").string()),
                                  app::ToQString(WritePicture(files, "urlaub/b.bmp").string())};
    pickedFolder = app::ToQString((files / "urlaub").string());
    QTest::mouseClick(Control("Panel16"), Qt::RightButton);
    return pictures;
  }
  QStringList Listed() const { return Control<app::FileListBox>("ListBox_Start_Files")->Entries(); }
  // One step up on the quality bar; the quality it then shows.
  int RaiseQuality() const {
    Click("Panel9");
    return window->BuildSettings().Conversion.Quality;
  }
  void Restart() {
    Click("Panel_Beenden");
    ASSERT_FALSE(window->isVisible());
    OpenWindow();
  }
};

// Nothing touched on the options page: every file type is checked.
TEST_F(FirstStart, AFolderOfPicturesIsListed) {
  const QStringList pictures = AddFolderOfPictures();
  EXPECT_EQ(Listed(), pictures);
}

// Nothing touched on the options page: autosave is on.
TEST_F(FirstStart, AChangedQualityIsKeptOverARestart) {
  const int quality = RaiseQuality();
  ASSERT_NE(quality, ConversionSettings().Quality);
  Restart();
  EXPECT_EQ(window->BuildSettings().Conversion.Quality, quality);
}

}  // namespace
}  // namespace lumivo::test
