#include "app/adjustment_previews.h"

#include "app/preview_image.h"
#include "batch/conversion_run.h"
#include "batch/entry_preparation.h"
#include "imaging/jpeg_output.h"
#include "imaging/sizing.h"

namespace lumivo::app {

Bitmap ReducedTestPicture(Bitmap testPicture, const ConversionSettings& settings) {
  if (!settings.SmoothScaling) return testPicture;
  const auto request = RunSize(settings);
  if (!request) return testPicture;
  const PictureSize size = TargetSize(*request, {testPicture.width(), testPicture.height()});
  Bitmap unscaled;
  if (size.width >= 2 && size.height >= 2 && size.width <= testPicture.width() && size.height <= testPicture.height())
    (void)StretchWorkingPicture(testPicture, size, true, unscaled);
  return testPicture;
}

QImage QualityPreview(Bitmap testPicture, const ConversionSettings& settings) {
  Bitmap compressed;
  if (!RenderAtQuality(ReducedTestPicture(std::move(testPicture), settings), compressed, settings.Quality)) return {};
  return ToQImage(std::move(compressed));
}

QImage ColouringPreview(Bitmap testPicture, const ConversionSettings& settings) {
  Bitmap coloured = ReducedTestPicture(std::move(testPicture), settings);
  ApplyColouring(coloured, settings);
  return ToQImage(std::move(coloured));
}

}  // namespace lumivo::app
