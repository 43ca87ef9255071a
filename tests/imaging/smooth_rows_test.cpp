#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "core/file_bytes.h"
#include "core/memory_budget.h"
#include "core/sampled_rows.h"
#include "imaging/picture_loading.h"
#include "imaging/sizing.h"
#include "imaging/smooth_scaling.h"
#include "support/temp_dir.h"

namespace lumivo {
namespace {

using Rgba = std::array<int, 4>;

// A PAM with alpha, which ImageMagick turns into the PNG kind asked for.
std::string Pam(int width, int height, const std::function<Rgba(int, int)>& at) {
  std::string bytes = "P7\nWIDTH " + std::to_string(width) + "\nHEIGHT " + std::to_string(height) +
                      "\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (const int v : at(x, y)) bytes += static_cast<char>(v);
  return bytes;
}

Rgba Rings(int x, int y, int alpha) {
  const double r = std::hypot(x - 40.0, y - 30.0);
  const int v = static_cast<int>(std::lround(127.5 + 127 * std::cos(r * r / 90.0)));
  return {v, 255 - v, (x * 3) & 255, alpha};
}

struct Case {
  const char* name;
  const char* kind;  // ImageMagick's output prefix
  std::function<Rgba(int, int)> at;
};

// The smooth stretch a reader feeds row by row equals the stretch of the
// whole picture, for every way a picture turns to 24 bits on the way.
TEST(SmoothRows, FedRowByRowEqualsTheWholeStretch) {
  const Case cases[] = {
      {"rgb", "png24", [](int x, int y) { return Rings(x, y, 255); }},
      {"palette", "png8", [](int x, int y) { return Rgba{(x / 10) * 30, (y / 10) * 40, 90, 255}; }},
      {"grey", "png:", [](int x, int y) { const int v = Rings(x, y, 255)[0]; return Rgba{v, v, v, 255}; }},
      // Transparent rows first: they wait until a row shows alpha, then
      // come out white.
      {"alpha below clear rows", "png32", [](int x, int y) { return Rings(x, y, y < 20 ? 0 : (x * 7) & 255); }},
      // Alpha 0 throughout means no alpha at all: the colours show.
      {"alpha all zero", "png32", [](int x, int y) { return Rings(x, y, 0); }},
  };
  test::TempDir folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto pam = folder.Write("in.pam", Pam(80, 61, c.at));
    const auto png = folder / "in.png";
    const std::string command = "convert '" + pam.string() + "' " + c.kind + (c.kind[3] == ':' ? "" : ":") +
                                "'" + png.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const auto bytes = ReadFileBytes(png);
    ASSERT_TRUE(bytes);

    for (const PictureSize size : {PictureSize{27, 20}, PictureSize{80, 13}, PictureSize{5, 61}}) {
      Bitmap whole, scratch;
      ASSERT_TRUE(LoadPictureFile(png, whole));
      ASSERT_TRUE(StretchWorkingPicture(whole, size, true, scratch));

      SizedRoute route({size.width, size.height, 0, false, false, true});
      Bitmap streamed;
      ASSERT_TRUE(LoadPictureBytes(*bytes, png, streamed, route));
      EXPECT_EQ(route.delivery(), Delivery::Output);
      ASSERT_EQ(streamed.format(), PixelFormat::Bgr24);
      ASSERT_EQ(streamed.width(), size.width);
      ASSERT_EQ(streamed.height(), size.height);
      for (int y = 0; y < size.height; ++y)
        ASSERT_EQ(std::memcmp(streamed.Row(y), whole.Row(y), whole.rowBytes()), 0)
            << size.width << "x" << size.height << " row " << y;
    }
  }
}

// Rows from the bottom make the same picture, within the rounding of a
// filter run the other way.
TEST(SmoothRows, RowsFromTheBottomMakeTheSamePicture) {
  const int width = 50, height = 37;
  const PictureSize output{17, 12};
  const auto value = [](int x, int y, int c) { return static_cast<std::uint8_t>((x * 9 + y * y * 3 + c * 50) & 255); };
  Bitmap results[2];
  for (const RowOrder order : {RowOrder::TopDown, RowOrder::BottomUp}) {
    SizedRoute route({output.width, output.height, 0, false, false, true});
    Bitmap& target = results[order == RowOrder::BottomUp];
    SampledRows rows(target, route, width, height, PixelFormat::Bgr24, order);
    ASSERT_EQ(route.delivery(), Delivery::Output);
    for (int i = 0; i < height; ++i) {
      const int y = order == RowOrder::BottomUp ? height - 1 - i : i;
      for (int x = 0; x < width; ++x)
        for (int c = 0; c < 3; ++c) rows.Row(y)[3 * x + c] = value(x, y, c);
      rows.Commit(y);
    }
    rows.Finish();
  }
  for (int y = 0; y < output.height; ++y)
    for (int i = 0; i < output.width * 3; ++i)
      ASSERT_NEAR(results[0].Row(y)[i], results[1].Row(y)[i], 1) << "row " << y << " byte " << i;
}

// Rows held until the alpha is decided count against the memory budget:
// a clear top that outgrows it fails the load as too large, and the same
// picture converts within a budget that holds it.
TEST(SmoothRows, HeldClearRowsCountAgainstTheBudget) {
  const int width = 400, height = 300;
  const PictureSize output{40, 30};
  for (const std::uint64_t pixels : {std::uint64_t{100} * 400, std::uint64_t{301} * 400}) {
    SCOPED_TRACE(pixels);
    MemoryBudget budget(pixels * kBudgetBytesPerPixel);
    const BudgetScope reserved(&budget);
    SizedRoute route({output.width, output.height, 0, false, false, true});
    Bitmap target;
    SampledRows rows(target, route, width, height, PixelFormat::Bgra32, RowOrder::TopDown);
    target.setTransparent(true);
    const auto feed = [&] {
      for (int y = 0; y < height; ++y) {
        std::memset(rows.Row(y), y < 200 ? 0 : 0x80, rows.rowBytes());
        rows.Commit(y);
      }
      rows.Finish();
    };
    if (pixels < std::uint64_t{200} * width) {
      EXPECT_THROW(feed(), TooLarge);
    } else {
      EXPECT_NO_THROW(feed());
      EXPECT_EQ(target.width(), output.width);
    }
  }
}

}  // namespace
}  // namespace lumivo
