#pragma once
// AVIF output through libheif and its AV1 encoder.

#include <cstdint>

#include "imaging/output_encoder.h"

namespace lumivo {

// AV1 holds 65536, but libavif and libheif refuse to decode more than this.
inline constexpr int kAvifSideLimit = 32768;

class AvifEncoder final : public CollectingEncoder {
 public:
  AvifEncoder(const EncoderSettings& settings, EncodedPicture& output)
      : CollectingEncoder(settings, output, kAvifSideLimit, Order::Rgb) {}

 protected:
  Status Encode(const Bitmap& picture) override;
  std::uint64_t LibraryBytes(PictureSize size, PixelFormat rows) const override;
};

}  // namespace lumivo
