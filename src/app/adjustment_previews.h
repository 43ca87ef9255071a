#pragma once
// The pictures of the adjustments page's previews: the test picture as the
// run would convert it. They take values and touch no widget, so that they
// run off the window's thread.

#include <QImage>

#include <cstddef>
#include <string>

#include "core/bitmap.h"
#include "imaging/output_encoder.h"
#include "settings/conversion_settings.h"

namespace lumivo::app {

// The test picture after the run's reduction when smooth scaling is on (so
// that the filter shows); otherwise, and for enlargements, as it is.
Bitmap ReducedTestPicture(Bitmap testPicture, const ConversionSettings& settings);

struct QualityPicture {
  QImage picture;
  std::size_t bytes = 0;
  std::string failure;  // why no output could be made (no picture then)
};

// The reduced test picture through the encoder of the settings' format,
// decoded back, and the size of that output.
QualityPicture QualityPreview(Bitmap testPicture, const ConversionSettings& settings);

// The reduced test picture coloured as the settings say.
QImage ColouringPreview(Bitmap testPicture, const ConversionSettings& settings);

}  // namespace lumivo::app
