// The run through the Start page's buttons: report, summary and failures,
// stop, settings changed while it works, and the name line.

#include <QDateTime>
#include <QFontMetrics>
#include <QImageReader>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTest>

#include <filesystem>
#include <functional>

#include "app/adjustments_page.h"
#include "app/file_list_box.h"
#include "app/percent_bar.h"
#include "app/picture_view.h"
#include "app/preview_image.h"
#include "app/qt_text.h"
#include "app/window_run.h"
#include "core/builtin_pictures.h"
#include "filelist/path_fitting.h"
#include "settings/settings_file.h"
#include "run_gate.h"
#include "window_fixture.h"

namespace lumivo::test {
namespace {

namespace fs = std::filesystem;

class RunTest : public WindowTest {
 protected:
  QStringList AddPictures(int count) {
    QStringList names;
    for (int i = 0; i < count; ++i)
      names.push_back(app::ToQString(WritePicture(files, "p" + std::to_string(i) + ".bmp").string()));
    window->AddNames(names);
    return names;
  }
  // Starts a run with `button` and waits until it is held at the gate.
  void StartHeld(Gate& gate, const char* button = "Panel6") {
    window->startPage()->run().SetTap(&gate);
    Click(button);
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate.reached(); }, 30000));
  }
  // Lets the held run go on and waits for its end.
  void Release(Gate& gate) {
    gate.Open();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window->startPage()->running(); }, 60000));
    window->startPage()->run().SetTap(nullptr);
  }
  // The entries marked as failed, by row.
  std::vector<int> MarkedRows() const {
    const auto* list = Control<app::FileListBox>("ListBox_Start_Files");
    std::vector<int> rows;
    for (int row = 0; row < list->count(); ++row)
      if (!list->item(row)->data(Qt::AccessibleDescriptionRole).toString().isEmpty()) rows.push_back(row);
    return rows;
  }
  // The outputs named by the report's lines, in order.
  std::vector<fs::path> Outputs() const {
    std::vector<fs::path> outputs;
    for (const QString& line : ReportLines()) {
      const qsizetype arrow = line.indexOf(" -> ");
      if (arrow > 0 && !line.startsWith("! ")) outputs.emplace_back(app::ToUtf8(line.mid(arrow + 4)));
    }
    return outputs;
  }
};

// A run's first report line: its start, as the window's language writes date and time.
void ExpectRunStartedNow(const QString& line) {
  const QString prefix = "Umwandlung gestartet: ";
  ASSERT_TRUE(line.startsWith(prefix)) << line.toStdString();
  const QLocale german(QLocale::German);
  const QDateTime now = QDateTime::currentDateTime();
  EXPECT_TRUE(line.mid(prefix.size()) == german.toString(now, QLocale::ShortFormat) ||
              line.mid(prefix.size()) == german.toString(now.addSecs(-60), QLocale::ShortFormat))
      << line.toStdString();
}

TEST_F(RunTest, ReportsEveryEntryThenTheFailuresAndASecondRunAppends) {
  // The German window keeps its comma under any locale.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(Text("Panel_Start_Progress"), "Fertig 0,00 %");
  const QStringList names = AddPictures(3);
  fs::remove(app::ToUtf8(names[1]));
  RunThrough("Panel6");

  const QStringList withStart = ReportLines();
  ASSERT_FALSE(withStart.isEmpty());
  ExpectRunStartedNow(withStart[0]);
  const QStringList first = withStart.mid(1);
  // The summary is set off by two line breaks before and one after, and the
  // failure text starts with a line break of its own. Each failure line is
  // followed by its reason, indented and named.
  ASSERT_EQ(first.size(), 11) << first.join('\n').toStdString();
  EXPECT_TRUE(first[0].startsWith(names[0] + " -> "));
  EXPECT_TRUE(first[1].startsWith(names[2] + " -> "));
  for (const int blank : {2, 3, 4, 6, 7, 8}) EXPECT_EQ(first[blank], "") << blank;
  EXPECT_EQ(first[5], "1 Datei konnte nicht verarbeitet werden.");
  EXPECT_EQ(first[9], "! " + names[1] + " -> " + app::ToQString(files.path().string()) + "/");
  EXPECT_EQ(first[10], "    Grund: Die Datei '" + names[1] + "' wurde nicht gefunden.");
  EXPECT_TRUE(Control("Memo_ErrorReport")->isVisible()) << "failures bring the report forward";
  const std::vector<fs::path> outputs = Outputs();
  ASSERT_EQ(outputs.size(), 2u);
  for (const fs::path& output : outputs) EXPECT_GT(fs::file_size(output), 0u) << output;
  EXPECT_EQ(Text("Panel_Start_Progress"), "Fertig 100,00 %");
  QLocale::setDefault(QLocale::c());
  EXPECT_EQ(Control<app::FileListBox>("ListBox_Start_Files")->count(), 3) << "the list stays as it was";

  RunThrough("Panel6");
  const QStringList both = ReportLines();
  ASSERT_EQ(both.size(), 24);
  EXPECT_EQ(both.mid(0, 12), withStart);
  ExpectRunStartedNow(both[12]);
  EXPECT_EQ(both[18], "1 Datei konnte nicht verarbeitet werden.");
}

