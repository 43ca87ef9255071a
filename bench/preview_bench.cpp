// The Start page's preview of a selected photograph: from the selection in
// the file list until the window has repainted with the preview, against
// the full decode the preview needed before it decoded at a reduced scale.
//
//   lumivo_preview_bench FOLDER [WIDTH=6000] [HEIGHT=4000]

#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "app/main_window.h"
#include "app/preview_image.h"
#include "app/qt_text.h"
#include "app/start_page.h"
#include "bench_timing.h"
#include "batch/picture_road.h"
#include "photo_fixture.h"

namespace fs = std::filesystem;

int main(int argc, char* argv[]) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: lumivo_preview_bench FOLDER [WIDTH] [HEIGHT]\n");
    return 2;
  }
  lumivo::bench::PinToOneCore();
  const fs::path folder = argv[1];
  const int width = argc > 2 ? std::atoi(argv[2]) : 6000;
  const int height = argc > 3 ? std::atoi(argv[3]) : 4000;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const fs::path photo = lumivo::bench::CachedPhotoJpeg(
      folder / ("photo-" + std::to_string(width) + "x" + std::to_string(height) + ".jpg"), width, height, 7);

  const fs::path settings = fs::temp_directory_path() / ("lumivo-preview-bench-" + std::to_string(::getpid()));
  fs::create_directories(settings);
  // Wall time is what the user sees; the thread's CPU time tells the work
  // apart from the waiting on a busy machine.
  const auto cpuMs = [] {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
  };
  double first = 0, best = 1e9, worst = 0, cpuBest = 1e9;
  {
    lumivo::app::MainWindow window(settings.string() + "/", lumivo::app::WindowDialogs{});
    window.show();
    window.AddNames({lumivo::app::ToQString(photo.string())});
    auto* list = window.findChild<QListWidget*>("ListBox_Start_Files");
    if (!list) return 1;
    constexpr int kRuns = 7;
    for (int run = 0; run < kRuns; ++run) {
      list->setCurrentRow(-1);
      QCoreApplication::processEvents();
      QElapsedTimer clock;
      const double cpuBefore = cpuMs();
      clock.start();
      list->setCurrentRow(0);  // the preview loads on the selection
      window.repaint();
      const double ms = clock.nsecsElapsed() / 1e6;
      cpuBest = std::min(cpuBest, cpuMs() - cpuBefore);
      if (run == 0) first = ms;
      best = std::min(best, ms);
      worst = std::max(worst, ms);
    }
  }
  // What the preview cost before: the whole picture decoded, then fitted.
  const double full = lumivo::bench::BestSeconds(3, [&] {
    lumivo::Bitmap picture, scratch;
    if (!lumivo::LoadUprightPicture(photo, picture)) std::abort();
    (void)lumivo::app::FitImage(std::move(picture), QSize(341, 357));
  });
  fs::remove_all(settings);

  double load[1] = {0};
  getloadavg(load, 1);
  std::printf("Start page preview of a %d x %d JPEG (%.1f MB), one core, load average %.2f\n", width, height,
              fs::file_size(photo) / 1e6, load[0]);
  std::printf("%-52s %8.1f ms\n", "selection to repainted window, first", first);
  std::printf("%-52s %8.1f ms\n", "selection to repainted window, best of 7", best);
  std::printf("%-52s %8.1f ms\n", "selection to repainted window, worst of 7", worst);
  std::printf("%-52s %8.1f ms\n", "CPU time of the GUI thread for it, best of 7", cpuBest);
  std::printf("%-52s %8.1f ms\n", "reference: full decode and fit (the former way)", full * 1e3);
  std::printf("%-52s %8.1f  %s\n", "worst, ms (target: at most 100)", worst, worst <= 100 ? "met" : "missed");
  return 0;
}
