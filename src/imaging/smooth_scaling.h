#pragma once
// The smooth stretch: a separable Lanczos-3 filter whose kernel widens by
// the reduction factor, so that a reduction averages every source pixel it
// covers instead of dropping rows and columns.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/bitmap.h"

namespace lumivo {

// Resamples the whole 24-bit source onto the whole 24-bit target, each axis
// on its own: a side that keeps its length is copied, one that shrinks is
// filtered with the kernel stretched by the factor (antialiased), one that
// grows is interpolated with the plain kernel. Both must be Bgr24 and not
// empty.
void StretchSmooth(const Bitmap& source, Bitmap& target);

// How many source pixels the target spans on each side, where that is not
// the source's whole size.
struct SourceExtent {
  double width = 0;
  double height = 0;
};
void StretchSmooth(const Bitmap& source, Bitmap& target, SourceExtent extent);

// libjpeg's decode of a `full` picture at 1/2, 1/4 or 1/8 rounds its sides
// up: the last row and column stand for fewer pixels than the others, so the
// picture spans full / n of its pixels, not all of them.
SourceExtent ScaledDecodeExtent(PictureSize full, PictureSize decoded);

struct AxisTaps;

// The stretch built from source rows handed over one at a time, in order
// (from the bottom with `bottomUp`): only the rows the next target rows
// mix are held. `target` is 24-bit at its output size; every source row
// is 24-bit at the source's width.
class SmoothRows final : public RowSink {
 public:
  SmoothRows(PictureSize source, Bitmap& target, SourceExtent extent, bool bottomUp);
  // The target rows go to `out` as they are made, top first, each once (24-bit at
  // the output width); no target picture is kept.
  SmoothRows(PictureSize source, PictureSize output, RowSink& out, SourceExtent extent);
  ~SmoothRows() override;
  void Take(const std::uint8_t* row) override;
  // `stays`: the row's memory lasts until the end, and need not be copied.
  void Take(const std::uint8_t* row, bool stays);

 private:
  SmoothRows(PictureSize source, PictureSize output, Bitmap* target, RowSink* out, SourceExtent extent,
             bool bottomUp);

  Bitmap* target_;
  RowSink* out_;
  int outputHeight_;
  int sourceWidth_;
  bool bottomUp_;
  bool verticalFirst_;
  std::unique_ptr<AxisTaps> columns_, rows_;
  int ringRows_ = 1;
  std::size_t ringBytes_ = 0;
  std::vector<std::uint8_t> storage_, mixed_, line_;
  std::vector<const std::uint8_t*> ring_, taps_;
  int taken_ = 0;  // source rows taken
  int made_ = 0;   // target rows written
};

// What the loading boundary hands readers to reduce smoothly as they decode.
// `delivered` may be a reduced decode of a `full` picture (see
// ScaledDecodeExtent).
std::unique_ptr<RowSink> MakeSmoothRows(PictureSize full, PictureSize delivered, Bitmap& target, bool bottomUp);

// The same stretch handing its rows to `out` at `output` size.
std::unique_ptr<RowSink> MakeSmoothStream(PictureSize full, PictureSize delivered, PictureSize output, RowSink& out);

}  // namespace lumivo