TEST_F(RunTest, ThePreviewEndsOnTheLastOutput) {
  // Outputs committed in quick succession are not all decoded for the
  // preview, but the run's last one always is.
  QStringList names;
  for (int i = 0; i < 5; ++i)
    names.push_back(app::ToQString(WritePicture(files, "p" + std::to_string(i) + ".bmp", i == 4 ? 30 : 48).string()));
  window->AddNames(names);
  RunThrough("Panel6");
  EXPECT_EQ(Control<app::PictureView>("Image_Start_Vorschau")->picture().size(), QSize(30, 30));
}

// Holds the run on its thread as the given output reaches the preview: the
// next entry has been shown by then, its output not yet.
class HoldAtPreview final : public RunHold {
 public:
  explicit HoldAtPreview(int holdAt) : holdAt_(holdAt) {}
  void Preview(std::span<const std::uint8_t>) override {
    if (++previews_ == holdAt_) Hold();
  }

 private:
  int holdAt_;
  int previews_ = 0;
};

TEST_F(RunTest, ThePreviewShowsEachPictureUnderItsOwnName) {
  const QStringList names{app::ToQString(WritePicture(files, "gross.bmp", 48).string()),
                          app::ToQString(WritePicture(files, "klein.bmp", 30).string())};
  window->AddNames(names);
  window->startPage()->SetJobs(1);
  HoldAtPreview hold(2);
  window->startPage()->run().SetTap(&hold);
  Click("Panel6");
  ASSERT_TRUE(QTest::qWaitFor([&] { return hold.reached(); }, 30000));
  QTest::qWait(100);  // what the run sent before it was held reaches the window
  EXPECT_EQ(Text("Panel_Start_CurrentPic"), "2 / 2") << "the entry in progress";
  EXPECT_EQ(Control<app::PictureView>("Image_Start_Vorschau")->picture().size(), QSize(48, 48));
  EXPECT_TRUE(Text("Panel_Start_CurrentPic_Name").endsWith("gross.bmp")) << Text("Panel_Start_CurrentPic_Name").toStdString();
  hold.Open();
  ASSERT_TRUE(QTest::qWaitFor([this] { return !window->startPage()->running(); }, 60000));
  window->startPage()->run().SetTap(nullptr);
  EXPECT_EQ(Control<app::PictureView>("Image_Start_Vorschau")->picture().size(), QSize(30, 30));
  EXPECT_TRUE(Text("Panel_Start_CurrentPic_Name").endsWith("klein.bmp")) << Text("Panel_Start_CurrentPic_Name").toStdString();
}

// A failed entry shows under its own name with the failure picture, never
// with the picture of the entry before it; an output after it is its own again.
TEST_F(RunTest, AFailedEntryNeverShowsAnotherEntrysPicture) {
  const fs::path gone = WritePicture(files, "weg.bmp", 40);
  const QStringList names{app::ToQString(WritePicture(files, "gross.bmp", 48).string()), app::ToQString(gone.string()),
                          app::ToQString(WritePicture(files, "klein.bmp", 30).string())};
  window->AddNames(names);
  fs::remove(gone);
  window->startPage()->SetJobs(1);
  auto* preview = Control<app::PictureView>("Image_Start_Vorschau");
  const QImage failure = app::ToQImage(FailurePictureBitmap());
  struct Shown {
    QSize size;
    QString name;
  };
  std::vector<Shown> shown;
  const auto watch = QObject::connect(&window->startPage()->run(), &app::WindowRun::entryFailed, preview, [&] {
    shown.push_back({preview->picture().size(), Text("Panel_Start_CurrentPic_Name")});
  });
  RunThrough("Panel6");
  QObject::disconnect(watch);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].size, failure.size()) << "the failure picture, not gross.bmp's";
  EXPECT_TRUE(shown[0].name.endsWith("weg.bmp")) << shown[0].name.toStdString();
  EXPECT_EQ(preview->picture().size(), QSize(30, 30));
  EXPECT_TRUE(Text("Panel_Start_CurrentPic_Name").endsWith("klein.bmp"));

  // Failing last, the run ends on the failure.
  window->startPage()->ClearList();
  WritePicture(files, "weg.bmp", 40);
  window->AddNames({names[2], names[1]});
  fs::remove(gone);
  RunThrough("Panel6");
  EXPECT_EQ(preview->picture(), failure);
  EXPECT_TRUE(Text("Panel_Start_CurrentPic_Name").endsWith("weg.bmp")) << Text("Panel_Start_CurrentPic_Name").toStdString();
}

