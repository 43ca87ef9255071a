#pragma once
// Where a reader writes its rows. When the loading boundary asks for a
// smaller output and the reader writes each row once, in order, only the
// rows and columns that output picks are kept: the reader still decodes
// every row, but memory holds one source row and the output.

#include <cstdint>
#include <vector>

#include "core/bitmap.h"
#include "core/pixel_memory.h"

namespace lumivo {

// How a reader hands over its rows: each once, from the top or from the
// bottom, or in any order and more than once (passes, tiles, planes), which
// needs the whole picture.
enum class RowOrder { TopDown, BottomUp, Scattered };

class SampledRows {
 public:
  // Allocates `target` (throwing as AllocatePicture does) at the picture's
  // own size, or at the output size when the rows come in `order`.
  SampledRows(Bitmap& target, int width, int height, PixelFormat format, RowOrder order);

  bool sampled() const { return sampled_; }
  // Bytes a source row holds.
  std::size_t rowBytes() const { return rowBytes_; }
  // Memory for source row `y` in the picture's format, at its full width,
  // valid until Commit(y).
  std::uint8_t* Row(int y);
  // Source row `y` is written; rows must come in the promised order.
  void Commit(int y);
  // After the last row, once the target's palette and transparency are
  // set: a sampled picture of fewer than 8 bits a pixel becomes 24-bit, as
  // the sizing step turns it before it stretches.
  void Finish();

 private:
  Bitmap& target_;
  bool sampled_ = false;
  bool bottomUp_ = false;
  int bits_ = 0;
  std::size_t rowBytes_ = 0;
  std::vector<std::uint32_t> rows_, columns_;
  std::size_t next_ = 0;  // output rows filled, counted from the first row met
  PixelMemory row_;
};

}  // namespace lumivo
