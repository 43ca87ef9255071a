#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "imaging/picture_loading.h"
#include "imaging/sizing.h"
#include "imaging/smooth_scaling.h"
#include "support/picture_files.h"
#include "support/temp_dir.h"

namespace lumivo {
namespace {

using test::Bgr;
using test::MakeBitmap;
using test::PixelAt;

// Grey cos(pi r^2 / 2R): the local frequency climbs from 0 at the centre to
// the Nyquist limit at the side's edge, so every reduction meets detail it
// cannot hold, which a sound filter removes and dropping pixels folds back.
Bitmap ZonePlate(int width, int height) {
  const double radius = width / 2.0;
  return MakeBitmap(width, height, [&](int x, int y) {
    const double dx = x + 0.5 - width / 2.0, dy = y + 0.5 - height / 2.0;
    const int v = static_cast<int>(std::lround(127.5 + 127.0 * std::cos(M_PI * (dx * dx + dy * dy) / (2 * radius))));
    return Bgr{v, v, v};
  });
}

// A binary PPM, which ImageMagick reads exactly.
std::string Ppm(const Bitmap& picture) {
  std::string bytes = "P6\n" + std::to_string(picture.width()) + " " + std::to_string(picture.height()) + "\n255\n";
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const Bgr p = PixelAt(picture, x, y);
      bytes += {static_cast<char>(p[2]), static_cast<char>(p[1]), static_cast<char>(p[0])};
    }
  return bytes;
}

// ImageMagick's Lanczos resize of the picture to exactly width x height.
Bitmap ImageMagickLanczos(const Bitmap& picture, int width, int height) {
  test::TempDir folder;
  const auto in = folder.Write("in.ppm", Ppm(picture));
  const auto out = folder / "out.ppm";
  const std::string command = "convert '" + in.string() + "' -filter Lanczos -resize " + std::to_string(width) + "x" +
                              std::to_string(height) + "! '" + out.string() + "'";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  Bitmap result;
  EXPECT_TRUE(LoadPictureFile(out, result));
  return result;
}

double Psnr(const Bitmap& a, const Bitmap& b) {
  EXPECT_EQ(a.width(), b.width());
  EXPECT_EQ(a.height(), b.height());
  double squares = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int i = 0; i < a.width() * 3; ++i) {
      const double d = a.Row(y)[i] - b.Row(y)[i];
      squares += d * d;
    }
  const double mean = squares / (3.0 * a.width() * a.height());
  return mean == 0 ? 99.0 : 10 * std::log10(255.0 * 255.0 / mean);
}

Bitmap Sized(Bitmap picture, SizeRequest request) {
  EXPECT_TRUE(SizeWorkingPicture(picture, request));
  return picture;
}

TEST(SmoothScaling, ReducesAZonePlateAsImageMagicksLanczosDoes) {
  const Bitmap plate = ZonePlate(480, 360);
  for (const int percent : {25, 33, 50}) {
    SCOPED_TRACE(percent);
    const Bitmap smooth = Sized(plate, {-1, -1, percent, false, false, /*smooth=*/true});
    const Bitmap nearest = Sized(plate, {-1, -1, percent});
    const Bitmap reference = ImageMagickLanczos(plate, smooth.width(), smooth.height());
    const double smoothPsnr = Psnr(smooth, reference), nearestPsnr = Psnr(nearest, reference);
    EXPECT_GE(smoothPsnr, 30.0) << "nearest neighbour: " << nearestPsnr;
    EXPECT_GE(smoothPsnr, nearestPsnr + 12.0);
  }
}

