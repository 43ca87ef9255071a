#pragma once
// AVIF output through its own library.

#include <cstdint>

#include "imaging/output_encoder.h"

namespace lumivo {

class AvifEncoder final : public CollectingEncoder {
 public:
  AvifEncoder(const EncoderSettings& settings, EncodedPicture& output) : CollectingEncoder(output), settings_(settings) {}

 protected:
  Status Encode(const Bitmap& picture) override;

 private:
  EncoderSettings settings_;
};

}  // namespace lumivo
