#pragma once
// Bringing the working picture to its output size.

#include <memory>

#include "core/bitmap.h"
#include "core/output_route.h"
#include "core/result.h"

namespace lumivo {

// The size settings of a run: own width and height (-1 when not in own-size
// mode) and the percentage (0 when not in percent mode). With `fit`, width x
// height is a box that each picture is fitted into with its proportions kept;
// a picture that already fits keeps its size unless `enlarge` is set.
struct SizeRequest {
  int width = -1;
  int height = -1;
  int percent = 0;
  bool fit = false;
  bool enlarge = false;
  // A filtered stretch (StretchSmooth) in place of nearest neighbour.
  bool smooth = false;
};

// The output size of a picture of the given size, the one sizing decision of
// an entry: in percent mode the sides are (side / 100) x P in extended
// precision, ties to even, and a side of 0 or less keeps the source's
// length; a fit scales the shorter side the same way and never to 0.
PictureSize TargetSize(const SizeRequest& request, PictureSize source);

// Stretches the working picture onto its TargetSize, aspect ratio not kept:
// nearest-neighbour, or filtered when the request asks for smooth.
// `source` ends up holding the unscaled picture; a run passes the same one
// for every entry so that both bitmaps' memory is reused.
Status SizeWorkingPicture(Bitmap& working, const SizeRequest& request, Bitmap& source);
Status SizeWorkingPicture(Bitmap& working, const SizeRequest& request);
// The same onto a size decided before. A smooth stretch leaves a 24-bit
// picture.
Status StretchWorkingPicture(Bitmap& working, PictureSize size, bool smooth, Bitmap& source);

// The route of a load onto the size a request gives it, nearest neighbour
// or smooth as it asks, into the bitmap; a decoder may shrink a smooth
// load by `shrink` on load.
class SizedRoute final : public OutputRoute {
 public:
  explicit SizedRoute(const SizeRequest& request, int shrink = 1) : request_(request), shrink_(shrink) {}
  RowsPlan Plan(PictureSize stored) const override;
  RowSink* Stream(PictureSize) override { return nullptr; }
  std::unique_ptr<RowSink> SmoothInto(PictureSize stored, PictureSize delivered, Bitmap& target,
                                      bool bottomUp) const override;
  std::unique_ptr<RowSink> SmoothOnto(PictureSize stored, PictureSize delivered, PictureSize output,
                                      RowSink& out) const override;

 private:
  SizeRequest request_;
  int shrink_;
};

// Nearest-neighbour stretch of the whole source (8 bits a pixel or more)
// onto `target`, allocated here at `size` in the source's format; throws
// TooLarge when its memory is not to be had.
void StretchNearest(const Bitmap& source, Bitmap& target, PictureSize size);

}  // namespace lumivo
