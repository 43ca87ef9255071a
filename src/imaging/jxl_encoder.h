#pragma once
// JPEG XL output through libjxl.

#include <cstdint>

#include "imaging/output_encoder.h"

namespace lumivo {

class JxlEncoder final : public CollectingEncoder {
 public:
  JxlEncoder(const EncoderSettings& settings, EncodedPicture& output) : CollectingEncoder(output), settings_(settings) {}
  Status Start(PictureSize size, PixelFormat rows) override;

 protected:
  Status Encode(const Bitmap& picture) override;
  std::uint64_t LibraryBytes(PictureSize size, PixelFormat rows) const override;

 private:
  EncoderSettings settings_;
};

// The butteraugli distance cjxl 0.7 gives a quality 0..100 (its -q option),
// held within what libjxl takes (at most 25).
float JxlDistance(int quality);

}  // namespace lumivo
