// Filling the Start page's list (drop, dialog, names given to the program),
// showing the selected entry, and emptying the list.

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>

#include <filesystem>

#include "app/contrast_colour.h"
#include "app/file_list_box.h"
#include "app/picture_view.h"
#include "app/qt_text.h"
#include "filelist/file_type_table.h"
#include "window_fixture.h"

namespace lumivo::test {
namespace {

namespace fs = std::filesystem;

// Drives the Start page of the fixture's window; List finds the page's file list by object name
// and Path places a name under the test's files folder.
class StartPageTest : public WindowTest {
 protected:
  app::FileListBox* List() const { return Control<app::FileListBox>("ListBox_Start_Files"); }
  // Path("") yields the folder itself with a trailing separator, the form the name line's tooltip
  // is compared with.
  QString Path(std::string_view name) const { return app::ToQString((files / name).string()); }

  // Simulates a drag of local files onto the window: a drag-enter, then a drop at the same point
  // with the same URL data.
  void Drop(const QStringList& names) const {
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& name : names) urls.push_back(QUrl::fromLocalFile(name));
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(300, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &enter);
    // The drop is only sent once the window accepted the enter; a failed ASSERT ends only Drop,
    // not the calling test.
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(300, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &drop);
  }
};

// Folders are walked into subfolders but the entry under .hidden is not taken; single.png is
// refused because loose files are tested against the checked types too.
TEST_F(StartPageTest, DropTakesFoldersAndFilesOfTheCheckedTypesOnly) {
  files.Write("tree/a.jpg", "x");
  files.Write("tree/sub/b.jpg", "x");
  files.Write("tree/c.png", "x");
  files.Write("tree/.hidden/d.jpg", "x");
  files.Write("single.png", "x");

  ChangeSettings([](SettingsState& state) { state.Options.FileTypeChecked = {}; });
  Drop({Path("tree"), Path("single.png")});
  EXPECT_EQ(List()->count(), 0) << "no type is checked";

  CheckOnlyType("jpg");
  Drop({Path("tree"), Path("single.png")});
  EXPECT_EQ(List()->Entries(), QStringList({Path("tree/a.jpg"), Path("tree/sub/b.jpg")}));
  // The counter reads "Bild 0 / 2": two entries, none selected yet.
  EXPECT_EQ(Text("Panel_Start_CurrentPic"), "Bild 0 / 2");

  // Entries are not deduplicated, so the same path appended again brings the count to 3.
  Drop({Path("tree/a.jpg")});  // the same file again is listed again
  EXPECT_EQ(List()->count(), 3);
}

// A folder or drop that adds nothing says why in the line below the list.
TEST_F(StartPageTest, AFolderOrDropThatAddsNothingSaysWhy) {
  files.Write("tree/sub/a.png", "x");
  files.Write("loose.png", "x");
  // A folder tree that holds folders but no files at all.
  fs::create_directories(files / "nothing/sub");
  CheckOnlyType("jpg");
  const QString unchecked = "Keine Bilder gefunden: kein passender Dateityp gewählt (Optionen)";
  const QString noFiles = "Keine Bilder gefunden: hier liegen keine Dateien";
  // Each case picks or drops names and expects nothing listed plus a reason: files exist but only
  // of unchecked types gives `unchecked`, a tree without files gives `noFiles`; in the last case
  // the missing gone.jpg adds nothing either.
  const struct {
    QStringList names;
    bool dropped;
    QString said;
  } cases[] = {
      {{Path("tree")}, false, unchecked},
      {{Path("tree")}, true, unchecked},
      {{Path("loose.png")}, true, unchecked},
      {{Path("nothing")}, false, noFiles},
      {{Path("nothing"), Path("gone.jpg")}, true, noFiles},
  };
  for (const auto& c : cases) {
    if (c.dropped) {
      Drop(c.names);
    } else {
      // Taken as the answer of the fixture's folder picker, which a right click on Panel16 asks
      // for.
      pickedFolder = c.names[0];
      QTest::mouseClick(Control("Panel16"), Qt::RightButton);
    }
    EXPECT_EQ(List()->count(), 0);
    EXPECT_EQ(Text("Panel_Start_CurrentPic_Name"), c.said) << c.names.join(' ').toStdString();
  }
  // Once tree holds a jpg, the same drop adds one entry and the reason text is no longer shown.
  files.Write("tree/b.jpg", "x");
  Drop({Path("tree")});
  EXPECT_EQ(List()->count(), 1);
  EXPECT_NE(Text("Panel_Start_CurrentPic_Name"), unchecked) << "a drop that adds says nothing of it";
}

// Extensions are matched whatever their letter case, both inside dropped folders and for loose
// files.
TEST_F(StartPageTest, DropTakesTheNewerTypesInAnyLetterCase) {
  for (const char* name : {"tree/a.HEIC", "tree/b.heif", "tree/c.hif", "tree/sub/d.avif", "tree/e.WebP", "tree/f.jxl",
                           "tree/g.jpg", "loose.JXL", "loose.WEBP"})
    files.Write(name, "x");
  ChangeSettings([](SettingsState& state) {
    state.Options.FileTypeChecked.fill(false);
    // Rows are found by extension in FileTypeTable, so the test does not depend on row numbers.
    for (const std::string_view extension : {"heic", "heif", "hif", "avif", "webp", "jxl"})
      for (std::size_t row = 0; row < FileTypeTable.size(); ++row)
        if (FileTypeTable[row].extension == extension) state.Options.FileTypeChecked[row] = true;
  });
  Drop({Path("tree"), Path("loose.JXL"), Path("loose.WEBP")});
  EXPECT_EQ(List()->Entries(), QStringList({Path("tree/a.HEIC"), Path("tree/b.heif"), Path("tree/c.hif"),
                                            Path("tree/sub/d.avif"), Path("tree/e.WebP"), Path("tree/f.jxl"),
                                            Path("loose.JXL"), Path("loose.WEBP")}));
}

// With every type checked at first start, the filter offers all extensions; picked files skip the
// type test, yet missing.jpg, never written, is not listed.
TEST_F(StartPageTest, OpenDialogOffersTheCheckedTypesAndTakesEveryPickedFile) {
  pickedFiles = {Path("picked.png"), Path("missing.jpg")};
  files.Write("picked.png", "x");
  QTest::mouseClick(Control("Panel16"), Qt::LeftButton);
  ASSERT_FALSE(offeredFilters.isEmpty());
  EXPECT_TRUE(offeredFilters.front().startsWith("Alle (*.rla *.rpf")) << "every type is checked at first start";
  EXPECT_EQ(List()->Entries(), QStringList({Path("picked.png")})) << "no type test for picked files";

  // An empty pick from here on acts as a cancelled dialog.
  pickedFiles.clear();
  ChangeSettings([](SettingsState& state) { state.Options.FileTypeChecked.fill(false); });
  QTest::mouseClick(Control("Panel16"), Qt::LeftButton);
  // With no type checked only the catch-all filter is offered.
  EXPECT_EQ(offeredFilters, QStringList({"Alle Dateien (*)"}));

  ChangeSettings([](SettingsState& state) {
    state.Options.FileTypeChecked.fill(false);
    // The combined filter lists the checked types in row order, then one filter follows for each
    // type.
    state.Options.FileTypeChecked[4] = true;   // bmp
    state.Options.FileTypeChecked[13] = true;  // jpg
  });
  QTest::mouseClick(Control("Panel16"), Qt::LeftButton);
  EXPECT_EQ(offeredFilters,
            QStringList({"Alle (*.bmp *.jpg)", "Bitmaps (*.bmp)", "JPG-Grafikdatei (*.jpg)"}));
  // The single entry from the first click is still the only one.
  EXPECT_EQ(List()->count(), 1) << "a cancelled dialog adds nothing";
}

TEST_F(StartPageTest, RightClickOnOpenCollectsAFolderTree) {
  files.Write("tree/a.jpg", "x");
  files.Write("tree/b.bmp", "x");
  files.Write("tree/sub/c.jpg", "x");
  ChangeSettings([](SettingsState& state) {
    state.Options.FileTypeChecked[4] = true;
    state.Options.FileTypeChecked[13] = true;
  });
  // A right click uses the folder picker's answer instead of the file dialog.
  pickedFolder = Path("tree");
  QTest::mouseClick(Control("Panel16"), Qt::RightButton);
  // Grouped by type in table order, each type folder by folder.
  EXPECT_EQ(List()->Entries(), QStringList({Path("tree/b.bmp"), Path("tree/a.jpg"), Path("tree/sub/c.jpg")}));
}

TEST_F(StartPageTest, SelectingAVanishedFileShowsTheFailure) {
  const auto good = WritePicture(files, "good.bmp");
  const auto gone = WritePicture(files, "gone.bmp");
  window->AddNames({app::ToQString(good.string()), app::ToQString(gone.string())});
  // Removed after listing, so the entry stays but its file cannot be read.
  fs::remove(gone);
  const auto* preview = Control<app::PictureView>("Image_Start_Vorschau");
  const auto* counter = Control<QLabel>("Panel_Start_CurrentPic");

  List()->setCurrentRow(0);
  // Decodes run on the thread pool; this waits for them and delivers their results before
  // checking.
  SettlePreviews();
  EXPECT_EQ(preview->picture().size(), QSize(48, 48));
  // The counter is steel blue for a readable entry and turns error red once the selected file
  // fails.
  EXPECT_EQ(counter->palette().color(QPalette::WindowText), app::ToQColor(app::kSteelBlue));
  EXPECT_EQ(Text("Panel_Start_CurrentPic_Name"), "good.bmp");

  List()->setCurrentRow(1);
  SettlePreviews();
  EXPECT_EQ(preview->picture().size(), QSize(225, 188)) << "the failure picture";
  EXPECT_EQ(counter->palette().color(QPalette::WindowText), app::ToQColor(app::kErrorRed));
  EXPECT_EQ(Text("Panel_Start_CurrentPic"), "Bild 2 / 2");
  EXPECT_EQ(Text("Panel_Start_CurrentPic_Name"), "Dateifehler: gone.bmp");
  EXPECT_EQ(Control("Panel_Start_CurrentPic_Name")->toolTip(), Path("")) << "the hint is the folder";
}

// A picture large enough that its decode outlasts many turns of the event loop.
constexpr QSize kLarge(6000, 4000);

// One-colour 6000 x 4000 PNG whose decode takes long enough for the test to act while it runs.
fs::path WriteLargePng(const TempDir& folder) {
  QImage picture(kLarge, QImage::Format_RGB888);
  picture.fill(QColor(40, 120, 160));
  const fs::path file = folder / "large.png";
  // EXPECT rather than ASSERT, since a fatal assertion cannot return from a function that returns
  // a value.
  EXPECT_TRUE(picture.save(app::ToQString(file.string()), "PNG"));
  return file;
}

TEST_F(StartPageTest, ALargePictureLoadsWhileTheListKeepsWorking) {
  window->AddNames({app::ToQString(WriteLargePng(files).string()), app::ToQString(WritePicture(files, "small.bmp", 40).string())});
  const auto* preview = Control<app::PictureView>("Image_Start_Vorschau");
  // The picture shown before any selection, used to tell that the decode has not yet arrived.
  const QImage logo = preview->picture();

  List()->setCurrentRow(0);
  EXPECT_TRUE(preview->picture() == logo) << "the selection returns before the picture is there";
  EXPECT_EQ(Text("Panel_Start_CurrentPic_Name"), "large.png");
  bool ticked = false;
  // A zero-delay timer posted after the selection; once it fires the event loop has turned while
  // the large picture is still absent.
  QTimer::singleShot(0, List(), [&ticked] { ticked = true; });
  ASSERT_TRUE(QTest::qWaitFor([&ticked] { return ticked; }));
  EXPECT_TRUE(preview->picture() == logo) << "the event loop runs while the picture decodes";

  // Moving to small.bmp while the large decode runs; when both have ended, the 40 x 40 picture
  // must remain, because the large result arrives for an entry no longer current.
  QTest::keyClick(List(), Qt::Key_Down);
  EXPECT_EQ(Text("Panel_Start_CurrentPic"), "Bild 2 / 2") << "keys work while it decodes";
  ASSERT_TRUE(QTest::qWaitFor([preview] { return preview->picture().size() == QSize(40, 40); }, 30000));
  SettlePreviews();
  EXPECT_EQ(preview->picture().size(), QSize(40, 40)) << "the large picture, ending later, is dropped";

  QTest::keyClick(List(), Qt::Key_Up);
  // The expected size keeps the aspect ratio inside the view; a 300 x 300 view would give 300 x
  // 200.
  const QSize fitted = kLarge.scaled(preview->size(), Qt::KeepAspectRatio);
  ASSERT_TRUE(QTest::qWaitFor([&] { return preview->picture().size() == fitted; }, 30000));
  EXPECT_EQ(Text("Panel_Start_CurrentPic_Name"), "large.png");
}

TEST_F(StartPageTest, ClosingTheWindowWhileAPictureDecodesLeavesTheDecodeToEndAlone) {
  window->AddNames({app::ToQString(WriteLargePng(files).string())});
  List()->setCurrentRow(0);
  // Destroying the window while the pool still decodes; the destructor must not block on the
  // decode.
  window.reset();
  EXPECT_GT(QThreadPool::globalInstance()->activeThreadCount(), 0) << "the window did not wait for the decode";
  // Lets the decode end and delivers its result after the page is gone.
  SettlePreviews();  // its result finds no page
}

TEST_F(StartPageTest, WithoutPreviewOnlyCounterAndNameChange) {
  const auto good = WritePicture(files, "good.bmp");
  window->AddNames({app::ToQString(good.string())});
  // The click turns the preview off and publishes the change; selecting then leaves the picture
  // untouched.
  QTest::mouseClick(Control("CheckBox_Start_Vorschau"), Qt::LeftButton);
  EXPECT_FALSE(window->publishedSettings().Current().Options.StartPreview) << "a control change is published";
  const QImage before = Control<app::PictureView>("Image_Start_Vorschau")->picture();
  List()->setCurrentRow(0);
  EXPECT_EQ(Control<app::PictureView>("Image_Start_Vorschau")->picture(), before);
  EXPECT_EQ(Text("Panel_Start_CurrentPic"), "Bild 1 / 1");
  EXPECT_EQ(Text("Panel_Start_CurrentPic_Name"), "good.bmp");
}

TEST_F(StartPageTest, ClearListAndDelete) {
  for (const char* name : {"a.bmp", "b.bmp", "c.bmp"}) window->AddNames({app::ToQString(WritePicture(files, name).string())});
  ASSERT_EQ(List()->count(), 3);

  // With no current row, Delete removes nothing.
  QTest::keyClick(List(), Qt::Key_Delete);
  EXPECT_EQ(List()->count(), 3) << "nothing selected, nothing removed";
  List()->setCurrentRow(1);
  QTest::keyClick(List(), Qt::Key_Delete);
  EXPECT_EQ(List()->Entries(), QStringList({Path("a.bmp"), Path("c.bmp")}));
  // After b.bmp goes, row 1 is c.bmp, so the counter reads 2 of 2.
  EXPECT_EQ(Text("Panel_Start_CurrentPic"), "Bild 2 / 2") << "the counter counts what is left";

  window->AddNames({Path("b.bmp")});
  // Panel17 empties the list; the preview falls back to the 64 x 64 logo and the counter goes
  // blank.
  Click("Panel17");
  EXPECT_EQ(List()->count(), 0);
  EXPECT_EQ(Control<app::PictureView>("Image_Start_Vorschau")->picture().size(), QSize(64, 64)) << "the logo";
  EXPECT_TRUE(Text("Panel_Start_CurrentPic").isEmpty());
}

TEST_F(StartPageTest, FileNameModeShowsNamesAndSwitchesAtOnce) {
  window->AddNames({app::ToQString(WritePicture(files, "deep.bmp").string())});
  EXPECT_TRUE(List()->onlyFileNames()) << "the first-start default";
  // Column width with names only, compared after full paths are switched on without reopening the
  // window.
  const int nameWidth = List()->sizeHintForColumn(0);
  ChangeSettings([](SettingsState& state) { state.Options.OnlyFileNames = false; });
  EXPECT_FALSE(List()->onlyFileNames());
  EXPECT_GT(List()->sizeHintForColumn(0), nameWidth) << "full paths are wider than names";
}

}  // namespace
}  // namespace lumivo::test
