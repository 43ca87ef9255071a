/*
 * Checks where a watermark is placed, how it is stretched, how it is blended into the working
 * picture and how the watermark picture is chosen and restored. PlaceWatermark's anchor arithmetic
 * and BoxAverageStretch's averaging are pinned with worked numbers. ApplyPictureWatermark is
 * checked through the box of pixels it changes, compared against a copy taken before the call. The
 * WatermarkPicture tests cover the fallback to the 64 x 64 program logo when a stored or chosen
 * file does not load.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/builtin_pictures.h"
#include "imaging/halftone_stretch.h"
#include "imaging/picture_loading.h"
#include "imaging/watermark.h"
#include "imaging/watermark_picture.h"
#include "pixel_test_helpers.h"
#include "resources/texts.h"
#include "support/picture_files.h"
#include "support/temp_dir.h"

namespace lumivo {
namespace {

using test::Bgr;
using test::Box;
using test::ChangedBox;
using test::Filled;
using test::PixelAt;

// A picture whose every pixel tells where it is.
Bitmap Numbered(int width, int height) {
  // The first two channels hold x and y modulo 256, so in pictures under 256 pixels on a side each
  // pixel shows which source position it came from.
  return test::MakeBitmap(width, height, [](int x, int y) { return std::array<int, 3>{x & 0xFF, y & 0xFF, 7}; });
}

// Right and bottom anchors subtract the mark and the margin from the picture's size: 800 - 100 -
// 20 = 680 and 600 - 50 - 20 = 530. The centre anchor adds the margins to the halved difference:
// (800 - 100) / 2 + 20 = 370. Unknown anchors such as 7 or -1 fall back to top-left.
TEST(PlaceWatermark, AnchorsAndMargins) {
  struct Case {
    // position is the anchor, mx and my the margins, W x H the picture and w x h the watermark.
    int position, mx, my, W, H, w, h;
    PixelPoint expected;
  };
  const Case cases[] = {
      {kTopLeft, 20, 20, 800, 600, 100, 50, {20, 20}},
      {kBottomLeft, 20, 20, 800, 600, 100, 50, {20, 530}},
      {kTopRight, 20, 20, 800, 600, 100, 50, {680, 20}},
      {kBottomRight, 20, 20, 800, 600, 100, 50, {680, 530}},
      {kCentre, 20, 20, 800, 600, 100, 50, {370, 295}},
      {kCentre, 0, 0, 801, 600, 100, 50, {350, 275}},
      {kCentre, 0, 0, 1, 1, 3, 3, {-1, -1}},  // div cuts toward zero: 0 - 1
      {7, 20, 30, 800, 600, 100, 50, {20, 30}},
      {-1, -20, -20, 800, 600, 100, 50, {-20, -20}},
      {kBottomRight, -225, -225, 800, 600, 100, 50, {925, 775}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PlaceWatermark(c.position, c.mx, c.my, c.W, c.H, c.w, c.h), c.expected) << "position " << c.position;
}

// Margins of 20 put the 100 x 50 mark at 680..779 by 530..579, inclusive. With transparency off,
// the 25 % has no effect.
TEST(PictureWatermark, BottomRightCoversTheDocumentedPixels) {
  Bitmap working = Filled(800, 600, 255);
  const Bitmap before = working;
  ASSERT_TRUE(ApplyPictureWatermark(working, Filled(100, 50, 0), kBottomRight, 1, 25, false, 20, 20));
  EXPECT_EQ(ChangedBox(before, working), (Box{680, 530, 779, 579}));
}

// At (-20, -20) only the mark's columns 20..99 and rows 20..49 fall inside, so picture pixel (0,
// 0) shows mark pixel (20, 20).
TEST(PictureWatermark, NegativeMarginsCutOffTheFirstRowsAndColumns) {
  Bitmap working = Filled(200, 100, 255);
  const Bitmap before = working;
  const Bitmap mark = Numbered(100, 50);
  ASSERT_TRUE(ApplyPictureWatermark(working, mark, kTopLeft, 1, 0, false, -20, -20));
  EXPECT_EQ(ChangedBox(before, working), (Box{0, 0, 79, 29}));
  EXPECT_EQ(PixelAt(working, 0, 0), PixelAt(mark, 20, 20));
  EXPECT_EQ(PixelAt(working, 79, 29), PixelAt(mark, 99, 49));
}

// With transparency on, the percentage is the picture's share. The two halves of 255 come out as
// 127 and 128, so a blend is not symmetric in mark and picture.
TEST(PictureWatermark, Transparency) {
  struct Case {
    bool on;
    int percent;
    int markByte, pictureByte, expected;
  };
  const Case cases[] = {
      {false, 50, 255, 0, 255},  {false, 50, 0, 255, 0},  // off: the watermark replaces
      {true, 0, 255, 0, 255},    {true, 0, 0, 255, 0},
      {true, 50, 255, 0, 127},   {true, 50, 0, 255, 128},
      {true, 100, 255, 0, 0},    {true, 100, 0, 255, 255},  // 100 %: the picture is unchanged
  };
  for (const Case& c : cases) {
    Bitmap working = Filled(4, 4, static_cast<std::uint8_t>(c.pictureByte));
    const Bitmap mark = Filled(2, 2, static_cast<std::uint8_t>(c.markByte));
    ASSERT_TRUE(ApplyPictureWatermark(working, mark, kTopLeft, 1, c.percent, c.on, 1, 1));
    const int e = c.expected;
    EXPECT_EQ(PixelAt(working, 2, 2), (Bgr{e, e, e})) << "on " << c.on << ", " << c.percent << " %, "
                                                      << c.markByte << " over " << c.pictureByte;
    // The 2 x 2 mark at margin 1 covers (1, 1) to (2, 2), so (3, 3) must keep the picture's value.
    EXPECT_EQ(PixelAt(working, 3, 3), (Bgr{c.pictureByte, c.pictureByte, c.pictureByte}));
  }
}

// The stamped pixels must equal the logo's own 24-bit conversion, not a mix with the black picture
// beneath. At (20, 10) the 64 x 64 logo ends at (83, 73), so (84, 74) stays black.
TEST(PictureWatermark, OpaqueLogoIsLaidOverWhiteAtNaturalSize) {
  Bitmap working = Filled(100, 100, 0);
  const Bitmap logo = ProgramLogoBitmap();
  Bitmap overWhite = logo;
  ASSERT_TRUE(overWhite.ConvertToBgr24());
  ASSERT_TRUE(ApplyPictureWatermark(working, logo, kTopLeft, 1, 25, false, 20, 10));
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) ASSERT_EQ(PixelAt(working, x + 20, y + 10), PixelAt(overWhite, x, y)) << x << "," << y;
  EXPECT_EQ(PixelAt(working, 84, 74), (Bgr{0, 0, 0}));
}

// Indices 0 to 6 run from one eighth to eight times, doubling each step, with 1 at index 3. Only
// the magnitude is checked for -1. Indices 7 and -2 give 1.
TEST(PictureWatermark, ScaleChoices) {
  const double expected[] = {0.125, 0.25, 0.5, 1, 2, 4, 8};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(WatermarkScaleFactor(i), expected[i]) << i;
  EXPECT_EQ(std::fabs(WatermarkScaleFactor(-1)), 8);
  EXPECT_EQ(WatermarkScaleFactor(7), 1);
  EXPECT_EQ(WatermarkScaleFactor(-2), 1);
  EXPECT_EQ(kWatermarkScaleChoices[6].text, "8 - fache Größe");
  EXPECT_EQ(kWatermarkScaleChoices[kDefaultWatermarkScaleIndex].text, "normale Größe");
}

TEST(PictureWatermark, ScaledSizesRoundTiesToEven) {
  struct Case {
    int w, h;
    double factor;
    PixelSize expected;
  };
  const Case cases[] = {
      {64, 64, 0.5, {32, 32}},  // the logo at one half
      {10, 14, 0.25, {2, 4}},   // 2.5 -> 2, 3.5 -> 4
      {5, 3, -8, {40, 24}},     // the magnitude counts
      {3, 3, 0.125, {0, 0}},
      {20, 4, 0.125, {2, 0}},   // 0.5 -> 0
  };
  for (const Case& c : cases) {
    const Result<PixelSize> size = ScaledWatermarkSize(c.w, c.h, c.factor);
    ASSERT_TRUE(size);
    EXPECT_EQ(*size, c.expected) << c.w << " x " << c.h << " at " << c.factor;
  }
  EXPECT_FALSE(ScaledWatermarkSize(1 << 26, 2, 8));
  EXPECT_FALSE(ScaledWatermarkSize(10, 10, std::numeric_limits<double>::quiet_NaN()));
}

// Index 2 halves the 64 x 64 logo to 32 x 32. Each output channel is the rounded mean of a 2 x 2
// block, with halves going up: a block summing to 510 gives (510 + 2) / 4 = 128.
TEST(PictureWatermark, LogoAtOneHalfIsBoxAveraged) {
  Bitmap working = Filled(100, 100, 0);
  const Bitmap before = working;
  Bitmap overWhite = ProgramLogoBitmap();
  ASSERT_TRUE(overWhite.ConvertToBgr24());
  ASSERT_TRUE(ApplyPictureWatermark(working, ProgramLogoBitmap(), kTopLeft, WatermarkScaleFactor(2), 0, false, 0, 0));
  const auto box = ChangedBox(before, working);
  ASSERT_TRUE(box);
  EXPECT_LE(box->right, 31);
  EXPECT_LE(box->bottom, 31);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      for (int c = 0; c < 3; ++c) {
        const int sum = PixelAt(overWhite, 2 * x, 2 * y)[c] + PixelAt(overWhite, 2 * x + 1, 2 * y)[c] +
                        PixelAt(overWhite, 2 * x, 2 * y + 1)[c] + PixelAt(overWhite, 2 * x + 1, 2 * y + 1)[c];
        ASSERT_EQ(PixelAt(working, x, y)[c], (sum + 2) / 4) << x << "," << y;
      }
}

// Three pixels shrunk to two give each output 1.5 source pixels: (0 + 45) / 1.5 = 30 and (45 +
// 180) / 1.5 = 150. Stretching to 9 x 2 repeats each source pixel three times on both rows.
TEST(BoxAverageStretch, AveragesByCoveredArea) {
  const Bitmap row = test::MakeBitmap(3, 1, [](int x, int) { return std::array<int, 3>{90 * x, 0, 255}; });
  Bitmap out;
  ASSERT_TRUE(StretchBoxAverage(row, 2, 1, out));
  EXPECT_EQ(PixelAt(out, 0, 0), (Bgr{30, 0, 255}));   // 0 and half of 90, over 1.5
  EXPECT_EQ(PixelAt(out, 1, 0), (Bgr{150, 0, 255}));  // half of 90 and 180, over 1.5
  ASSERT_TRUE(StretchBoxAverage(row, 9, 2, out));
  for (int x = 0; x < 9; ++x) EXPECT_EQ(PixelAt(out, x, 1), PixelAt(row, x / 3, 0)) << x;
}

// For 104 x 56 the window is 69 x 28 at (34, 28), one column short of the right edge. Stretching
// only that window must give exactly the same pixels as cutting it from the whole stretch.
TEST(BoxAverageStretch, AWindowIsThatPartOfTheWholeStretch) {
  const Bitmap source = Numbered(13, 7);
  for (const PixelSize target : {PixelSize{104, 56}, PixelSize{5, 3}, PixelSize{20, 9}}) {
    Bitmap whole, part;
    ASSERT_TRUE(StretchBoxAverage(source, target.width, target.height, whole));
    const PixelRect window{target.width / 3, target.height / 2, target.width - target.width / 3 - 1,
                           target.height - target.height / 2};
    ASSERT_TRUE(StretchBoxAverage(source, target.width, target.height, window, part));
    for (int y = 0; y < window.height; ++y)
      for (int x = 0; x < window.width; ++x)
        ASSERT_EQ(PixelAt(part, x, y), PixelAt(whole, x + window.x, y + window.y));
  }
  Bitmap out;
  // The window spans columns 5 to 10, one past the 10-pixel-wide target, so it is refused.
  EXPECT_FALSE(StretchBoxAverage(source, 10, 10, PixelRect{5, 5, 6, 1}, out));
}

// Each of these cases must succeed while changing no pixel. A 225 margin starts the mark past a
// 100-pixel-wide picture. At bottom-right, a -225 margin puts it at 100 - 10 + 225 = 315. At -60 a
// 50-pixel mark ends at -10. A scale of 0.125 rounds 3 pixels to 0.
TEST(PictureWatermark, OutsideOrVanishingWatermarksChangeNothing) {
  struct Case {
    const char* what;
    int position, mx, my;
    double factor;
    int markSize;
  };
  const Case cases[] = {
      {"beyond the right edge", kTopLeft, 225, 0, 1, 10},
      {"beyond the bottom-right corner", kBottomRight, -225, -225, 1, 10},
      {"above and left", kTopLeft, -60, -60, 1, 50},
      {"scaled to nothing", kTopLeft, 0, 0, 0.125, 3},
  };
  for (const Case& c : cases) {
    Bitmap working = Numbered(100, 80);
    const Bitmap before = working;
    EXPECT_TRUE(ApplyPictureWatermark(working, Filled(c.markSize, c.markSize, 0), c.position, c.factor, 0, false,
                                      c.mx, c.my))
        << c.what;
    EXPECT_FALSE(ChangedBox(before, working)) << c.what;
  }
}

TEST(PictureWatermark, LargerThanThePictureIsClipped) {
  for (const int position : {kTopLeft, kBottomLeft, kTopRight, kBottomRight, kCentre}) {
    Bitmap working = Filled(10, 6, 255);
    // Factor 8 makes the mark 512 x 512, larger than the picture at every anchor, so both corners
    // turn black.
    ASSERT_TRUE(ApplyPictureWatermark(working, Filled(64, 64, 0), position, 8, 0, false, 0, 0));
    EXPECT_EQ(PixelAt(working, 0, 0), (Bgr{0, 0, 0})) << position;
    EXPECT_EQ(PixelAt(working, 9, 5), (Bgr{0, 0, 0})) << position;

    Bitmap tiny = Filled(1, 1, 255);
    // A 1 x 1 picture under the whole logo must still succeed at every anchor.
    ASSERT_TRUE(ApplyPictureWatermark(tiny, ProgramLogoBitmap(), position, 1, 50, true, 0, 0));
  }
}

// An empty Bitmap is an error that carries its text and leaves the picture untouched.
TEST(PictureWatermark, WithoutAPictureIsAnErrorAndChangesNothing) {
  Bitmap working = Numbered(10, 10);
  const Bitmap before = working;
  const Status status = ApplyPictureWatermark(working, Bitmap(), kTopLeft, 1, 0, false, 0, 0);
  ASSERT_FALSE(status);
  EXPECT_EQ(status.message(), texts::kWatermarkPictureMissing);
  EXPECT_FALSE(ChangedBox(before, working));
}

// A 6 x 6 mark hanging over each corner changes only the part inside the picture. At (7, -3) that
// is columns 7..9 and rows 0..2.
TEST(BlendWatermark, ClippedOnAllFourSides) {
  const Bitmap mark = Filled(6, 6, 0);
  for (const PixelPoint at : {PixelPoint{-3, -3}, PixelPoint{7, -3}, PixelPoint{-3, 7}, PixelPoint{7, 7}}) {
    Bitmap working = Filled(10, 10, 255);
    const Bitmap before = working;
    ASSERT_TRUE(BlendWatermark(mark, working, at.x, at.y, 0));
    const int left = std::max(at.x, 0), top = std::max(at.y, 0);
    EXPECT_EQ(ChangedBox(before, working), (Box{left, top, std::min(at.x + 5, 9), std::min(at.y + 5, 9)}));
  }
}

// An empty path, a file that is not a picture and a missing file each restore the 64 x 64 logo
// with no file. A failure is recorded, and stamping refused with a message naming the stored path,
// only when a path was stored.
TEST(WatermarkPicture, RestoreGivesTheLogoWhenThereIsNoUsableFile) {
  const test::TempDir dir;
  const auto notAPicture = dir.Write("kein_bild.png", std::string_view("das ist kein Bild"));
  for (const std::filesystem::path& stored : {std::filesystem::path(), notAPicture, dir / "fehlt.bmp"}) {
    const WatermarkPicture restored = RestoreWatermarkPicture(stored);
    EXPECT_TRUE(restored.file.empty()) << stored;
    EXPECT_EQ(restored.picture.width(), 64);
    EXPECT_EQ(restored.picture.height(), 64);
    // The logo is shown in place of a file that does not load, but never stamped.
    const auto stamped = StampedWatermarkPicture(restored);
    EXPECT_EQ(stamped.ok(), stored.empty()) << stored;
    EXPECT_EQ(restored.failure.has_value(), !stored.empty());
    if (!stamped) {
      EXPECT_TRUE(stamped.message().starts_with("Das Wasserzeichenbild '" + stored.string() +
                                                "' kann nicht geladen werden: Die Datei '"))
          << stamped.message();
    }
  }
}

// A file that fails to load leaves the current logo and its empty path in place. The message says
// the former picture is kept.
TEST(WatermarkPicture, AFailedChoiceKeepsTheFormerPicture) {
  const test::TempDir dir;
  const auto notAPicture = dir.Write("kein_bild.bmp", std::string_view("BM das ist kein Bild"));
  WatermarkPicture current = LogoWatermarkPicture();
  const Status status = ChooseWatermarkPicture(notAPicture, current);
  ASSERT_FALSE(status);
  EXPECT_NE(status.message().find("Das bisherige Wasserzeichen-Bild bleibt erhalten."), std::string::npos);
  EXPECT_TRUE(current.file.empty());
  EXPECT_EQ(current.picture.width(), 64);
}

// A loaded choice keeps its path, so restoring from that path brings back the same 5-pixel-wide
// picture.
TEST(WatermarkPicture, AChosenPictureFileLoads) {
  const test::TempDir dir;
  const Bitmap source = Numbered(5, 3);
  const auto file = dir.Write("zeichen.bmp", test::MakeBmp(source));

  WatermarkPicture current = LogoWatermarkPicture();
  ASSERT_TRUE(ChooseWatermarkPicture(file, current));
  EXPECT_EQ(current.file, file);
  ASSERT_TRUE(current.picture.ConvertToBgr24());
  ASSERT_EQ(current.picture.width(), 5);
  EXPECT_EQ(PixelAt(current.picture, 4, 2), PixelAt(source, 4, 2));

  const WatermarkPicture restored = RestoreWatermarkPicture(file);
  EXPECT_EQ(restored.file, file);
  EXPECT_EQ(restored.picture.width(), 5);
}

}  // namespace
}  // namespace lumivo
