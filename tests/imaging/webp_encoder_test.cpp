// The WebP encoder's files as dwebp decodes them and exiftool reads them.
#include <gtest/gtest.h>

#include <string>

#include "encoder_check.h"
#include "imaging/webp_encoder.h"
#include "readers/registered_classes.h"
#include "support/temp_dir.h"
#include "support/tool_output.h"

namespace lumivo {
namespace {

using test::Fixture;
using test::PictureCase;

// The widest strip is kWebpSideLimit pixels wide, the largest width the encoder is expected to
// accept. The single-pixel and one-row cases cover the smallest sizes.
const PictureCase kPictures[] = {
    {"photo", Fixture::Photo, 64, 48},     {"alpha", Fixture::Alpha, 64, 48},
    {"grey", Fixture::Grey, 64, 48},       {"single_pixel", Fixture::Photo, 1, 1},
    {"single_alpha_pixel", Fixture::Alpha, 1, 1}, {"one_row", Fixture::Photo, 97, 1},
    {"widest_strip", Fixture::Alpha, kWebpSideLimit, 2},
};

// Quality 80 applies to the lossy cases. Effort defaults to kDefaultEffort unless a test sweeps
// it.
EncoderSettings WebpSettings(bool lossless, int effort = kDefaultEffort) {
  return {.format = OutputFormat::WebP, .quality = 80, .lossless = lossless, .effort = effort};
}

// Each picture runs twice, lossy and lossless, and each test gets a fresh temporary folder.
class WebpEncoding : public ::testing::TestWithParam<std::tuple<PictureCase, bool>> {
 protected:
  void SetUp() override {
    if (!test::HaveTool("dwebp")) GTEST_SKIP() << "dwebp is needed";
  }
  test::TempDir folder_;
};

TEST_P(WebpEncoding, DecodesToTheRowsItWasGiven) {
  const auto& [picture, lossless] = GetParam();
  const Bitmap source = test::MakeFixture(picture.kind, picture.width, picture.height);
  const Result<EncodedPicture> output = test::EncodeWith(WebpSettings(lossless), source);
  ASSERT_TRUE(output) << output.message();
  EXPECT_EQ(output->width(), picture.width);
  EXPECT_EQ(output->height(), picture.height);
  const Result<Bitmap> decoded = test::DecodedBy(*output, folder_ / "out.webp", "dwebp IN -pam -o OUT");
  ASSERT_TRUE(decoded) << decoded.message();
  // Lossless output must decode to the very same pixels. Lossy output must keep its size, reach a
  // PSNR of at least 35 over white and keep every alpha value exactly.
  if (lossless) {
    EXPECT_TRUE(test::SamePixels(source, *decoded));
  } else {
    ASSERT_EQ(decoded->width(), picture.width);
    ASSERT_EQ(decoded->height(), picture.height);
    EXPECT_GE(test::PsnrOverWhite(source, *decoded), 35.0);
    EXPECT_LE(test::MostAlphaDifference(source, *decoded), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Pictures, WebpEncoding, ::testing::Combine(::testing::ValuesIn(kPictures), ::testing::Bool()),
                         test::PictureCaseName);

// Efforts 0, 5 and 9 must all stay exact. The slowest size is the last one written, effort 9's,
// and it must be no larger than effort 0's.
TEST(WebpEncoder, EveryEffortKeepsLosslessExactAndMoreEffortIsNotLarger) {
  if (!test::HaveTool("dwebp")) GTEST_SKIP() << "dwebp is needed";
  const test::TempDir folder;
  const Bitmap source = test::MakeFixture(Fixture::Alpha, 80, 60);
  std::size_t fastest = 0, slowest = 0;
  for (const int effort : {0, 5, 9}) {
    const Result<EncodedPicture> output = test::EncodeWith(WebpSettings(true, effort), source);
    ASSERT_TRUE(output) << effort << ": " << output.message();
    const Result<Bitmap> decoded = test::DecodedBy(*output, folder / "out.webp", "dwebp IN -pam -o OUT");
    ASSERT_TRUE(decoded) << decoded.message();
    EXPECT_TRUE(test::SamePixels(source, *decoded)) << "effort " << effort;
    (effort == 0 ? fastest : slowest) = output->stream().size();
  }
  EXPECT_LE(slowest, fastest);
}

TEST(WebpEncoder, RefusesASideOverItsLimitBeforeEncoding) {
  // The limit is checked on each side separately, one past it on either side, and a
  // 65500-pixel-wide single row is refused as well. No tool is needed because nothing is decoded.
  for (const auto& [width, height] : {std::pair{kWebpSideLimit + 1, 2}, std::pair{2, kWebpSideLimit + 1}, std::pair{65500, 1}}) {
    const Result<EncodedPicture> output =
        test::EncodeWith(WebpSettings(false), test::MakeFixture(Fixture::Photo, width, height));
    ASSERT_FALSE(output) << width << " x " << height;
    EXPECT_EQ(output.kind(), ErrorKind::TooLarge);
    EXPECT_NE(output.message().find("ist für WebP zu groß"), std::string::npos) << output.message();
  }
}

// EXIF, XMP and ICC blocks must come back byte for byte through kWebPGraphic's reader in both
// modes. exiftool must also find the test metadata and read a width of 32 from the RIFF container.
TEST(WebpEncoder, CarriesTheMetadataBlocksAsItsReadersExpect) {
  if (!test::HaveTool("exiftool")) GTEST_SKIP() << "exiftool is needed";
  const test::TempDir folder;
  const MetadataBlocks blocks{.exif = test::TestExif(), .xmp = test::TestXmp(), .icc = test::TestIccProfile()};
  ASSERT_FALSE(blocks.exif.empty());
  for (const bool lossless : {false, true}) {
    const Result<EncodedPicture> output =
        test::EncodeWith(WebpSettings(lossless), test::MakeFixture(Fixture::Alpha, 32, 24), blocks);
    ASSERT_TRUE(output) << output.message();
    const MetadataBlocks back = kWebPGraphic.metadata(output->stream());
    EXPECT_EQ(back.exif, blocks.exif);
    EXPECT_EQ(back.xmp, blocks.xmp);
    EXPECT_EQ(back.icc, blocks.icc);

    const auto file = folder.Write(lossless ? "lossless.webp" : "lossy.webp", output->stream());
    EXPECT_TRUE(test::ShowsTheTestMetadata(file));
    EXPECT_EQ(test::ExifToolTags(file)["[RIFF] ImageWidth"], "32");
  }
}

}  // namespace
}  // namespace lumivo
