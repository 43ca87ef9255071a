/*
 * Small helpers shared by the encoders: a side check, a memory estimate, a BGR-to-RGB row copy and
 * an ICC profile filter.
 */
#include "imaging/encoder_support.h"

#include "core/metadata_blocks.h"

#include <cstring>

#include "core/text_format.h"
#include "resources/texts.h"

namespace lumivo {

Status CheckFormatSides(PictureSize size, int maximumSide, std::string_view format) {
  // A side equal to the limit passes.
  if (size.width <= maximumSide && size.height <= maximumSide) return {};
  return Error{FormatText(texts::kOutputTooLargeForFormat, size.width, size.height, format), ErrorKind::TooLarge};
}

std::uint64_t EncodingBytes(PictureSize size, PixelFormat rows, std::uint64_t bytesPerRgbPixel) {
  const std::uint64_t pixels = static_cast<std::uint64_t>(size.width) * static_cast<std::uint64_t>(size.height);
  // Multiplying before dividing keeps the three-channel case exact: 4000 x 3000 at 18 bytes gives
  // 216,000,000, and as Bgra32 it gives 288,000,000.
  return pixels * bytesPerRgbPixel * (rows == PixelFormat::Bgra32 ? 4 : 3) / 3;
}

void CopyRowAsRgb(const std::uint8_t* bgr, std::uint8_t* rgb, int width, int channels) {
  if (channels == 4) {
    for (int x = 0; x < width; ++x, bgr += 4, rgb += 4) {
      // Blue and red swap places; alpha stays fourth.
      rgb[0] = bgr[2], rgb[1] = bgr[1], rgb[2] = bgr[0], rgb[3] = bgr[3];
    }
    return;
  }
  for (int x = 0; x < width; ++x, bgr += 3, rgb += 3) rgb[0] = bgr[2], rgb[1] = bgr[1], rgb[2] = bgr[0];
}

std::span<const std::uint8_t> RgbProfile(std::span<const std::uint8_t> icc) {
  return DescribesRgb(icc) ? icc : std::span<const std::uint8_t>();
}

}  // namespace lumivo
