#pragma once
// Where a reader writes its rows: the front of the road of one picture.
// The reader hands its rows over in its own order; the route it was given
// (core/output_route.h) decides what becomes of them. Rows handed over once
// each, in order, never make the whole picture: a nearest-neighbour output
// keeps only the rows and columns it picks, a smooth one folds each row
// into its filter, and a route with a stream passes the output rows on
// (turned to 24-bit) as they are made. Otherwise the rows land in the
// bitmap.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/bitmap.h"
#include "core/output_route.h"
#include "core/pixel_memory.h"

namespace lumivo {

// How a reader hands over its rows: each once, from the top or from the
// bottom, or in any order and more than once (passes, tiles, planes), which
// needs the whole picture.
enum class RowOrder { TopDown, BottomUp, Scattered };

class BgrFeed;

class SampledRows {
 public:
  // For a picture of `width` x `height` in `format`, which stands for one of
  // `stored` size when a decoder shrank it on load (else its own size).
  // Checks the limits and allocates `target` where the rows land; throws
  // TooLarge as AllocatePicture does.
  SampledRows(Bitmap& target, OutputRoute& route, int width, int height, PixelFormat format, RowOrder order,
              PictureSize stored = {});
  ~SampledRows();
  SampledRows(const SampledRows&) = delete;
  SampledRows& operator=(const SampledRows&) = delete;

  // Whether Row(y) is the bitmap's own row y, the picture loading whole.
  bool direct() const { return mode_ == Mode::Whole; }
  // Bytes a source row holds.
  std::size_t rowBytes() const { return rowBytes_; }
  // The next row, in the order promised, that the output needs: rows
  // before it may be skipped without a Commit. Past the last row (the
  // picture's height from the top, -1 from the bottom) when none is.
  int NeededRow() const;
  // Memory for source row `y` in the picture's format, at its full width,
  // valid until Commit(y).
  std::uint8_t* Row(int y);
  // Source row `y` is written; rows must come in the promised order. The
  // target's palette and transparency must be set by the first Commit.
  void Commit(int y);
  // Source row `y` held elsewhere, whole, in the picture's format: Row and
  // Commit without the copy.
  void Take(int y, const std::uint8_t* row);
  // After the last row: rows still held are passed on; a nearest-neighbour
  // output of fewer than 8 bits a pixel becomes 24-bit, as the sizing step
  // turns it before it stretches.
  void Finish();

 private:
  enum class Mode { Whole, Pass, Pick, Fold };
  void Pick(std::uint32_t source, const std::uint8_t* in);
  void GatherRow(const std::uint8_t* in, std::uint8_t* out) const;

  Bitmap& target_;
  Mode mode_ = Mode::Whole;
  bool bottomUp_ = false;
  int width_ = 0;
  int height_ = 0;
  PixelFormat format_;
  int bits_ = 0;
  std::size_t rowBytes_ = 0;
  std::vector<std::uint32_t> rows_, columns_;
  std::size_t next_ = 0;  // output rows made, counted from the first row met
  int handed_ = 0;        // source rows handed over
  PixelMemory memory_;
  std::uint8_t* row_ = nullptr;     // the source row being written
  std::uint8_t* picked_ = nullptr;  // a picked row on its way to the stream

  // Rows on their way on: a nearest pick or whole rows to the stream
  // (`stream_`), or any rows into the smooth stretch (`smooth_`).
  RowSink* stream_ = nullptr;
  std::unique_ptr<RowSink> smooth_;
  std::unique_ptr<BgrFeed> feed_;
};

}  // namespace lumivo