// The logo shown in place of a stored picture that is gone never reaches an
// output: the run refuses with the picture's path and reason, as
// lumivo-batch does.
TEST_F(RunTest, AStoredWatermarkPictureThatIsGoneRefusesTheRun) {
  const fs::path gone = files / "logo-weg.png";
  SettingsState state;
  state.Conversion.WatermarkMode = WatermarkMode::Picture;
  state.Conversion.WatermarkPictureFile = gone.string();
  ASSERT_TRUE(SaveSettings(Folder(), kSettingsFileName, state));
  OpenWindow();
  const QStringList names = AddPictures(2);
  messages.clear();
  RunThrough("Panel6");
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].startsWith("Das Wasserzeichenbild '" + app::ToQString(gone.string()) +
                                     "' kann nicht geladen werden: "))
      << messages[0].toStdString();
  EXPECT_TRUE(Outputs().empty());
  std::vector<fs::path> written;
  for (const auto& entry : fs::directory_iterator(files.path()))
    if (entry.path().extension() == ".jpg") written.push_back(entry.path());
  EXPECT_TRUE(written.empty());

  // Back to the logo, the run stamps it.
  Click("RahmenPanel13");
  messages.clear();
  RunThrough("Panel6");
  EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
  EXPECT_EQ(Outputs().size(), 2u);
}

// A text of megabytes in the settings file is held to 1,000 characters, the
// window says so once it stands, and the rest of the settings load.
TEST_F(RunTest, AHugeWatermarkTextInTheSettingsIsHeldWithAMessage) {
  SettingsState state;
  state.Conversion.WatermarkMode = WatermarkMode::Text;
  state.Conversion.WatermarkText = std::string(2u << 20, 'W');
  state.Conversion.Quality = 33;
  ASSERT_TRUE(SaveSettings(Folder(), kSettingsFileName, state));
  messages.clear();
  OpenWindow();
  ASSERT_TRUE(QTest::qWaitFor([this] { return !messages.isEmpty(); }, 5000));
  EXPECT_EQ(messages, QStringList{app::ToQString(WatermarkTextShortenedNotice(Folder() + "setup.xml"))});
  const SettingsState shown = window->BuildSettings();
  EXPECT_EQ(shown.Conversion.WatermarkText, std::string(1000, 'W'));
  EXPECT_EQ(shown.Conversion.Quality, 33);
}

TEST_F(RunTest, AnEmptyListAndASecondRunAreRefused) {
  Click("Panel6");
  EXPECT_EQ(messages, QStringList({"Es sind keine Dateien vorhanden."}));
  EXPECT_FALSE(window->startPage()->running());

  AddPictures(4);
  Gate gate(1);
  StartHeld(gate);
  messages.clear();
  Click("Panel6");   // a second run
  Click("Panel17");  // "Liste leeren"
  window->AddNames({app::ToQString(WritePicture(files, "late.bmp").string())});
  EXPECT_EQ(messages.size(), 2);
  EXPECT_EQ(Control<app::FileListBox>("ListBox_Start_Files")->count(), 5) << "adding works, emptying does not";
  Release(gate);
  EXPECT_EQ(Outputs().size(), 4u) << "the run took the list as it was at its start";
}

TEST_F(RunTest, StopEndsAfterTheEntriesInProgress) {
  AddPictures(12);
  window->startPage()->SetJobs(2);
  Gate gate(3);
  StartHeld(gate);
  Click("Panel_Stopp");
  Release(gate);
  EXPECT_EQ(Outputs().size(), 3u);
  EXPECT_EQ(ReportLines().back(), "Gestoppt: 9 von 12 Einträgen nicht bearbeitet.");
  std::size_t written = 0;
  for (const auto& entry : fs::directory_iterator(files.path())) written += entry.path().extension() == ".jpg";
  EXPECT_EQ(written, 3u) << "entries prepared ahead are not written";

  // The request was used up: the next run goes through.
  RunThrough("Panel6");
  EXPECT_EQ(Outputs().size(), 3u + 12u);
  EXPECT_FALSE(ReportLines().back().startsWith("Gestoppt")) << "a run to its end says nothing of a stop";
}

