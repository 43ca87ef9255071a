#pragma once
// WebP output through libwebp, the metadata chunks put in by its mux library.

#include <cstdint>

#include "imaging/output_encoder.h"

namespace lumivo {

// The largest side a WebP picture can have.
inline constexpr int kWebpSideLimit = 16383;

class WebpEncoder final : public CollectingEncoder {
 public:
  WebpEncoder(const EncoderSettings& settings, EncodedPicture& output)
      : CollectingEncoder(settings, output, kWebpSideLimit) {}

 protected:
  Status Encode(const Bitmap& picture) override;
  std::uint64_t LibraryBytes(PictureSize size, PixelFormat rows) const override;
};

}  // namespace lumivo
