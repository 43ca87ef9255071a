#pragma once
// How a picture's colours reach its output, decided once per entry from
// the ICC profile that describes the source's samples: an output carries a
// profile only when it describes the output's pixels.
//  - RGB: the pixels stay in the source's space and the output carries its
//    profile; on a wish for sRGB they are converted and it carries none.
//  - Grey: the pixels are converted to sRGB (the output is RGB).
//  - CMYK: the reader has converted them through the profile already.
// An untagged output is sRGB to every viewer, so none is written for it.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "colour/colour_transform.h"

namespace lumivo {

struct ColourPlan {
  // The profile the rows are converted from into sRGB after the size
  // step; empty: they stay as they are.
  std::vector<std::uint8_t> convertFrom;
  // The profile the output carries; empty: none.
  std::vector<std::uint8_t> outputProfile;
  // The output's pixels are sRGB, converted from the source's profile (by
  // the reader for CMYK) or in it already.
  bool srgbPixels = false;
};

ColourPlan MakeColourPlan(std::span<const std::uint8_t> sourceProfile, bool convertToSrgb);

// The plan's transform for rows of the layout (Bgr or Bgra); none when
// the rows stay as they are.
std::shared_ptr<const ColourTransform> TransformOf(const ColourPlan& plan, SourceSamples samples);

}  // namespace lumivo
