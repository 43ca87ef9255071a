#pragma once
// PNG output through libspng, written row by row as the rows come, so that
// a PNG output streams like a JPEG. Always lossless.

#include <cstdint>
#include <memory>
#include <vector>

#include "imaging/output_encoder.h"

struct spng_ctx;

namespace lumivo {

class PngEncoder final : public OutputEncoder {
 public:
  PngEncoder(const EncoderSettings& settings, EncodedPicture& output);
  ~PngEncoder() override;
  PngEncoder(const PngEncoder&) = delete;
  PngEncoder& operator=(const PngEncoder&) = delete;

  bool keepsAlpha() const override { return true; }
  Status Start(PictureSize size, PixelFormat rows) override;
  void Take(const std::uint8_t* row) override;
  void SetMetadata(MetadataBlocks blocks) override { metadata_ = std::move(blocks); }
  Status Finish() override;

 private:
  struct ContextFree {
    void operator()(spng_ctx* context) const;
  };
  void Fail(int error);

  EncoderSettings settings_;
  EncodedPicture& output_;
  MetadataBlocks metadata_;
  Status failure_;
  std::unique_ptr<spng_ctx, ContextFree> context_;
  PictureSize size_;
  int channels_ = 3;
  int rows_ = 0;
  bool choosing_ = false;             // each row's filter is ours to choose
  std::vector<std::uint8_t> row_;     // one row in PNG's order, R G B [A]
  std::vector<std::uint8_t> above_;   // the row before it, zeros above the first
  std::vector<std::uint8_t> stream_;  // the file as it grows
};

}  // namespace lumivo
