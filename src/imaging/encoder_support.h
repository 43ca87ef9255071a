#pragma once
// What the encoders of the whole-picture formats share: their side limit,
// the rows in the RGB order their libraries take, the profile they may
// put beside the pixels.

#include <cstdint>
#include <span>
#include <string_view>

#include "core/bitmap.h"
#include "core/result.h"

namespace lumivo {

// A side over `maximumSide` is refused with the format's name, as too large.
Status CheckFormatSides(PictureSize size, int maximumSide, std::string_view format);

// What a library holds while encoding a picture of this size, from the
// bytes it was measured to hold for each pixel of an RGB picture; alpha
// adds its share as a fourth plane.
std::uint64_t EncodingBytes(PictureSize size, PixelFormat rows, std::uint64_t bytesPerRgbPixel);

// One Bgr24 or Bgra32 row (`channels` 3 or 4) as R,G,B[,A] into `rgb`.
void CopyRowAsRgb(const std::uint8_t* bgr, std::uint8_t* rgb, int width, int channels);

// The ICC profile when it describes RGB pixels, as the output's are; a grey
// or CMYK profile would misdescribe them, so it is left out (empty span).
std::span<const std::uint8_t> RgbProfile(std::span<const std::uint8_t> icc);

}  // namespace lumivo
