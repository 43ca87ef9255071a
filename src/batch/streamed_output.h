#pragma once
// Rows from the decoder through the colouring into the encoder: an output
// without a watermark is compressed while its source is decoded, so that it
// never exists whole (one row is held, not a bitmap written and read back).
// A smooth stretch sits between decoder and colouring, holding only the
// rows its filter mixes.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/bitmap.h"
#include "core/result.h"
#include "imaging/colouring.h"
#include "imaging/jpeg_output.h"
#include "readers/jpeg_decoding.h"
#include "settings/conversion_settings.h"

namespace lumivo {

class StreamedOutput final : public RowSink {
 public:
  StreamedOutput(const ConversionSettings& settings, int quality, JpegImage& jpeg);

  // The sink for these rows, or none when the encoder refuses the output
  // size (the picture then loads into its bitmap as usual).
  RowSink* Begin(const StreamedRows& rows);
  bool begun() const { return begun_; }
  void Take(const std::uint8_t* row) override;
  // After the last row: the stream goes into the output object.
  Status Finish();

 private:
  const ConversionSettings& settings_;
  std::optional<RowColouring> colouring_;
  std::unique_ptr<RowSink> smooth_;  // delivered rows in, output rows to Take
  int quality_;
  JpegImage& jpeg_;
  PictureSize size_;
  bool begun_ = false;
  JpegRowEncoder encoder_;
  std::vector<std::uint8_t> row_;
};

}  // namespace lumivo
