/*
 * Feeds decoded rows into a JPEG row encoder so that an output is compressed while its source is
 * decoded. Begin sets up the encoder at the output size, puts a smooth stretch in front when the
 * delivered size differs, and returns the sink the decoder must call. Take colours each row in a
 * held copy before writing it. Finish hands the stream to the output object, or clears that object
 * when encoding failed.
 */
#include "batch/streamed_output.h"

#include <cstring>
#include <new>
#include <utility>

#include "batch/entry_preparation.h"
#include "imaging/smooth_scaling.h"

namespace lumivo {

StreamedOutput::StreamedOutput(const ConversionSettings& settings, int quality, JpegImage& jpeg)
    : settings_(settings), quality_(quality), jpeg_(jpeg) {}

// begun_ is set only once the encoder has started, so a nullptr answer leaves begun() false.
RowSink* StreamedOutput::Begin(const StreamedRows& rows) {
  const PictureSize output = rows.output;
  try {
    if (rows.delivered != output) smooth_ = MakeSmoothStream(rows.full, rows.delivered, output, *this);
  } catch (const std::bad_alloc&) {
    return nullptr;  // the bitmap route reports it, or manages
  }
  if (!encoder_.Start(output.width, output.height, quality_, jpeg_.ReleaseStream())) {
    smooth_.reset();
    return nullptr;
  }
  size_ = output;
  begun_ = true;
  colouring_ = ColouringOf(settings_);
  if (colouring_) row_.resize(static_cast<std::size_t>(output.width) * 3);
  if (smooth_) return smooth_.get();
  return this;
}

void StreamedOutput::Take(const std::uint8_t* row) {
  if (colouring_) {
    // The incoming row is const, so colouring works on the held copy of width * 3 bytes.
    std::memcpy(row_.data(), row, row_.size());
    colouring_->Apply(row_.data(), size_.width);
    row = row_.data();
  }
  encoder_.Write(row);
}

Status StreamedOutput::Finish() {
  Result<std::vector<std::uint8_t>> stream = encoder_.Finish();
  if (!stream) {
    jpeg_.Clear();
    return stream.error();
  }
  jpeg_.Assign(size_.width, size_.height, std::move(stream).value());
  return {};
}

}  // namespace lumivo
