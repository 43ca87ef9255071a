// The PNG encoder's files as netpbm's pngtopam decodes them and exiftool
// reads them.
#include <gtest/gtest.h>
#include <spng.h>

#include <random>
#include <string>
#include <vector>

#include "encoder_check.h"
#include "imaging/encoder_support.h"
#include "imaging/png_encoder.h"
#include "readers/png_metadata.h"
#include "support/temp_dir.h"
#include "support/tool_output.h"

namespace lumivo {
namespace {

using test::Fixture;
using test::PictureCase;

// Each case runs twice, lossy and lossless; the 1 x 1 and one-row pictures reach the smallest
// sizes, and the 65500-wide strips give the widest rows.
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

// Quality stays at 80 in every call, so between the two runs of a picture only the lossless flag
// differs; the fields that are not named take their defaults.
EncoderSettings PngSettings(int effort = kDefaultEffort, bool lossless = false) {
  return {.format = OutputFormat::Png, .quality = 80, .lossless = lossless, .effort = effort};
}

// IHDR's colour type: 2 RGB, 6 RGB with alpha.
int ColourType(const EncodedPicture& output) { return output.stream().size() > 25 ? output.stream()[25] : -1; }

// -alphapam makes pngtopam keep the alpha channel in the PAM it writes, so SamePixels can compare
// it against sources that have alpha.
Result<Bitmap> Decoded(const EncodedPicture& output, const test::TempDir& folder) {
  return test::DecodedBy(output, folder / "out.png", "pngtopam -alphapam IN > OUT");
}

class PngEncoding : public ::testing::TestWithParam<std::tuple<PictureCase, bool>> {
 protected:
  // Because the skip happens in SetUp, every parameterised case is skipped before any encoding
  // when netpbm is absent.
  void SetUp() override {
    if (!test::HaveTool("pngtopam")) GTEST_SKIP() << "pngtopam (netpbm) is needed";
  }
  // gtest builds a new fixture for each case, so each case gets its own temporary folder.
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
  // Grey fixtures are expected as colour type 2 as well, so the test expects grey input to be
  // written as RGB rather than as a grey PNG.
  EXPECT_EQ(ColourType(*output), picture.kind == Fixture::Alpha ? 6 : 2);
  const Result<Bitmap> decoded = Decoded(*output, folder_);
  ASSERT_TRUE(decoded) << decoded.message();
  // The comparison is exact, so neither the lossy nor the lossless setting may change a byte.
  EXPECT_TRUE(test::SamePixels(source, *decoded));
}

// Eight pictures times two flags give sixteen cases, named by test::PictureCaseName.
INSTANTIATE_TEST_SUITE_P(Pictures, PngEncoding, ::testing::Combine(::testing::ValuesIn(kPictures), ::testing::Bool()),
                         test::PictureCaseName);

TEST(PngEncoder, EveryEffortIsExactAndMoreEffortIsNotLarger) {
  if (!test::HaveTool("pngtopam")) GTEST_SKIP() << "pngtopam (netpbm) is needed";
  const test::TempDir folder;
  const Bitmap source = test::MakeFixture(Fixture::Alpha, 80, 60);
  // stored takes the effort-0 size; smallest is overwritten by each later effort and ends up
  // holding the effort-9 size.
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
  // Because stored is at least 80 x 60 x 4 = 19200 bytes, the effort-9 file must come in under
  // half of the stored file.
  EXPECT_LT(smallest, stored / 2);
}

// Rows on which each of the five filters wins somewhere: noise, flat runs,
// a row repeating the one above, steps, ramps across and down, and faint
// noise, on which the filters' sums come close or tie.
Bitmap MixedRows(int width, int height, PixelFormat format) {
  Bitmap picture;
  (void)picture.Create(width, height, format);
  picture.setTransparent(format == PixelFormat::Bgra32);
  const int channels = format == PixelFormat::Bgra32 ? 4 : 3;
  const std::size_t bytes = static_cast<std::size_t>(width) * channels;
  // A fixed seed gives the same rows on every run, so a failing width reproduces.
  std::mt19937 random(7);
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = picture.Row(y);
    for (std::size_t i = 0; i < bytes; ++i) {
      const int x = static_cast<int>(i) / channels;
      // Rows cycle through seven patterns and row 0 is noise, so the patterns at y % 7 == 2 and 4,
      // which read the row above, always have y of at least 2.
      switch (y % 7) {
        case 0: row[i] = static_cast<std::uint8_t>(random()); break;
        // For example, x = 10 in the third channel gives 30 + 80 = 110.
        case 1: row[i] = static_cast<std::uint8_t>(x * 3 + i % channels * 40); break;
        case 2: row[i] = picture.Row(y - 1)[i]; break;
        // Bands five pixels wide alternate between y and 200 + y.
        case 3: row[i] = static_cast<std::uint8_t>((x / 5 % 2) * 200 + y); break;
        case 4: row[i] = static_cast<std::uint8_t>(picture.Row(y - 1)[i] + (random() % 5)); break;
        case 5: row[i] = static_cast<std::uint8_t>(x * x / 7 + y * 9 + (random() % 3)); break;
        // At y = 6 the noise is random() % 3; adding half of the byte three places back makes each
        // value lean on the same channel of its left neighbour in RGB rows.
        default: row[i] = static_cast<std::uint8_t>(random() % (2 + y % 5) + (i >= 3 ? row[i - 3] / 2 : 0)); break;
      }
    }
  }
  return picture;
}

// The file libspng writes when it picks each row's filter itself.
std::vector<std::uint8_t> LibspngsOwnFile(const Bitmap& picture, int level) {
  const int channels = picture.format() == PixelFormat::Bgra32 ? 4 : 3;
  std::vector<std::uint8_t> file, row(static_cast<std::size_t>(picture.width()) * channels);
  spng_ctx* context = spng_ctx_new(SPNG_CTX_ENCODER);
  // The callback appends each block libspng emits to file, and returning 0 reports the write as
  // done.
  spng_set_png_stream(
      context,
      [](spng_ctx*, void* user, void* bytes, std::size_t length) {
        auto* to = static_cast<std::vector<std::uint8_t>*>(user);
        to->insert(to->end(), static_cast<std::uint8_t*>(bytes), static_cast<std::uint8_t*>(bytes) + length);
        return 0;
      },
      &file);
  // Zeroing the header leaves the compression, filter and interlace methods at 0.
  spng_ihdr header{};
  header.width = static_cast<std::uint32_t>(picture.width());
  header.height = static_cast<std::uint32_t>(picture.height());
  header.bit_depth = 8;
  header.color_type = channels == 4 ? SPNG_COLOR_TYPE_TRUECOLOR_ALPHA : SPNG_COLOR_TYPE_TRUECOLOR;
  spng_set_ihdr(context, &header);
  spng_set_option(context, SPNG_IMG_COMPRESSION_LEVEL, level);
  // SPNG_FILTER_CHOICE_ALL lets libspng try all five filters on every row and keep its own pick.
  spng_set_option(context, SPNG_FILTER_CHOICE, SPNG_FILTER_CHOICE_ALL);
  // With no image buffer and the progressive flag, the rows are then fed one at a time through
  // spng_encode_row; SPNG_ENCODE_FINALIZE has libspng write the end of the file after the last
  // row.
  spng_encode_image(context, nullptr, 0, SPNG_FMT_PNG, SPNG_ENCODE_PROGRESSIVE | SPNG_ENCODE_FINALIZE);
  for (int y = 0; y < picture.height(); ++y) {
    CopyRowAsRgb(picture.Row(y), row.data(), picture.width(), channels);
    spng_encode_row(context, row.data(), row.size());
  }
  spng_ctx_free(context);
  return file;
}

// We choose each row's filter and tell libspng; the file must be the one
// its own choice among all five makes, byte for byte. Widths around the
// 16 bytes taken at once, with three and four bytes a pixel.
TEST(PngEncoder, ChoosesEachRowsFilterAsLibspngDoes) {
  struct Case {
    Bitmap picture;
    int effort;
  };
  std::vector<Case> cases;
  for (const PixelFormat format : {PixelFormat::Bgr24, PixelFormat::Bgra32})
    for (const int width : {1, 4, 5, 6, 11, 16, 33, 200}) cases.push_back({MixedRows(width, 350, format), kDefaultEffort});
  cases.push_back({test::MakeFixture(Fixture::Photo, 97, 40), 9});
  cases.push_back({test::MakeFixture(Fixture::Alpha, 64, 48), 1});
  for (const Case& c : cases) {
    const Result<EncodedPicture> ours = test::EncodeWith(PngSettings(c.effort), c.picture);
    ASSERT_TRUE(ours) << ours.message();
    // The default effort is compared against libspng's level 6, while efforts 9 and 1 are used as
    // levels unchanged.
    const int level = c.effort == kDefaultEffort ? 6 : c.effort;
    // The whole stream is compared, so the chunk order and every compressed byte must match.
    EXPECT_EQ(ours->stream(), LibspngsOwnFile(c.picture, level))
        << c.picture.width() << " x " << c.picture.height() << (c.picture.format() == PixelFormat::Bgra32 ? " RGBA" : " RGB");
  }
}

TEST(PngEncoder, ARunShortOfRowsLeavesNoOutput) {
  EncodedPicture output;
  PngEncoder encoder(PngSettings(), output);
  const Bitmap source = test::MakeFixture(Fixture::Photo, 8, 4);
  // Start promises four rows, but only two are given before Finish.
  ASSERT_TRUE(encoder.Start({8, 4}, PixelFormat::Bgr24));
  encoder.Take(source.Row(0));
  encoder.Take(source.Row(1));
  const Status finished = encoder.Finish();
  EXPECT_FALSE(finished);
  EXPECT_NE(finished.message().find("kann nicht als PNG gespeichert werden"), std::string::npos) << finished.message();
  // After a failed Finish the output is expected to hold nothing, with no partial PNG left behind.
  EXPECT_TRUE(output.empty());
}

TEST(PngEncoder, AnEmptyPictureMakesAnEmptyOutput) {
  Bitmap empty;
  // A default Bitmap has no pixels; encoding it is expected to succeed with an empty stream rather
  // than fail.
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
  // A non-empty EXIF block keeps the equality checks below from passing on two empty blocks.
  ASSERT_FALSE(blocks.exif.empty());
  for (const Fixture kind : {Fixture::Photo, Fixture::Alpha}) {
    EncodedPicture output;
    PngEncoder encoder(PngSettings(), output);
    const Bitmap source = test::MakeFixture(kind, 32, 24);
    ASSERT_TRUE(encoder.Start({32, 24}, source.format()));
    for (int y = 0; y < source.height(); ++y) encoder.Take(source.Row(y));
    // The metadata arrives only after every row has been taken.
    encoder.SetMetadata(blocks);
    ASSERT_TRUE(encoder.Finish());

    const MetadataBlocks back = PngMetadata(output.stream());
    EXPECT_EQ(back.exif, blocks.exif);
    EXPECT_EQ(back.xmp, blocks.xmp);
    EXPECT_EQ(back.icc, blocks.icc);

    const std::string text(output.stream().begin(), output.stream().end());
    // find returns npos for a missing chunk, and npos is never less than IDAT's position, so an
    // absent block also fails here.
    for (const char* chunk : {"iCCP", "eXIf", "iTXt"}) EXPECT_LT(text.find(chunk), text.find("IDAT")) << chunk;

    const auto file = folder.Write("meta.png", output.stream());
    EXPECT_TRUE(test::ShowsTheTestMetadata(file));
    EXPECT_EQ(test::ExifToolTags(file)["[PNG] ImageWidth"], "32");
    if (test::HaveTool("pngcheck")) {
      // pngcheck -q prints nothing for a file it finds valid; this check runs only where the tool
      // is installed.
      EXPECT_EQ(test::Shell("pngcheck -q " + test::Quoted(file)), "");
    }
    const Result<Bitmap> decoded = test::DecodedBy(output, folder / "out.png", "pngtopam -alphapam IN > OUT");
    ASSERT_TRUE(decoded) << decoded.message();
    EXPECT_TRUE(test::SamePixels(source, *decoded));
  }
}

}  // namespace
}  // namespace lumivo
