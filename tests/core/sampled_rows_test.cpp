/*
 * Feeds a 9 x 7 BGR picture row by row into SampledRows, whose route always asks for a 4 x 3
 * nearest-neighbour output, and checks the bitmap left behind. Top-down and bottom-up hand-overs
 * must keep exactly the pixels that NearestSampleTable picks per column and per row. A scattered
 * hand-over must keep the whole 9 x 7 picture instead.
 */
#include "core/sampled_rows.h"

#include <gtest/gtest.h>

#include "core/nearest_sampling.h"

namespace lumivo {
namespace {

constexpr int kWidth = 9, kHeight = 7;

// Each byte comes from its position. For example, (8, 6, 2) gives 240 + 24 + 2 = 266, which the
// cast wraps to 10, so the checks compare against Value itself.
std::uint8_t Value(int x, int y, int channel) { return static_cast<std::uint8_t>(y * 40 + x * 3 + channel); }

// A nearest-neighbour output of one size, into the bitmap.
class NearestTo final : public OutputRoute {
 public:
  explicit NearestTo(PictureSize output) : output_(output) {}
  // Plan names the fixed output size and the Nearest reduction for any source size. The other
  // members hand out no sink.
  RowsPlan Plan(PictureSize) const override { return {output_, Reduction::Nearest}; }
  RowSink* Stream(PictureSize) override { return nullptr; }
  std::unique_ptr<RowSink> SmoothInto(PictureSize, PictureSize, Bitmap&, bool) const override { return nullptr; }
  std::unique_ptr<RowSink> SmoothOnto(PictureSize, PictureSize, PictureSize, RowSink&) const override {
    return nullptr;
  }

 private:
  PictureSize output_;
};

// Hands a 9 x 7 picture over in `order` while the route asks for `output`.
Bitmap Handed(RowOrder order, PictureSize output) {
  NearestTo route(output);
  Bitmap target;
  SampledRows rows(target, route, kWidth, kHeight, PixelFormat::Bgr24, order);
  for (int i = 0; i < kHeight; ++i) {
    // BottomUp hands row 6 first and row 0 last. Only BottomUp reverses y, so Scattered rows
    // arrive top-down here.
    const int y = order == RowOrder::BottomUp ? kHeight - 1 - i : i;
    std::uint8_t* row = rows.Row(y);
    for (int x = 0; x < kWidth; ++x)
      for (int c = 0; c < 3; ++c) row[3 * x + c] = Value(x, y, c);
    rows.Commit(y);
  }
  rows.Finish();
  return target;
}

TEST(SampledRows, EveryOrderKeepsThePixelsTheOutputPicks) {
  const PictureSize output{4, 3};
  // With a channel count of 1 the tables hold plain indices, so columns[x] and picked[y] are pixel
  // coordinates that Value can take directly.
  const auto columns = NearestSampleTable(output.width, kWidth, 1);
  const auto picked = NearestSampleTable(output.height, kHeight, 1);
  for (const RowOrder order : {RowOrder::TopDown, RowOrder::BottomUp}) {
    const Bitmap sampled = Handed(order, output);
    ASSERT_EQ(sampled.width(), output.width);
    ASSERT_EQ(sampled.height(), output.height);
    // Only the green byte (channel 1) of each output pixel is compared with its picked source
    // pixel.
    for (int y = 0; y < output.height; ++y)
      for (int x = 0; x < output.width; ++x)
        EXPECT_EQ(sampled.Row(y)[3 * x + 1], Value(static_cast<int>(columns[x]), static_cast<int>(picked[y]), 1))
            << "order " << static_cast<int>(order) << " at " << x << "," << y;
  }
}

TEST(SampledRows, RowsInAnyOrderKeepTheWholePicture) {
  // Under Scattered the requested 4 x 3 output is not applied: the bitmap keeps the source's full
  // 9 x 7.
  const Bitmap whole = Handed(RowOrder::Scattered, {4, 3});
  EXPECT_EQ(whole.width(), kWidth);
  EXPECT_EQ(whole.height(), kHeight);
  // The last pixel's third byte, red in BGR, must still hold its source value.
  EXPECT_EQ(whole.Row(6)[3 * 8 + 2], Value(8, 6, 2));
}

}  // namespace
}  // namespace lumivo
