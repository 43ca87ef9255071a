/*
 * Scales, places and blends a picture watermark onto a working picture. ApplyPictureWatermark
 * converts the working picture to BGR, works out the scaled size with ScaledWatermarkSize and the
 * corner with PlaceWatermark, clips that rectangle to the band of `height` rows, stretches only
 * the visible window of the mark with StretchBoxAverage and hands it to BlendWatermark. Positions
 * and clips are computed in 64 bits, so sums of margins and sizes stay exact before ToInt
 * saturates them back to int.
 */
#include "imaging/watermark.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "core/memory_budget.h"
#include "core/rounding.h"
#include "core/text_format.h"
#include "imaging/halftone_stretch.h"
#include "resources/texts.h"

namespace lumivo {

namespace {

// Saturates instead of wrapping: a position past the int range becomes the nearest int limit.
int ToInt(std::int64_t value) {
  return static_cast<int>(
      std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The part of a w x h rectangle at (x, y) that lies on a W x H picture.
struct Clip {
  std::int64_t left, top, right, bottom;  // right and bottom exclusive
  bool empty() const { return left >= right || top >= bottom; }
};

// Intersects [x, x+w) by [y, y+h) with the picture; a rectangle wholly off it yields left >= right
// or top >= bottom. E.g. x = -10, w = 30 on width 15 gives columns 0 to 15.
Clip ClipToPicture(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h, int width, int height) {
  return {std::max<std::int64_t>(x, 0), std::max<std::int64_t>(y, 0), std::min<std::int64_t>(x + w, width),
          std::min<std::int64_t>(y + h, height)};
}

}  // namespace

double WatermarkScaleFactor(int index) {
  // Index -1 gives -8, which ScaledWatermarkSize takes by its absolute value as eight; other
  // indices out of range fall back to the default choice.
  if (index == -1) return -8;
  if (index < 0 || index >= static_cast<int>(kWatermarkScaleChoices.size())) index = kDefaultWatermarkScaleIndex;
  return kWatermarkScaleChoices[static_cast<std::size_t>(index)].factor;
}

PixelPoint PlaceWatermark(int position, int marginX, int marginY, int width, int height, int watermarkWidth,
                          int watermarkHeight) {
  const std::int64_t mx = marginX, my = marginY, W = width, H = height, w = watermarkWidth, h = watermarkHeight;
  std::int64_t x = mx, y = my;
  // Positions not named here keep the margins as the top-left corner. The centre case shifts from
  // the middle by the margins: W = 100, w = 30, mx = 5 gives x = 5 + 50 - 15 = 40.
  switch (position) {
    case kBottomLeft: y = H - my - h; break;
    case kTopRight: x = W - mx - w; break;
    case kBottomRight:
      x = W - mx - w;
      y = H - my - h;
      break;
    case kCentre:
      x = mx + W / 2 - w / 2;
      y = my + H / 2 - h / 2;
      break;
    default: break;
  }
  return {ToInt(x), ToInt(y)};
}

Result<PixelSize> ScaledWatermarkSize(int width, int height, double factor) {
  // Negative sides count as zero and the factor's sign is dropped; sides round half to even, so
  // 2.5 becomes 2.
  const long double k = std::fabs(static_cast<long double>(factor));
  const long double w = static_cast<long double>(std::max(width, 0)) * k;
  const long double h = static_cast<long double>(std::max(height, 0)) * k;
  // An infinite or NaN factor is reported as invalid before the size check.
  if (!std::isfinite(k)) return Error{TranslatedText(texts::kStretchInvalid)};
  const auto limit = static_cast<long double>(Bitmap::kPixelLimit);
  // The sizes in the message are capped at 1e15 so the conversion to long long stays in range.
  if (w > limit || h > limit)
    return Error{FormatText(texts::kPictureTooLarge, static_cast<long long>(std::min(w, 1e15L)),
                            static_cast<long long>(std::min(h, 1e15L))),
                 ErrorKind::TooLarge};
  return PixelSize{static_cast<int>(RoundTiesEven(w)), static_cast<int>(RoundTiesEven(h))};
}

namespace {

// `picture` itself when it is BGR already, else its copy in BGR made in
// `converted` (transparent parts laid over white).
Result<const Bitmap*> InBgr24(const Bitmap& picture, Bitmap& converted) {
  if (picture.format() == PixelFormat::Bgr24) return &picture;
  converted = picture;
  if (Status made = converted.ConvertToBgr24(); !made) return made.error();
  return &converted;
}

}  // namespace

Status BlendWatermark(const Bitmap& watermark, Bitmap& working, int x, int y, int a) {
  if (Status made = working.ConvertToBgr24(); !made) return made;
  Bitmap converted;
  const Result<const Bitmap*> inBgr = InBgr24(watermark, converted);
  if (!inBgr) return inBgr.status();
  const Bitmap* mark = *inBgr;
  const Clip clip = ClipToPicture(x, y, mark->width(), mark->height(), working.width(), working.height());
  if (clip.empty()) return {};
  // The weight is what the picture keeps: 0 copies the mark over, 255 leaves the picture as it is;
  // a = 51 with mark 200 over picture 100 gives (200 * 204 + 100 * 51) / 255 = 180.
  const int weight = std::clamp(a, 0, 255);
  const std::size_t bytes = static_cast<std::size_t>(3 * (clip.right - clip.left));
  // The mark's row starts `clip.left - x` pixels in, which is non-zero only when x is negative.
  const std::size_t markOffset = static_cast<std::size_t>(3 * (clip.left - x));
  const std::size_t pictureOffset = static_cast<std::size_t>(3 * clip.left);
  for (std::int64_t row = clip.top; row < clip.bottom; ++row) {
    const std::uint8_t* s = mark->Row(static_cast<int>(row - y)) + markOffset;
    std::uint8_t* p = working.Row(static_cast<int>(row)) + pictureOffset;
    if (weight == 0) {
      std::memcpy(p, s, bytes);
      continue;
    }
    for (std::size_t i = 0; i < bytes; ++i)
      p[i] = static_cast<std::uint8_t>((s[i] * (255 - weight) + p[i] * weight) / 255);
  }
  return {};
}

Status ApplyPictureWatermark(Bitmap& working, const Bitmap& picture, int position, double factor,
                             int transparencyPercent, bool transparency, int marginX, int marginY, int top,
                             int height) {
  if (height < 0) height = working.height();
  if (Status made = working.ConvertToBgr24(); !made) return made;
  if (picture.empty()) return Error{TranslatedText(texts::kWatermarkPictureMissing)};
  // Without transparency the weight is 0, so the mark is copied outright.
  const int a = transparency ? PercentToByte(std::clamp(transparencyPercent, 0, 100)) : 0;
  const Result<PixelSize> size = ScaledWatermarkSize(picture.width(), picture.height(), factor);
  if (!size) return size.status();
  // A mark scaled to nothing or an empty picture is no error; nothing is drawn.
  if (size->width == 0 || size->height == 0 || working.empty()) return {};

  // Placement and clipping use `height` rather than the working picture's own height; the rows are
  // shifted by `top` only when blending.
  const PixelPoint at = PlaceWatermark(position, marginX, marginY, working.width(), height, size->width, size->height);
  const Clip clip = ClipToPicture(at.x, at.y, size->width, size->height, working.width(), height);
  if (clip.empty()) return {};

  // Transparent parts come out white; a picture already in BGR (as a run
  // keeps it) is not copied for every entry.
  Bitmap converted;
  const Result<const Bitmap*> natural = InBgr24(picture, converted);
  if (!natural) return natural.status();
  // Only the part that lands on the picture is stretched: an eightfold
  // watermark on a small picture costs no more than the picture.
  const PixelRect window{static_cast<int>(clip.left - at.x), static_cast<int>(clip.top - at.y),
                         static_cast<int>(clip.right - clip.left), static_cast<int>(clip.bottom - clip.top)};
  // Reserves the three bytes per pixel of the stretched window, not of the whole scaled mark.
  if (Status room = ReserveMemory(MemoryPart::Buffers, std::uint64_t{3} * static_cast<std::uint64_t>(window.width) *
                                                           static_cast<std::uint64_t>(window.height));
      !room)
    return room;
  Bitmap part;
  // The natural mark is scaled to the full size but only `window` is produced, so `part` is the
  // visible piece and is blended at the clip's corner.
  if (Status stretched = StretchBoxAverage(**natural, size->width, size->height, window, part); !stretched)
    return stretched;
  return BlendWatermark(part, working, static_cast<int>(clip.left), static_cast<int>(clip.top) - top, a);
}

}  // namespace lumivo
