#pragma once
// The common case made fast: an RGB profile of three tone curves and a
// matrix (Adobe RGB, Display P3, most cameras') into sRGB. lcms2 works out
// every number once (the curves' levels, the matrix between the two
// spaces in linear light, sRGB's curve back); the rows then go through
// two table look-ups and a 3 x 3 product a pixel, where lcms2's own
// transform spends several calls a pixel.

#include <lcms2.h>

#include <memory>

#include "colour/colour_transform.h"

namespace lumivo {

// None when the profile is no RGB matrix-shaper or the samples no RGB.
std::shared_ptr<const ColourTransform> MatrixShaperToSrgb(cmsHPROFILE profile, SourceSamples samples,
                                                          cmsUInt32Number intent, cmsUInt32Number flags);

}  // namespace lumivo
