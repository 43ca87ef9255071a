/*
 * Encodes gradient pictures as JPEG with CompressOutput and passes each one to TurnJpegUpright
 * together with a small number and a byte limit. A 40 x 30 input must come back as a stream that
 * starts with SOI and a quantisation table and decodes to 30 x 40. A marker-only stream, a picture
 * of 1100 x 1000 and a limit of 100 bytes must each fail with the ErrorKind given for that case.
 */
#include <gtest/gtest.h>

#include "imaging/jpeg_output.h"
#include "imaging/thumbnail_turning.h"
#include "readers/jpeg_decoding.h"
#include "support/picture_files.h"

namespace lumivo {
namespace {

using namespace test;

// x % 256 and y % 256 keep every channel within a byte at any size, including 1100 x 1000; quality
// is fixed at 75.
std::vector<std::uint8_t> Jpeg(int width, int height) {
  Bitmap picture = MakeBitmap(width, height, [](int x, int y) { return Bgr{x % 256, y % 256, 128}; });
  JpegImage jpeg;
  EXPECT_TRUE(CompressOutput(picture, jpeg, 75).ok());
  return jpeg.stream();
}

TEST(TurnJpegUpright, TurnsIntoABareStream) {
  const Result<std::vector<std::uint8_t>> turned = TurnJpegUpright(Jpeg(40, 30), 8, 1 << 16);
  ASSERT_TRUE(turned.ok()) << turned.message();
  ASSERT_GE(turned->size(), 4u);
  // SOI, then the tables: an EXIF thumbnail carries no JFIF header.
  EXPECT_EQ((*turned)[0], 0xFF);
  EXPECT_EQ((*turned)[1], 0xD8);
  EXPECT_EQ((*turned)[2], 0xFF);
  EXPECT_EQ((*turned)[3], 0xDB);
  Bitmap picture;
  ASSERT_TRUE(DecodeJpeg(*turned, picture).ok());
  // Width and height trade places: 40 x 30 goes in and 30 x 40 comes out.
  EXPECT_EQ(picture.width(), 30);
  EXPECT_EQ(picture.height(), 40);
}

TEST(TurnJpegUpright, RefusesWhatIsNoThumbnail) {
  const std::vector<std::uint8_t> noPicture{0xFF, 0xD8, 0xFF, 0xD9};
  const std::vector<std::uint8_t> small = Jpeg(40, 30);
  struct Case {
    const char* name;
    std::vector<std::uint8_t> jpeg;
    std::size_t room;
    ErrorKind kind;
  } cases[] = {
      {"no picture in it", noPicture, 1 << 16, ErrorKind::Broken},
      {"more pixels than a thumbnail has", Jpeg(1100, 1000), 1 << 16, ErrorKind::TooLarge},
      {"no room even at a low quality", small, 100, ErrorKind::TooLarge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Result<std::vector<std::uint8_t>> turned = TurnJpegUpright(c.jpeg, 6, c.room);
    ASSERT_FALSE(turned.ok());
    EXPECT_EQ(turned.kind(), c.kind);
  }
}

}  // namespace
}  // namespace lumivo
