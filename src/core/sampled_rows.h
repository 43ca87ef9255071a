#pragma once
// Where a reader writes its rows. When the loading boundary asks for a
// smaller output and the reader writes each row once, in order, the full
// picture is never held: a nearest-neighbour output keeps only the rows and
// columns it picks, a smooth one folds each row into its filter. The reader
// still decodes every row, but memory holds one source row and the output.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/bgr_rows.h"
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
  // Source row `y` is written; rows must come in the promised order. The
  // target's palette and transparency must be set by the first Commit.
  void Commit(int y);
  // After the last row: a sampled picture of fewer than 8 bits a pixel
  // becomes 24-bit, as the sizing step turns it before it stretches.
  void Finish();

 private:
  void Pick(std::uint32_t source);
  void Fold();

  Bitmap& target_;
  bool sampled_ = false;
  bool bottomUp_ = false;
  int width_ = 0;
  PixelFormat format_;
  int bits_ = 0;
  std::size_t rowBytes_ = 0;
  std::vector<std::uint32_t> rows_, columns_;
  std::size_t next_ = 0;  // output rows filled, counted from the first row met
  PixelMemory row_;

  // The smooth stretch: rows turned to 24-bit on their way into the filter.
  std::unique_ptr<RowSink> smooth_;
  std::optional<BgrRows> bgr_;
  std::vector<std::uint8_t> bgrRow_;
  // Leading 32-bit rows whose alpha is all 0, held until a later row shows
  // whether the picture's alpha counts at all.
  bool alphaUndecided_ = false;
  std::vector<std::uint8_t> transparentRows_;
};

}  // namespace lumivo