TEST_F(RunTest, ASettingChangedDuringTheRunReachesTheLaterEntries) {
  AddPictures(6);  // six copies of one picture
  window->startPage()->SetJobs(2);
  Gate gate(1);
  StartHeld(gate);
  ChangeSettings([](SettingsState& state) {
    state.Conversion.ColouringMode = ColouringMode::Sepia;
    state.Conversion.SepiaPercent = 100;
  });
  Release(gate);
  const std::vector<fs::path> outputs = Outputs();
  ASSERT_EQ(outputs.size(), 6u);
  std::vector<std::vector<std::uint8_t>> bytes;
  for (const fs::path& output : outputs) bytes.push_back(ReadFile(output));
  // Entries read their settings as they are handed to a job: the entries in
  // flight at the change (the two jobs' and the one waiting) keep the old
  // ones, every later entry has the new.
  EXPECT_EQ(bytes[0], bytes[2]);
  EXPECT_EQ(bytes[3], bytes[5]);
  EXPECT_NE(bytes[0], bytes[5]);
}

TEST_F(RunTest, TheNameLineShowsTheShortenedPath) {
  const auto deep = WritePicture(files, "ein/recht/tiefer/ordner/mit/vielen/ebenen/und/noch/mehr/ebenen/darunter/liegen/weitere/ordner/"
                                   "voller/urlaubsbilder/aus/vielen/jahren/bild.bmp");
  window->AddNames({app::ToQString(deep.string())});
  RunThrough("Panel6");
  const auto* name = Control<QLabel>("Panel_Start_CurrentPic_Name");
  const QFontMetrics metrics(name->font());
  const std::string expected = FitPathToWidth(
      deep.string(), [&](std::string_view text) { return metrics.horizontalAdvance(app::ToQString(text)); },
      name->width());
  EXPECT_EQ(name->text(), app::ToQString(expected));
  EXPECT_TRUE(name->text().contains("/.../")) << name->text().toStdString();
  EXPECT_EQ(Text("Panel_Start_CurrentPic"), "1 / 1");
}

TEST_F(RunTest, ClosingDuringARunStopsItThenCloses) {
  AddPictures(6);
  window->startPage()->SetJobs(1);
  Gate gate(2);
  StartHeld(gate);
  ChangeSettings([](SettingsState& state) { state.Options.AutoSave = true; });
  Control<app::PercentBar>("ProgressBar_Quality")->SetPosition(77);
  Click("Panel_Beenden");  // No: the run goes on
  ASSERT_EQ(questions.size(), 1);
  EXPECT_EQ(questions[0],
            "Die Umwandlung läuft noch. Soll sie nach den Bildern in Arbeit gestoppt und das Programm beendet werden?");
  EXPECT_TRUE(window->isVisible());
  answers = {true};
  Click("Panel_Beenden");
  EXPECT_TRUE(window->isVisible()) << "the window waits for the entry in progress";
  Release(gate);
  EXPECT_FALSE(window->isVisible()) << "closed once the run had ended";
  EXPECT_EQ(Outputs().size(), 2u);
  EXPECT_EQ(questions.size(), 2);
  OpenWindow();
  EXPECT_EQ(window->BuildSettings().Conversion.Quality, 77) << "saved as a normal close saves";
}

TEST_F(RunTest, OwnSizeWithFitKeepsTheProportions) {
  AddPictures(1);  // 48 x 48
  ChangeSettings([](SettingsState& state) {
    state.Conversion.SizeMode = SizeMode::OwnSize;
    state.Conversion.OwnWidth = "30";
    state.Conversion.OwnHeight = "20";
    state.Conversion.OwnSizeFit = true;
  });
  RunThrough("Panel6");
  ASSERT_EQ(Outputs().size(), 1u);
  EXPECT_EQ(QImageReader(app::ToQString(Outputs()[0].string())).size(), QSize(20, 20));
}

TEST_F(RunTest, FailedEntriesAreMarkedUntilTheListOrANewRunChanges) {
  QStringList names = AddPictures(3);
  fs::remove(app::ToUtf8(names[1]));
  RunThrough("Panel6");
  ASSERT_EQ(MarkedRows(), std::vector<int>{1});
  const auto* item = Control<app::FileListBox>("ListBox_Start_Files")->item(1);
  EXPECT_FALSE(item->icon().isNull());
  EXPECT_EQ(item->data(Qt::AccessibleDescriptionRole).toString(),
            "Fehlgeschlagen: Die Datei '" + names[1] + "' wurde nicht gefunden.");

  WritePicture(files, "p1.bmp");  // back again: the next run clears the mark
  RunThrough("Panel6");
  EXPECT_TRUE(MarkedRows().empty());
  fs::remove(app::ToUtf8(names[2]));
  RunThrough("Panel6");
  EXPECT_EQ(MarkedRows(), std::vector<int>{2});
  AddPictures(1);
  EXPECT_TRUE(MarkedRows().empty()) << "a changed list drops the marks";
}

}  // namespace
}  // namespace lumivo::test
