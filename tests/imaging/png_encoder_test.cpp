// The PNG encoder's files as netpbm's pngtopam decodes them and exiftool
// reads them.
#include <gtest/gtest.h>

#include <string>

#include "encoder_check.h"
#include "imaging/png_encoder.h"
#include "readers/png_metadata.h"
#include "support/temp_dir.h"
#include "support/tool_output.h"

namespace lumivo {
namespace {

using test::Fixture;
using test::PictureCase;

const PictureCase kPictures[] = {
    {"photo", Fixture::Photo, 64, 48},
    {"alpha", Fixture::Alpha, 64, 48},
    {"grey", Fixture::Grey, 64, 48},
    {"single_pixel", Fixture::Photo, 1, 1},
    {"single_alpha_pixel", Fixture::Alpha, 1, 1},
    {"one_row", Fixture::Photo, 97, 1},
    {"widest_strip", Fixture::Photo, 65500, 2},
    {"widest_alpha_strip", Fixture::Alpha, 65500, 1},
};

EncoderSettings PngSettings(int effort = kDefaultEffort, bool lossless = false) {
  return {.format = OutputFormat::Png, .quality = 80, .lossless = lossless, .effort = effort};
}

// IHDR's colour type: 2 RGB, 6 RGB with alpha.
int ColourType(const EncodedPicture& output) { return output.stream().size() > 25 ? output.stream()[25] : -1; }

Result<Bitmap> Decoded(const EncodedPicture& output, const test::TempDir& folder) {
  return test::DecodedBy(output, folder / "out.png", "pngtopam -alphapam IN > OUT");
}

class PngEncoding : public ::testing::TestWithParam<std::tuple<PictureCase, bool>> {
 protected:
  void SetUp() override {
    if (!test::HaveTool("pngtopam")) GTEST_SKIP() << "pngtopam (netpbm) is needed";
  }
  test::TempDir folder_;
};

// Lossy or not, a PNG holds the rows exactly; alpha only where they had it.
TEST_P(PngEncoding, DecodesToTheRowsItWasGiven) {
  const auto& [picture, lossless] = GetParam();
  const Bitmap source = test::MakeFixture(picture.kind, picture.width, picture.height);
  const Result<EncodedPicture> output = test::EncodeWith(PngSettings(kDefaultEffort, lossless), source);
  ASSERT_TRUE(output) << output.message();
  EXPECT_EQ(output->width(), picture.width);
  EXPECT_EQ(output->height(), picture.height);
  EXPECT_EQ(ColourType(*output), picture.kind == Fixture::Alpha ? 6 : 2);
  const Result<Bitmap> decoded = Decoded(*output, folder_);
  ASSERT_TRUE(decoded) << decoded.message();
  EXPECT_TRUE(test::SamePixels(source, *decoded));
}

INSTANTIATE_TEST_SUITE_P(Pictures, PngEncoding, ::testing::Combine(::testing::ValuesIn(kPictures), ::testing::Bool()),
                         test::PictureCaseName);

TEST(PngEncoder, EveryEffortIsExactAndMoreEffortIsNotLarger) {
  if (!test::HaveTool("pngtopam")) GTEST_SKIP() << "pngtopam (netpbm) is needed";
  const test::TempDir folder;
  const Bitmap source = test::MakeFixture(Fixture::Alpha, 80, 60);
  std::size_t stored = 0, smallest = 0;
  for (const int effort : {0, 1, 6, 9}) {
    const Result<EncodedPicture> output = test::EncodeWith(PngSettings(effort), source);
    ASSERT_TRUE(output) << effort << ": " << output.message();
    const Result<Bitmap> decoded = Decoded(*output, folder);
    ASSERT_TRUE(decoded) << decoded.message();
    EXPECT_TRUE(test::SamePixels(source, *decoded)) << "effort " << effort;
    (effort == 0 ? stored : smallest) = output->stream().size();
  }
  // Level 0 stores the rows: no smaller than the pixels themselves.
  EXPECT_GE(stored, 80u * 60 * 4);
  EXPECT_LT(smallest, stored / 2);
}

TEST(PngEncoder, ARunShortOfRowsLeavesNoOutput) {
  EncodedPicture output;
  PngEncoder encoder(PngSettings(), output);
  const Bitmap source = test::MakeFixture(Fixture::Photo, 8, 4);
  ASSERT_TRUE(encoder.Start({8, 4}, PixelFormat::Bgr24));
  encoder.Take(source.Row(0));
  encoder.Take(source.Row(1));
  const Status finished = encoder.Finish();
  EXPECT_FALSE(finished);
  EXPECT_NE(finished.message().find("kann nicht als PNG gespeichert werden"), std::string::npos) << finished.message();
  EXPECT_TRUE(output.empty());
}

TEST(PngEncoder, AnEmptyPictureMakesAnEmptyOutput) {
  Bitmap empty;
  const Result<EncodedPicture> output = test::EncodeWith(PngSettings(), empty);
  ASSERT_TRUE(output) << output.message();
  EXPECT_TRUE(output->empty());
}

// The blocks come after the rows, as on a streaming route, and still end
// up before IDAT.
TEST(PngEncoder, CarriesTheMetadataBlocksAsItsReadersExpect) {
  if (!test::HaveTool("exiftool")) GTEST_SKIP() << "exiftool is needed";
  const test::TempDir folder;
  const MetadataBlocks blocks{.exif = test::TestExif(), .xmp = test::TestXmp(), .icc = test::TestIccProfile()};
  ASSERT_FALSE(blocks.exif.empty());
  for (const Fixture kind : {Fixture::Photo, Fixture::Alpha}) {
    EncodedPicture output;
    PngEncoder encoder(PngSettings(), output);
    const Bitmap source = test::MakeFixture(kind, 32, 24);
    ASSERT_TRUE(encoder.Start({32, 24}, source.format()));
    for (int y = 0; y < source.height(); ++y) encoder.Take(source.Row(y));
    encoder.SetMetadata(blocks);
    ASSERT_TRUE(encoder.Finish());

    const MetadataBlocks back = PngMetadata(output.stream());
    EXPECT_EQ(back.exif, blocks.exif);
    EXPECT_EQ(back.xmp, blocks.xmp);
    EXPECT_EQ(back.icc, blocks.icc);

    const std::string text(output.stream().begin(), output.stream().end());
    for (const char* chunk : {"iCCP", "eXIf", "iTXt"}) EXPECT_LT(text.find(chunk), text.find("IDAT")) << chunk;

    const auto file = folder.Write("meta.png", output.stream());
    EXPECT_TRUE(test::ShowsTheTestMetadata(file));
    EXPECT_EQ(test::ExifToolTags(file)["[PNG] ImageWidth"], "32");
    if (test::HaveTool("pngcheck")) {
      EXPECT_EQ(test::Shell("pngcheck -q " + test::Quoted(file)), "");
    }
    const Result<Bitmap> decoded = test::DecodedBy(output, folder / "out.png", "pngtopam -alphapam IN > OUT");
    ASSERT_TRUE(decoded) << decoded.message();
    EXPECT_TRUE(test::SamePixels(source, *decoded));
  }
}

}  // namespace
}  // namespace lumivo
