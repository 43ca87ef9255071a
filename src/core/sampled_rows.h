#pragma once
// Where a reader that makes its picture top to bottom writes its rows. When
// the loading boundary asks for a smaller nearest-neighbour output, only the
// rows and columns that output picks are kept: the reader still decodes
// every row, but memory holds one source row and the output.

#include <cstdint>
#include <vector>

#include "core/bitmap.h"
#include "core/pixel_memory.h"

namespace lumivo {

class SampledRows {
 public:
  // Allocates `target` (throwing as AllocatePicture does) at the picture's
  // own size, or at the output size when the reader may sample (`maySample`:
  // it writes each row once, top to bottom).
  SampledRows(Bitmap& target, int width, int height, PixelFormat format, bool maySample);

  bool sampled() const { return sampled_; }
  // Bytes a source row holds.
  std::size_t rowBytes() const { return rowBytes_; }
  // Memory for source row `y` in the picture's format, at its full width,
  // valid until Commit(y).
  std::uint8_t* Row(int y);
  // Source row `y` is written; rows must come in order when sampled.
  void Commit(int y);
  // After the last row, once the target's palette and transparency are
  // set: a sampled picture of fewer than 8 bits a pixel becomes 24-bit, as
  // the sizing step turns it before it stretches.
  void Finish();

 private:
  Bitmap& target_;
  bool sampled_ = false;
  int bits_ = 0;
  std::size_t rowBytes_ = 0;
  std::vector<std::uint32_t> rows_, columns_;
  std::size_t next_ = 0;  // the next output row to fill
  PixelMemory row_;
};

}  // namespace lumivo
