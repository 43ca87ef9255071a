// Opens the real window (run it under a display, e.g. xvfb-run), selects a
// 108-megapixel PNG on the Start page and scrolls the list while the preview
// decodes; writes FOLDER/start-preview-large.png once the preview is there
// and says how long it took and how often the event loop turned meanwhile.
// Ends with 1 when the window stalls or the preview does not come.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>

#include "app/file_list_box.h"
#include "app/main_window.h"
#include "app/picture_view.h"
#include "app/qt_text.h"
#include "app/window_dialogs.h"
#include "core/language.h"
#include "platform/language_setup.h"

namespace {

using namespace lumivo::app;

// A turn of the event loop slower than this would be felt as a stall.
constexpr qint64 kLongestTurnMs = 250;
constexpr qint64 kPatienceMs = 120000;

// A photograph-like picture of 12000 × 9000: a sky, a hill and a sun.
QImage LargeLandscape() {
  QImage picture(12000, 9000, QImage::Format_RGB888);
  QPainter painter(&picture);
  QLinearGradient sky(0, 0, 0, 6000);
  sky.setColorAt(0, QColor(70, 140, 220));
  sky.setColorAt(1, QColor(250, 235, 200));
  painter.fillRect(picture.rect(), sky);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(250, 190, 60));
  painter.drawEllipse(QPoint(3000, 2400), 1100, 1100);
  painter.setBrush(QColor(70, 130, 50));
  painter.drawEllipse(QRect(-3000, 5400, 18000, 9000));
  return picture;
}

int Fail(const char* what) {
  std::fprintf(stderr, "lumivo_large_preview_shot: %s\n", what);
  return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: lumivo_large_preview_shot FOLDER\n");
    return 2;
  }
  if (!lumivo::platform::UseLanguage(lumivo::LanguageFromEnvironment())) return Fail("no translation");
  const QString out = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(out);
  QTemporaryDir work;
  QDir().mkpath(work.filePath("Fotos"));
  const QString large = work.filePath("Fotos/Panorama 108 MP.png");
  if (!LargeLandscape().save(large, "PNG", 90)) return Fail("the large picture cannot be written");
  QStringList names = {large};
  QImage small(160, 120, QImage::Format_RGB888);
  for (int i = 1; i <= 60; ++i) {
    small.fill(QColor::fromHsv(5 * i, 120, 220));
    names.push_back(work.filePath(QString("Fotos/Bild %1.jpg").arg(i, 3, 10, QChar('0'))));
    if (!small.save(names.back())) return Fail("a small picture cannot be written");
  }

  QDir().mkpath(work.filePath("settings"));
  MainWindow window(ToUtf8(work.filePath("settings")) + "/", PlatformDialogs());
  window.move(40, 40);
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) return Fail("the window does not open");
  window.AddNames(names);
  auto* list = window.findChild<FileListBox*>("ListBox_Start_Files");
  const auto* preview = window.findChild<PictureView*>("Image_Start_Vorschau");
  const QImage before = preview->picture();

  // The list scrolls a line every 20 ms by its scroll bar, which moves no
  // selection; each turn of the event loop is timed.
  QElapsedTimer clock, turn;
  qint64 longestTurn = 0;
  int scrolled = 0;
  QTimer scroller;
  scroller.setInterval(20);
  QObject::connect(&scroller, &QTimer::timeout, [&] {
    longestTurn = std::max(longestTurn, turn.restart());
    QScrollBar* bar = list->verticalScrollBar();
    bar->setValue(bar->value() < bar->maximum() ? bar->value() + 1 : 0);
    ++scrolled;
  });
  clock.start();
  turn.start();
  list->setCurrentRow(0);
  const qint64 returned = clock.elapsed();
  scroller.start();
  const bool arrived = QTest::qWaitFor([&] { return preview->picture() != before; }, kPatienceMs);
  const qint64 took = clock.elapsed();
  const int scrolledMeanwhile = scrolled;
  QTest::qWait(300);  // a little more scrolling, so that the shot shows the list moved on
  scroller.stop();
  std::printf("selection returned after %lld ms; preview shown after %lld ms; list scrolled %d times meanwhile; "
              "longest turn of the event loop %lld ms\n",
              static_cast<long long>(returned), static_cast<long long>(took), scrolledMeanwhile,
              static_cast<long long>(longestTurn));
  if (!arrived) return Fail("the preview does not come");
  if (!window.grab().save(out + "/start-preview-large.png")) return Fail("the screenshot cannot be written");
  if (longestTurn > kLongestTurnMs) return Fail("the window stalled while the preview decoded");
  return 0;
}
