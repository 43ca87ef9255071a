/*
 * Loads RLA files made by the Rla builder, whose defaults give a small RGB image, and checks what
 * the reader makes of them. Rows are placed by the direction of the active window, and a 640-pixel
 * width is kept. A matte becomes a fourth, transparent channel, and linear samples are
 * gamma-lifted while others stay unchanged. Unknown colour spaces and truncated files throw
 * Failure.
 */
#include <gtest/gtest.h>

#include "readers/reader_test_support.h"
#include "readers/registered_classes.h"
#include "support/picture_files.h"
#include "support/rla_builder.h"

namespace lumivo::test {
namespace {

TEST(RlaReader, PlacesRowsByTheActiveWindow) {
  const Bitmap up = LoadBytes(Rla{}.Build());
  ASSERT_EQ(up.format(), PixelFormat::Bgr24);
  EXPECT_EQ(PixelAt(up, 1, 1), (Bgr{81, 41, 1})) << "the first stored row is the bottom one";
  // With bottomUp false the same stored row lands at y 0.
  const Bitmap down = LoadBytes(Rla{.bottomUp = false}.Build());
  EXPECT_EQ(PixelAt(down, 1, 0), (Bgr{81, 41, 1}));
  const Bitmap wide = LoadBytes(Rla{.width = 640, .height = 1}.Build());
  EXPECT_EQ(wide.width(), 640);
}

TEST(RlaReader, MatteAndGamma) {
  const Bitmap matte = LoadBytes(Rla{.matte = true}.Build());
  ASSERT_EQ(matte.format(), PixelFormat::Bgra32);
  EXPECT_EQ(matte.Row(1)[3], 120) << "the matte is the fourth byte";
  EXPECT_TRUE(matte.transparent());

  // Samples made for a 2.2 display, or for an unknown one, show unchanged;
  // linear ones are lifted.
  EXPECT_EQ(PixelAt(LoadBytes(Rla{.gamma = "no number"}.Build()), 1, 1), (Bgr{81, 41, 1}));
  EXPECT_EQ(PixelAt(LoadBytes(Rla{.gamma = "1.0"}.Build()), 1, 1)[0], 151) << "81 linear is 151 on the display";
}

TEST(RlaReader, RefusesOtherSpacesAndShortFiles) {
  Bitmap picture;
  EXPECT_THROW(kRLAGraphic.load(Rla{.space = "xyz"}.Build(), picture), Failure);
  Bytes shortFile = Rla{}.Build();
  // Dropping three bytes cuts the last stored row short.
  shortFile.resize(shortFile.size() - 3);
  EXPECT_THROW(kRLAGraphic.load(shortFile, picture), Failure);
}

}  // namespace
}  // namespace lumivo::test
