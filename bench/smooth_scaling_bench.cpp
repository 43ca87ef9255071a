// Smooth against nearest-neighbour sizing of a 12-megapixel photograph on
// one core: the stretch alone on the decoded picture, and a run's whole
// entry (load, size, compress at quality 80; a smooth JPEG reduction starts
// from a DCT-scaled decode). Then vips' lanczos3 resize and ImageMagick's
// Lanczos resize of the same file to the same size, when they are installed.
//
//   lumivo_smooth_scaling_bench [CACHE=bench/cache]

#include <cstdio>
#include <cstdlib>
#include <string>

#include "batch/entry_preparation.h"
#include "bench_timing.h"
#include "imaging/picture_loading.h"
#include "imaging/sizing.h"
#include "photo_fixture.h"

using lumivo::bench::BestSeconds;

namespace {

bool OnPath(const char* tool) { return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0; }

double Command(const std::string& command) {
  return BestSeconds(3, [&] {
    if (std::system(command.c_str()) != 0) std::abort();
  });
}

}  // namespace

int main(int argc, char* argv[]) {
  lumivo::bench::PinToOneCore();  // the tools' threads too, so that all compete alike
  const std::filesystem::path cache = argc > 1 ? argv[1] : "bench/cache";
  const auto photo = lumivo::bench::CachedPhotoJpeg(cache / "photo-12mp.jpg", 4000, 3000, 1);
  constexpr int kRuns = 5;

  lumivo::Bitmap decoded;
  if (!lumivo::LoadPictureFile(photo, decoded)) std::abort();
  double load[1] = {0};
  getloadavg(load, 1);
  std::printf("one 4000 x 3000 JPEG, one core, load average %.2f\n", load[0]);
  std::printf("%-44s %10s %10s %8s\n", "", "nearest", "smooth", "ratio");

  for (const int percent : {50, 25}) {
    lumivo::Bitmap working, source;
    const auto stretch = [&](bool smooth) {
      return BestSeconds(kRuns, [&] {
        working = decoded;
        if (!lumivo::SizeWorkingPicture(working, {-1, -1, percent, false, false, smooth}, source)) std::abort();
      });
    };
    const double copy = BestSeconds(kRuns, [&] { working = decoded; });
    const double nearest = stretch(false) - copy, smooth = stretch(true) - copy;
    std::printf("stretch to %2d %% %28s %8.3f s %8.3f s %8.2f\n", percent, "", nearest, smooth, smooth / nearest);

    lumivo::PreparationWorkspace workspace;
    const auto entry = [&](bool filtered) {
      lumivo::EntrySettings settings;
      settings.size = {-1, -1, percent, false, false, filtered};
      settings.encoder.quality = 80;
      return BestSeconds(kRuns, [&] {
        if (lumivo::PrepareEntry(photo.string(), settings, workspace).outcome !=
            lumivo::PreparedEntry::Outcome::Ready)
          std::abort();
      });
    };
    const double entryNearest = entry(false), entrySmooth = entry(true);
    std::printf("run's entry to %2d %% (load, size, compress) %5s %8.3f s %8.3f s %8.2f\n", percent, "", entryNearest,
                entrySmooth, entrySmooth / entryNearest);

    const std::string size = std::to_string(4000 * percent / 100) + "x" + std::to_string(3000 * percent / 100);
    const std::string in = "'" + photo.string() + "'";
    if (OnPath("vips")) {
      const double vips = Command("VIPS_CONCURRENCY=1 vips resize " + in + " /tmp/lumivo-smooth-bench.jpg[Q=80] " +
                                  std::to_string(percent / 100.0) + " --kernel lanczos3");
      std::printf("  vips resize lanczos3, same file %13s %8.3f s   smooth / vips %.2f\n", "", vips, entrySmooth / vips);
    } else {
      std::printf("  vips: not installed (apt-get install libvips-tools)\n");
    }
    if (OnPath("convert")) {
      const double magick =
          Command("convert " + in + " -filter Lanczos -resize " + size + "! -quality 80 /tmp/lumivo-smooth-bench.jpg");
      std::printf("  ImageMagick -filter Lanczos -resize %10s %8.3f s   smooth / ImageMagick %.2f\n", "", magick,
                  entrySmooth / magick);
    }
  }
  std::remove("/tmp/lumivo-smooth-bench.jpg");
  return 0;
}
