#pragma once
// The smooth stretch: a separable Lanczos-3 filter whose kernel widens by
// the reduction factor, so that a reduction averages every source pixel it
// covers instead of dropping rows and columns.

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

}  // namespace lumivo
