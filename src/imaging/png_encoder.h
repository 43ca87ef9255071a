#pragma once
// PNG output through libpng, written row by row as the rows come, so that
// a PNG output streams like a JPEG. Always lossless.

#include <cstdint>

#include "imaging/output_encoder.h"

namespace lumivo {

class PngEncoder final : public OutputEncoder {
 public:
  PngEncoder(const EncoderSettings& settings, EncodedPicture& output) : settings_(settings), output_(output) {}
  bool keepsAlpha() const override { return true; }
  Status Start(PictureSize size, PixelFormat rows) override;
  void Take(const std::uint8_t* row) override;
  void SetMetadata(MetadataBlocks blocks) override { metadata_ = std::move(blocks); }
  Status Finish() override;

 private:
  EncoderSettings settings_;
  EncodedPicture& output_;
  MetadataBlocks metadata_;
  Status failure_;
};

}  // namespace lumivo
