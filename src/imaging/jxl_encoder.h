#pragma once
// JPEG XL output through libjxl.

#include <cstdint>

#include "imaging/output_encoder.h"

namespace lumivo {

// The side every decoder takes (codestream level 5).
inline constexpr int kJxlSideLimit = 1 << 18;

class JxlEncoder final : public CollectingEncoder {
 public:
  JxlEncoder(const EncoderSettings& settings, EncodedPicture& output)
      : CollectingEncoder(settings, output, kJxlSideLimit, Order::Rgb) {}

 protected:
  Status Encode(const Bitmap& picture) override;
  std::uint64_t LibraryBytes(PictureSize size, PixelFormat rows) const override;
};

// The butteraugli distance cjxl 0.7 gives a quality 0..100 (its -q option),
// held within what libjxl takes (at most 25).
float JxlDistance(int quality);

}  // namespace lumivo
