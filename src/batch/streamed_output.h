#pragma once
// Rows from the decoder through the colouring into the encoder: an output
// without a watermark is compressed while its source is decoded, so that it
// never exists whole (one row is held, not a bitmap written and read back).

#include <cstdint>
#include <optional>
#include <vector>

#include "core/bitmap.h"
#include "core/result.h"
#include "imaging/colouring.h"
#include "imaging/jpeg_output.h"
#include "settings/conversion_settings.h"

namespace lumivo {

class StreamedOutput final : public RowSink {
 public:
  StreamedOutput(const ConversionSettings& settings, int quality, JpegImage& jpeg);

  // The sink for an output of this size, or none when the encoder refuses
  // it (the picture then loads into its bitmap as usual).
  RowSink* Begin(PictureSize output);
  bool begun() const { return begun_; }
  void Take(const std::uint8_t* row) override;
  // After the last row: the stream goes into the output object.
  Status Finish();

 private:
  const ConversionSettings& settings_;
  std::optional<RowColouring> colouring_;
  int quality_;
  JpegImage& jpeg_;
  PictureSize size_;
  bool begun_ = false;
  JpegRowEncoder encoder_;
  std::vector<std::uint8_t> row_;
};

}  // namespace lumivo
