/*
 * Decides output sizes and carries out stretches of the working bitmap. TargetSize turns a request
 * into one size, by a box fit, a percentage or fixed sides. SizedRoute hands that size to loaders,
 * so rows are sampled while decoding. StretchWorkingPicture resizes a bitmap already loaded: it
 * swaps the picture into `source` and rebuilds `working` at the new size, nearest through the same
 * row sampler that decoders feed.
 */
#include "imaging/sizing.h"

#include <cstring>
#include <vector>

#include "core/memory_budget.h"
#include "core/output_route.h"
#include "core/sampled_rows.h"
#include "core/rounding.h"
#include "imaging/smooth_scaling.h"

namespace lumivo {

namespace {

int Scaled(int side, int percent) {
  // For example, side 250 at 33% is 82.5, which ties to even and gives 82.
  return static_cast<int>(RoundTiesEven(static_cast<long double>(side) / 100.0L * percent));
}

// side x (to / from), rounded as percent sizing rounds, at least 1.
int ScaledBy(int side, int to, int from) {
  // For example, side 3 halved is 1.5, which gives 2; a result under 1 becomes 1.
  const auto scaled = RoundTiesEven(static_cast<long double>(side) / from * to);
  return scaled < 1 ? 1 : static_cast<int>(scaled);
}

PictureSize Fitted(const SizeRequest& box, PictureSize source) {
  const auto [width, height] = source;
  // A source or box with a side of 0 or less leaves the size as it is.
  if (width <= 0 || height <= 0 || box.width <= 0 || box.height <= 0) return source;
  if (!box.enlarge && width <= box.width && height <= box.height) return source;
  // Whichever side meets its edge of the box first decides; exact in integers.
  const bool widthDecides =
      static_cast<long long>(box.width) * height <= static_cast<long long>(box.height) * width;
  if (widthDecides) return {box.width, ScaledBy(height, box.width, width)};
  return {ScaledBy(width, box.height, height), box.height};
}

}  // namespace

RowsPlan SizedRoute::Plan(PictureSize stored) const {
  // The decoder shrink factor is passed on only for smooth loads; nearest loads always get 1.
  return {TargetSize(request_, stored), request_.smooth ? Reduction::Smooth : Reduction::Nearest,
          request_.smooth ? shrink_ : 1};
}

std::unique_ptr<RowSink> SizedRoute::SmoothInto(PictureSize stored, PictureSize delivered, Bitmap& target,
                                                bool bottomUp) const {
  return MakeSmoothRows(stored, delivered, target, bottomUp);
}

std::unique_ptr<RowSink> SizedRoute::SmoothOnto(PictureSize stored, PictureSize delivered, PictureSize output,
                                                RowSink& out) const {
  return MakeSmoothStream(stored, delivered, output, out);
}

void StretchNearest(const Bitmap& source, Bitmap& target, PictureSize size) {
  if (size == PictureSize{source.width(), source.height()}) {
    target = source;
    return;
  }
  // The rows a reader hands over in order take the same road: one
  // nearest-neighbour loop for decoders and stretches alike.
  SizedRoute route({size.width, size.height});
  SampledRows rows(target, route, source.width(), source.height(), source.format(), RowOrder::TopDown);
  target.palette() = source.palette();
  target.setTransparent(source.transparent());
  // NeededRow gives the next source row the sampler wants, so skipped rows are never read; the
  // loop ends once it names a row past the last.
  for (int y = rows.NeededRow(); y < source.height(); y = rows.NeededRow()) rows.Take(y, source.Row(y));
  rows.Finish();
}

PictureSize TargetSize(const SizeRequest& request, PictureSize source) {
  if (request.fit) return Fitted(request, source);
  int width = request.width, height = request.height;
  if (request.percent > 0) {
    width = Scaled(source.width, request.percent);
    height = Scaled(source.height, request.percent);
  }
  return {width > 0 ? width : source.width, height > 0 ? height : source.height};
}

Status SizeWorkingPicture(Bitmap& working, const SizeRequest& request, Bitmap& source) {
  return StretchWorkingPicture(working, TargetSize(request, {working.width(), working.height()}), request.smooth,
                               source);
}

Status StretchWorkingPicture(Bitmap& working, PictureSize size, bool smooth, Bitmap& source) {
  const auto [targetWidth, targetHeight] = size;
  // An empty picture or an unchanged size returns without touching either bitmap.
  if (working.empty() || (targetWidth == working.width() && targetHeight == working.height())) return {};
  // The filter mixes colours, which neither a palette nor hidden colours
  // under transparent pixels survive.
  if (smooth ? working.format() != PixelFormat::Bgr24 : BitsPerPixel(working.format()) < 8) {
    if (Status converted = working.ConvertToBgr24(); !converted) return converted;
  }
  // The output is made beside the picture.
  if (Status room = ReserveMemory(MemoryPart::Buffers, BitmapBytes(targetWidth, targetHeight, working.format())); !room)
    return room;
  // After the swap, `source` holds the picture and `working` holds the old buffer for reuse.
  working.Swap(source);
  if (!smooth) {
    try {
      StretchNearest(source, working, size);
    } catch (const TooLarge& failure) {
      working.Swap(source);  // the picture stays usable
      return Error{failure.what(), ErrorKind::TooLarge};
    }
    return {};
  }
  // If allocation fails, swapping back restores the picture into `working`.
  if (Status made = working.Allocate(targetWidth, targetHeight, source.format()); !made) {
    working.Swap(source);
    return made;
  }
  working.palette() = source.palette();
  working.setTransparent(source.transparent());
  StretchSmooth(source, working);
  return {};
}

Status SizeWorkingPicture(Bitmap& working, const SizeRequest& request) {
  // Each call gets a fresh scratch bitmap, so nothing is reused across calls.
  Bitmap source;
  return SizeWorkingPicture(working, request, source);
}

}  // namespace lumivo
