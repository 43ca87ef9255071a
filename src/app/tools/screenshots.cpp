// Opens the real window (run it under a display, e.g. xvfb-run), fills the
// Start page with a few pictures, shows every page, moves the window by its
// caption strip and closes it; writes a screenshot of every page to FOLDER.
// Speaks the language the window would (LUMIVO_LANGUAGE, else the locale).
// Ends with 1 when the window does not behave.

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QMouseEvent>
#include <QProcess>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <cstdio>

#include "app/contrast_colour.h"
#include "app/file_list_box.h"
#include "app/main_window.h"
#include "app/panel_button.h"
#include "app/qt_text.h"
#include "app/start_page.h"
#include "app/tab_strip.h"
#include "app/window_run.h"
#include "core/builtin_pictures.h"
#include "core/language.h"
#include "platform/language_setup.h"
#include "platform/qt_image.h"
#include "settings/profiles.h"
#include "settings/settings_file.h"

namespace {

using namespace lumivo::app;

// Pairs the object name of a panel to click with the file the grab is saved to.
struct Shot {
  const char* tab;
  const char* file;
};

// A small photograph-like picture: a sky, a hill and a sun.
QImage Landscape(int variant) {
  QImage picture(480, 320, QImage::Format_RGB888);
  QPainter painter(&picture);
  QLinearGradient sky(0, 0, 0, 200);
  // The variant shifts the sky hue, the sun's colour and the sun's x: variant 2 gives hue 250, sun
  // green 160 and the sun centred at x 240.
  sky.setColorAt(0, QColor::fromHsv((200 + 25 * variant) % 360, 120, 230));
  sky.setColorAt(1, QColor(250, 235, 200));
  painter.fillRect(picture.rect(), sky);
  painter.setBrush(QColor(250, 200 - 20 * variant, 60));
  painter.setPen(Qt::NoPen);
  painter.drawEllipse(QPoint(120 + 60 * variant, 90), 36, 36);
  painter.setBrush(QColor(60 + 20 * variant, 120, 50));
  painter.drawEllipse(QRect(-120, 180, 720, 300));
  return picture;
}

// The previews are made off the window's thread: a shot waits for them.
void Settle() {
  // Blocks until every task in the global pool has finished, then lets the event loop run 100 ms
  // so the window can show their results.
  QThreadPool::globalInstance()->waitForDone();
  QTest::qWait(100);
}

// Returns false so callers can write ok = Fail(...); in main's early exits, Fail(...) ? 0 : 1
// always yields 1.
bool Fail(const char* what) {
  std::fprintf(stderr, "lumivo_screenshots: %s\n", what);
  return false;
}

bool MovesByCaption(MainWindow& window) {
  QWidget* caption = window.findChild<QWidget*>("Panel_Caption");
  const QPoint before = window.pos();
  const QPointF local(200, 12);
  // Press, move and release are sent straight to the caption panel, with the global positions
  // mapped from its local ones.
  QMouseEvent press(QEvent::MouseButtonPress, local, caption->mapToGlobal(local), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(caption, &press);
  const QPointF moved(260, 52);
  // No button changes on the move while the left one is held, which makes it a drag of 60 by 40
  // pixels.
  QMouseEvent move(QEvent::MouseMove, moved, caption->mapToGlobal(moved), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(caption, &move);
  QMouseEvent release(QEvent::MouseButtonRelease, moved, caption->mapToGlobal(moved), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(caption, &release);
  QTest::qWait(300);
  // The 300 ms wait gives the window time to reach its new position before it is compared.
  return window.pos() != before;
}

// Stops the run once two entries are done, as "Stopp" would.
class StopAfterTwo final : public lumivo::RunObserver {
 public:
  explicit StopAfterTwo(StartPage& page) : page_(page) {}
  void Progress(int done, int, std::string_view, std::string_view) override {
    // Asks for the stop only when exactly two entries are done.
    if (done == 2) page_.RequestStop();
  }

 private:
  StartPage& page_;
};

// A run of the listed pictures beside their sources, stopped after two: the
// report says so.
bool ShowsAStoppedRun(MainWindow& window) {
  StartPage& page = *window.startPage();
  StopAfterTwo stopper(page);
  // The run prepares one entry at a time.
  page.SetJobs(1);
  // The observer lives on this stack frame, so it is attached just before the click and detached
  // once the run has ended or the 60 s have passed.
  page.run().SetTap(&stopper);
  QTest::mouseClick(window.findChild<PanelButton*>("Panel6"), Qt::LeftButton);
  const bool ended = QTest::qWaitFor([&page] { return !page.running(); }, 60000);
  page.run().SetTap(nullptr);
  QTest::mouseClick(window.findChild<PanelButton*>("Panel8"), Qt::LeftButton);  // "Log"
  Settle();
  return ended;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: lumivo_screenshots FOLDER\n");
    return 2;
  }
  if (!lumivo::platform::UseLanguage(lumivo::LanguageFromEnvironment())) return Fail("no translation") ? 0 : 1;
  const QString out = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(out);
  QTemporaryDir work;
  QStringList pictures;
  // The selected (previewed) one is a phone photo, made by libheif's own encoder.
  const char* names[] = {"Strand.jpg", "Berge im Herbst.png", "Hafen.heic", "Sonnenuntergang.bmp", "Wanderung.jpg"};
  QDir().mkpath(work.filePath("Urlaub 2011"));
  for (int i = 0; i < 5; ++i) {
    const QString path = work.filePath(QString("Urlaub 2011/") + names[i]);
    // A HEIC entry is made by writing a PNG first and encoding it with the heif-enc tool at
    // quality 90; a nonzero exit code, also when the tool cannot start, ends the program with 1.
    if (path.endsWith(".heic")) {
      const QString source = work.filePath("hafen.png");
      Landscape(i).save(source);
      if (QProcess::execute("heif-enc", {"-q", "90", source, "-o", path}) != 0) return Fail("heif-enc") ? 0 : 1;
    } else {
      Landscape(i).save(path);
    }
    pictures.push_back(path);
  }
  QDir().mkpath(work.filePath("settings"));
  // The window reads and writes its settings in a fresh folder inside the temporary directory,
  // which is removed when work goes out of scope.
  MainWindow window(ToUtf8(work.filePath("settings")) + "/", PlatformDialogs());
  window.move(40, 40);
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) return Fail("the window does not open") ? 0 : 1;
  window.AddNames(pictures);
  // Row 2 is the HEIC entry, so the Start shot shows its preview.
  window.findChild<FileListBox*>("ListBox_Start_Files")->setCurrentRow(2);

  bool ok = true;
  const Shot shots[] = {{"Panel_Start", "start-page.png"},
                        {"Panel_Bildanpassungen", "adjustments-page.png"},
                        {"Panel_Optionen", "options-page.png"},
                        {"Panel_Profilverwaltung", "profiles-page.png"},
                        {"Panel_Info", "info-page.png"}};
  // Adjustments worth showing: a sepia tint, a text watermark, a profile.
  lumivo::SettingsState state = window.BuildSettings();
  state.Conversion.Quality = 35;
  state.Conversion.SizeMode = lumivo::SizeMode::OwnSize;
  state.Conversion.OwnWidth = "1024";
  state.Conversion.OwnHeight = "768";
  state.Conversion.OwnSizeFit = true;
  state.Conversion.ColouringMode = lumivo::ColouringMode::Sepia;
  state.Conversion.SepiaPercent = 40;
  state.Conversion.WatermarkMode = lumivo::WatermarkMode::Text;
  state.Conversion.WatermarkText = "© Lumivo 2011";
  state.Conversion.WatermarkPosition = 3;
  // All file types are checked except index 2.
  state.Options.FileTypeChecked.fill(true);
  state.Options.FileTypeChecked[2] = false;
  window.ApplySettings(state);
  (void)lumivo::SaveProfile(ToUtf8(work.filePath("settings")) + "/", "Web klein", state.Conversion);
  state.Profiles = {"Web klein"};
  window.ApplySettings(state);

  for (const Shot& shot : shots) {
    QTest::mouseClick(window.tabs()->TabButton(shot.tab), Qt::LeftButton);
    Settle();
    // A wrong page is reported, but the loop goes on so that the other shots are still written.
    if (window.currentPage() != window.PageOfTab(window.tabs()->IndexOf(shot.tab))) ok = Fail(shot.tab);
    if (std::string_view(shot.tab) == "Panel_Bildanpassungen") {
      const Shot subPages[] = {{"Panel_Bildqualitaet", "adjustments-quality.png"},
                               {"Panel_Bildgroesse", "adjustments-size.png"},
                               {"Panel_H2O", "adjustments-watermark.png"},
                               {"Panel_Faerbung", "adjustments-colouring.png"}};
      for (const Shot& sub : subPages) {
        QTest::mouseClick(window.findChild<PanelButton*>(sub.tab), Qt::LeftButton);
        Settle();
        if (!window.grab().save(out + "/" + sub.file)) ok = Fail(sub.file);
      }
      // The quality sub-page once more with an AVIF output: its preview and size.
      auto* format = window.findChild<QComboBox*>("ComboBox_Ausgabeformat");
      QTest::mouseClick(window.findChild<PanelButton*>("Panel_Bildqualitaet"), Qt::LeftButton);
      // Sets the combo to the index that equals the enum value of Avif.
      format->setCurrentIndex(static_cast<int>(lumivo::OutputFormat::Avif));
      Settle();
      if (!window.grab().save(out + "/quality-avif.png")) ok = Fail("quality-avif.png");
      format->setCurrentIndex(static_cast<int>(lumivo::OutputFormat::Jpeg));
      // Ending on the colouring sub-page makes the adjustments page's own shot below show that
      // sub-page.
      QTest::mouseClick(window.findChild<PanelButton*>("Panel_Faerbung"), Qt::LeftButton);
      Settle();
    }
    if (!window.grab().save(out + "/" + shot.file)) ok = Fail(shot.file);
  }
  // Returns to Start so that the stopped run's report is grabbed on its own page.
  QTest::mouseClick(window.tabs()->TabButton("Panel_Start"), Qt::LeftButton);
  if (!ShowsAStoppedRun(window)) ok = Fail("a stopped run does not end");
  if (!window.grab().save(out + "/start-report-stopped.png")) ok = Fail("start-report-stopped.png");
  if (!MovesByCaption(window)) ok = Fail("the caption strip does not move the window");
  QTest::mouseClick(window.findChild<PanelButton*>("Panel_Beenden"), Qt::LeftButton);
  QTest::qWait(100);
  // The window must be hidden 100 ms after Panel_Beenden is clicked.
  if (window.isVisible()) ok = Fail("\"X\" does not close the window");
  // Every failure above only clears ok, so all shots are tried and the exit code is 1 if any check
  // failed.
  return ok ? 0 : 1;
}
