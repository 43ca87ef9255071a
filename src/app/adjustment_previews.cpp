/*
 * Turns the test picture into the adjustments page's previews by sending it down the same
 * adjustment road a conversion run uses, with the road's settings trimmed for a preview.
 * PreviewSettings builds those settings from the page's conversion settings and the picture's
 * size. Adjusted applies them to a picture held by value and returns it. The public functions
 * either stop there, send the result through the format's encoder and decode it back, or hand it
 * over as a QImage.
 */
#include "app/adjustment_previews.h"

#include "app/preview_image.h"
#include "batch/conversion_run.h"
#include "batch/picture_road.h"
#include "imaging/encoder_preview.h"

namespace lumivo::app {

namespace {

// The road's stages after the load, as a run takes a picture held whole:
// the size step only for a smooth reduction (enlargements would only be
// scaled down again for display), no watermark.
EntrySettings PreviewSettings(const ConversionSettings& settings, PictureSize picture, bool colouring) {
  EntrySettings entry;
  entry.conversion = settings;
  entry.conversion.WatermarkMode = WatermarkMode::None;
  if (!colouring) entry.conversion.ColouringMode = ColouringMode::None;
  // Without smooth scaling, or when RunSize gives no size request, the size step stays off and the
  // preview keeps the picture's own size.
  const auto request = RunSize(settings);
  if (!settings.SmoothScaling || !request) return entry;
  const PictureSize size = TargetSize(*request, picture);
  // Only a real reduction to at least 2x2 is kept: for a 1000x800 picture a target of 500x400 is
  // used, while 1200x960 (larger on a side) or 1x1 leaves the size step off.
  if (size.width >= 2 && size.height >= 2 && size.width <= picture.width && size.height <= picture.height) {
    entry.size = {size.width, size.height};
    entry.size.smooth = true;
  }
  return entry;
}

Bitmap Adjusted(Bitmap picture, const ConversionSettings& settings, bool colouring) {
  const EntrySettings entry = PreviewSettings(settings, {picture.width(), picture.height()}, colouring);
  Bitmap scratch;
  (void)AdjustPicture(picture, entry, scratch);
  return picture;
}

}  // namespace

Bitmap ReducedTestPicture(Bitmap testPicture, const ConversionSettings& settings) {
  // No colouring here, so the quality preview shows only the reduction and the encoder.
  return Adjusted(std::move(testPicture), settings, false);
}

QualityPicture QualityPreview(Bitmap testPicture, const ConversionSettings& settings) {
  Result<RenderedPreview> rendered =
      RenderThroughEncoder(ReducedTestPicture(std::move(testPicture), settings), EncoderSettingsOf(settings));
  QualityPicture shown;
  // On a failed encode only failure is set; picture stays null and bytes stays 0.
  if (!rendered) {
    shown.failure = rendered.message();
    return shown;
  }
  shown.picture = ToQImage(std::move(rendered->picture));
  shown.bytes = rendered->bytes;
  return shown;
}

QImage ColouringPreview(Bitmap testPicture, const ConversionSettings& settings) {
  return ToQImage(Adjusted(std::move(testPicture), settings, true));
}

}  // namespace lumivo::app
