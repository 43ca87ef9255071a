#pragma once
// WebP output through its own library.

#include <cstdint>

#include "imaging/output_encoder.h"

namespace lumivo {

class WebpEncoder final : public CollectingEncoder {
 public:
  WebpEncoder(const EncoderSettings& settings, EncodedPicture& output) : CollectingEncoder(output), settings_(settings) {}

 protected:
  Status Encode(const Bitmap& picture) override;

 private:
  EncoderSettings settings_;
};

}  // namespace lumivo
