#pragma once
// AVIF output through libheif and its AV1 encoder.

#include <cstdint>

#include "imaging/output_encoder.h"

namespace lumivo {

class AvifEncoder final : public CollectingEncoder {
 public:
  AvifEncoder(const EncoderSettings& settings, EncodedPicture& output) : CollectingEncoder(output), settings_(settings) {}
  Status Start(PictureSize size, PixelFormat rows) override;

 protected:
  Status Encode(const Bitmap& picture) override;
  std::uint64_t LibraryBytes(PictureSize size, PixelFormat rows) const override;

 private:
  EncoderSettings settings_;
};

}  // namespace lumivo
