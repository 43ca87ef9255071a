/*
 * Checks the JPEG writer from a Bitmap to a file on disk. Most tests compress with CompressOutput
 * into a JpegImage, then read the stream back with DecodeJpeg or the external djpeg tool to check
 * size, colour order and the start marker. JpegRowEncoder is driven directly through Start, one
 * Write per row and Finish, and its finished stream must equal CompressOutput's at the same
 * quality. Failures are checked by ErrorKind: TooLarge for an over-wide picture, Broken for
 * missing rows and Io for an unwritable path.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "core/builtin_pictures.h"
#include "readers/jpeg_decoding.h"
#include "imaging/jpeg_output.h"
#include "support/picture_files.h"
#include "support/temp_dir.h"

namespace lumivo {
namespace {

using test::MakeBitmap;
using test::Bgr;

// A failed decode counts as a test failure, but the bitmap is still returned so the caller can go
// on checking.
Bitmap Decode(const JpegImage& jpeg) {
  Bitmap decoded;
  EXPECT_TRUE(DecodeJpeg(jpeg.stream(), decoded));
  return decoded;
}

TEST(CompressOutput, CompressesAtQualityZeroAndHundred) {
  const Bitmap picture = TestPictureBitmap();
  // sizes[0] takes the quality-0 stream length and sizes[1] the quality-100 one, in loop order.
  std::size_t sizes[2] = {};
  int i = 0;
  for (int quality : {0, 100}) {
    Bitmap working = picture;
    JpegImage jpeg;
    ASSERT_TRUE(CompressOutput(working, jpeg, quality)) << quality;
    EXPECT_EQ(jpeg.width(), 123);
    EXPECT_EQ(jpeg.height(), 105);
    ASSERT_GE(jpeg.stream().size(), 2u);
    // 0xFF 0xD8 is the JPEG start-of-image marker, so the stream begins the way a JPEG file must.
    EXPECT_EQ(jpeg.stream()[0], 0xFF);
    EXPECT_EQ(jpeg.stream()[1], 0xD8);
    const Bitmap decoded = Decode(jpeg);
    EXPECT_EQ(decoded.width(), 123);
    sizes[i++] = jpeg.stream().size();
  }
  // A higher quality must cost bytes, so the quality-0 stream has to be strictly shorter.
  EXPECT_LT(sizes[0], sizes[1]);
}

TEST(CompressOutput, KeepsTheChannelsInTheirRoles) {
  // Bgr lists blue first, so {255,0,0} is pure blue; swapped channels would come back red.
  Bitmap blue = MakeBitmap(16, 16, [](int, int) { return Bgr{255, 0, 0}; });
  JpegImage jpeg;
  ASSERT_TRUE(CompressOutput(blue, jpeg, 100));
  const Bitmap decoded = Decode(jpeg);
  // Pixel (8,8) at three bytes per pixel; byte 0 is blue and byte 2 red.
  const std::uint8_t* p = decoded.Row(8) + 3 * 8;
  EXPECT_GE(p[0], 250);
  EXPECT_LE(p[2], 5);
}

TEST(CompressOutput, WritesPicturesOneRowHighAtTheirOwnSize) {
  // Nothing white is added below the row to bleed into it through chroma.
  for (const int width : {1, 7, 32}) {
    Bitmap row = MakeBitmap(width, 1, [](int, int) { return Bgr{40, 90, 200}; });
    JpegImage jpeg;
    ASSERT_TRUE(CompressOutput(row, jpeg, 95)) << width;
    EXPECT_EQ(jpeg.width(), width);
    EXPECT_EQ(jpeg.height(), 1);
    const Bitmap decoded = Decode(jpeg);
    ASSERT_EQ(decoded.height(), 1);
    ASSERT_EQ(decoded.width(), width);
    // A tolerance of 4 absorbs lossy rounding at quality 95.
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < 3; ++c) EXPECT_NEAR(test::PixelAt(decoded, x, 0)[c], (Bgr{40, 90, 200})[c], 4) << width;
  }
}

TEST(CompressOutput, AnEmptyPictureCompressesToNothingAndHugeOnesFail) {
  Bitmap empty;
  JpegImage jpeg;
  ASSERT_TRUE(CompressOutput(empty, jpeg, 50));
  EXPECT_TRUE(jpeg.empty());
  Bitmap wide;
  // libjpeg's largest dimension is 65500, so 65501 columns is one too many.
  ASSERT_TRUE(wide.Create(65501, 2, PixelFormat::Bgr24));
  const Status refused = CompressOutput(wide, jpeg, 50);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.kind(), ErrorKind::TooLarge);
}

// Rows fed one at a time: too few is an error, never a stream that looks
// complete; more after a failure change nothing; the encoder starts afresh.
TEST(JpegRowEncoder, RefusesMissingRowsAndStartsAfresh) {
  const Bitmap picture = MakeBitmap(20, 17, [](int x, int y) { return Bgr{x * 12, y * 15, 128}; });
  JpegRowEncoder encoder;
  ASSERT_TRUE(encoder.Start(20, 17, 75));
  // Only 16 of the 17 announced rows are written, so Finish must report Broken.
  for (int y = 0; y < 16; ++y) encoder.Write(picture.Row(y));
  const auto cut = encoder.Finish();
  ASSERT_FALSE(cut);
  EXPECT_EQ(cut.kind(), ErrorKind::Broken);

  // Start after a failed Finish must begin from scratch, which the byte-for-byte comparison with
  // CompressOutput shows.
  ASSERT_TRUE(encoder.Start(20, 17, 75));
  for (int y = 0; y < 17; ++y) encoder.Write(picture.Row(y));
  const auto whole = encoder.Finish();
  ASSERT_TRUE(whole);
  Bitmap copy = picture;
  JpegImage jpeg;
  ASSERT_TRUE(CompressOutput(copy, jpeg, 75));
  EXPECT_TRUE(*whole == jpeg.stream());

  const Status wide = encoder.Start(65501, 2, 75);
  ASSERT_FALSE(wide);
  EXPECT_EQ(wide.kind(), ErrorKind::TooLarge);
  // After a refused Start, there is nothing to finish, so Finish also fails.
  EXPECT_FALSE(encoder.Finish());
}

TEST(CompressOutput, ConvertsOtherFormatsFirst) {
  Bitmap logo = ProgramLogoBitmap();  // 32-bit with alpha: the corners turn white
  JpegImage jpeg;
  ASSERT_TRUE(CompressOutput(logo, jpeg, 100));
  const Bitmap decoded = Decode(jpeg);
  EXPECT_GE(decoded.Row(0)[0], 245);
}

TEST(SaveJpeg, WritesAFileThatDjpegDecodesAtTheSize) {
  test::TempDir dir;
  Bitmap picture = MakeBitmap(77, 31, [](int x, int y) { return Bgr{x * 3, y * 8, 128}; });
  JpegImage jpeg;
  ASSERT_TRUE(CompressOutput(picture, jpeg, 80));
  const auto file = dir / "out.jpg";
  ASSERT_TRUE(SaveJpeg(jpeg, file));
  EXPECT_EQ(test::ReadFile(file), jpeg.stream());

  // djpeg -pnm writes a PPM whose text header "P6 width height" fits in the first 32 bytes. stderr
  // is dropped so that only this header gets parsed.
  const std::string command = "djpeg -pnm '" + file.string() + "' 2>/dev/null | head -c 32";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char header[64] = {};
  const std::size_t read = fread(header, 1, sizeof header - 1, pipe);
  pclose(pipe);
  std::istringstream in(std::string(header, read));
  std::string magic;
  int width = 0, height = 0;
  in >> magic >> width >> height;
  EXPECT_EQ(magic, "P6");
  EXPECT_EQ(width, 77);
  EXPECT_EQ(height, 31);

  // The parent directory does not exist, which must give an Io error with a German message naming
  // the path.
  const Status missing = SaveJpeg(jpeg, dir / "missing" / "out.jpg");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.kind(), ErrorKind::Io);
  EXPECT_EQ(missing.message(), "Die Datei '" + (dir / "missing" / "out.jpg").string() +
                                   "' kann nicht geschrieben werden: ein Teil des Pfades ist nicht vorhanden.");
}

}  // namespace
}  // namespace lumivo