TEST(SmoothScaling, KeepsEveryChannelInItsPlaceAtOddSizes) {
  // Each channel its own pattern, so that a swapped or shifted channel shows;
  // the odd sizes reach the row ends, where the wide passes hand over.
  const auto wave = [](double phase) { return static_cast<int>(std::lround(127.5 + 127 * std::sin(phase))); };
  const Bitmap picture = MakeBitmap(203, 151, [&](int x, int y) {
    return Bgr{wave(x * 0.9), wave(y * 0.7), wave((x + y) * 0.3)};
  });
  struct Case {
    int width, height;
  };
  for (const Case c : {Case{101, 75}, Case{63, 47}, Case{5, 151}, Case{203, 4}, Case{351, 262}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    Bitmap target;
    ASSERT_TRUE(target.Allocate(c.width, c.height, PixelFormat::Bgr24));
    StretchSmooth(picture, target);
    EXPECT_GE(Psnr(target, ImageMagickLanczos(picture, c.width, c.height)), 45.0);
  }
}

// ctest runs this at every level of the wide loops (LUMIVO_SIMD): one digest
// of every byte means the same pictures at each. Noise overshoots the
// filter at both ends, and the sizes reach every pass's row ends.
TEST(SmoothScaling, GivesTheSameBytesAtEveryLevelOfTheWideLoops) {
  std::uint32_t seed = 12345;
  const Bitmap noise = MakeBitmap(203, 151, [&](int, int) {
    const auto next = [&] { return static_cast<int>((seed = seed * 1664525u + 1013904223u) >> 24); };
    return Bgr{next(), next(), next()};
  });
  std::uint64_t digest = 14695981039346656037ull;
  for (const PictureSize size : {PictureSize{101, 75}, PictureSize{67, 47}, PictureSize{5, 151}, PictureSize{203, 4},
                                 PictureSize{351, 262}, PictureSize{1, 1}, PictureSize{22, 300}}) {
    Bitmap target;
    ASSERT_TRUE(target.Allocate(size.width, size.height, PixelFormat::Bgr24));
    StretchSmooth(noise, target);
    for (int y = 0; y < size.height; ++y)
      for (int i = 0; i < size.width * 3; ++i) digest = (digest ^ target.Row(y)[i]) * 1099511628211ull;
  }
  EXPECT_EQ(digest, 14510162605460765017ull);
}

TEST(SmoothScaling, EnlargesWithoutSteps) {
  // A soft diagonal edge: nearest neighbour repeats every pixel three times,
  // so neighbours jump by a whole source step.
  const Bitmap small = MakeBitmap(24, 18, [](int x, int y) {
    const int v = std::clamp(128 + 24 * (x - y - 3), 0, 255);
    return Bgr{v, 255 - v, 90};
  });
  const Bitmap smooth = Sized(small, {-1, -1, 300, false, false, true});
  const Bitmap nearest = Sized(small, {-1, -1, 300});
  ASSERT_EQ(smooth.width(), 72);
  const auto largestStep = [](const Bitmap& b) {
    int largest = 0;
    for (int y = 0; y < b.height(); ++y)
      for (int x = 1; x < b.width(); ++x) largest = std::max(largest, std::abs(PixelAt(b, x, y)[0] - PixelAt(b, x - 1, y)[0]));
    return largest;
  };
  EXPECT_LE(largestStep(smooth), 14);
  EXPECT_GE(largestStep(nearest), 24);
  EXPECT_GE(Psnr(smooth, ImageMagickLanczos(small, 72, 54)), 35.0);
}

TEST(SmoothScaling, KeepsFlatAreasExactAtEverySize) {
  struct Case {
    int width, height, targetWidth, targetHeight;
  };
  const Case cases[] = {
      {97, 61, 13, 7},  {97, 61, 1, 1},   {5, 3, 400, 2},  {1, 1, 9, 4},
      {640, 2, 3, 2},   {40, 40, 41, 39}, {7, 300, 7, 1},  {300, 7, 1000, 7},
  };
  for (const Case& c : cases) {
    const Bitmap flat = MakeBitmap(c.width, c.height, [](int, int) { return Bgr{3, 128, 252}; });
    Bitmap target;
    ASSERT_TRUE(target.Allocate(c.targetWidth, c.targetHeight, PixelFormat::Bgr24));
    StretchSmooth(flat, target);
    for (int y = 0; y < c.targetHeight; ++y)
      for (int x = 0; x < c.targetWidth; ++x)
        ASSERT_EQ(PixelAt(target, x, y), (Bgr{3, 128, 252})) << c.width << "x" << c.height << " to " << c.targetWidth
                                                              << "x" << c.targetHeight << " at " << x << "," << y;
  }
}

TEST(SmoothScaling, MixesNoHiddenColourOrPaletteIndex) {
  // Red under fully transparent pixels, beside opaque blue: the filter sees
  // the picture laid over white, as the output shows it.
  Bitmap picture;
  ASSERT_TRUE(picture.Create(8, 8, PixelFormat::Bgra32));
  picture.setTransparent(true);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      std::uint8_t* p = picture.Row(y) + 4 * x;
      const bool opaque = x < 4;
      p[0] = opaque ? 255 : 0, p[1] = 0, p[2] = opaque ? 0 : 255, p[3] = opaque ? 255 : 0;
    }
  ASSERT_TRUE(SizeWorkingPicture(picture, {3, 3, 0, false, false, true}));
  ASSERT_EQ(picture.format(), PixelFormat::Bgr24);
  // Blue mixed with white only: red never leaves green.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(PixelAt(picture, x, y)[2], PixelAt(picture, x, y)[1]) << x << "," << y;
  EXPECT_EQ(PixelAt(picture, 2, 1), (Bgr{255, 255, 255}));
}

}  // namespace
}  // namespace lumivo
