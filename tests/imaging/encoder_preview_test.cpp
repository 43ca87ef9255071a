// The quality preview: every format's output decoded back by our own
// readers, with the output's size.
#include <gtest/gtest.h>

#include "core/builtin_pictures.h"
#include "encoder_check.h"
#include "imaging/encoder_preview.h"

namespace lumivo {
namespace {

// Every format here is rendered both lossy and lossless; the quality test skips formats without a
// quality setting.
constexpr OutputFormat kFormats[] = {OutputFormat::Jpeg, OutputFormat::WebP, OutputFormat::Avif,
                                     OutputFormat::JpegXl, OutputFormat::Png};

TEST(RenderThroughEncoder, ShowsWhatEachFormatWritesAndHowLargeItIs) {
  const Bitmap source = TestPictureBitmap();
  for (const OutputFormat format : kFormats) {
    for (const bool lossless : {false, true}) {
      SCOPED_TRACE(std::string(OutputFormatName(format)) + (lossless ? " lossless" : ""));
      // The same settings go to the preview and to a real encode, so the preview's byte count can
      // be checked against the written stream's size.
      const EncoderSettings settings{.format = format, .quality = 60, .lossless = lossless};
      const Result<RenderedPreview> preview = RenderThroughEncoder(source, settings);
      ASSERT_TRUE(preview) << preview.message();
      const Result<EncodedPicture> written = test::EncodeWith(settings, source);
      ASSERT_TRUE(written);
      EXPECT_EQ(preview->bytes, written->stream().size()) << "the size a run's file has";
      ASSERT_EQ(preview->picture.width(), source.width());
      ASSERT_EQ(preview->picture.height(), source.height());
      // PNG must round-trip exactly whatever the switch is, and other formats only when lossless
      // is asked for and the format has that switch; in every other case the pixels must differ.
      const bool exact = format == OutputFormat::Png || (lossless && HasLosslessSwitch(format));
      if (exact)
        EXPECT_TRUE(test::SamePixels(source, preview->picture));
      else
        EXPECT_FALSE(test::SamePixels(source, preview->picture)) << "the loss shows";
    }
  }
}

TEST(RenderThroughEncoder, ALowerQualityLosesMoreAndTakesFewerBytes) {
  const Bitmap source = TestPictureBitmap();
  for (const OutputFormat format : kFormats) {
    if (!HasQuality(format)) continue;
    SCOPED_TRACE(std::string(OutputFormatName(format)));
    const auto low = RenderThroughEncoder(source, {.format = format, .quality = 5});
    const auto high = RenderThroughEncoder(source, {.format = format, .quality = 95});
    ASSERT_TRUE(low && high);
    // Quality 95 has to cost more bytes than 5 and beat it by more than 3 dB over white, so a
    // quality setting that is ignored fails both checks.
    EXPECT_LT(low->bytes, high->bytes);
    EXPECT_LT(test::PsnrOverWhite(source, low->picture) + 3.0, test::PsnrOverWhite(source, high->picture));
  }
}

TEST(RenderThroughEncoder, AnEmptySourceIsNoOutputAndASideTooLongFails) {
  // An empty source is a success with zero bytes and an empty picture, not an error.
  const auto empty = RenderThroughEncoder(Bitmap(), {.format = OutputFormat::WebP});
  ASSERT_TRUE(empty) << empty.message();
  EXPECT_EQ(empty->bytes, 0u);
  EXPECT_TRUE(empty->picture.empty());

  Bitmap wide;
  // One row 65501 pixels wide is enough for the TooLarge refusal, and Bgr24 keeps the buffer to
  // about 196 kB.
  ASSERT_TRUE(wide.Allocate(65501, 1, PixelFormat::Bgr24));
  const auto refused = RenderThroughEncoder(wide, {.format = OutputFormat::Png});
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.kind(), ErrorKind::TooLarge);
}

}  // namespace
}  // namespace lumivo
