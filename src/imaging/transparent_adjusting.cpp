/*
 * Adjusts 32-bit pictures with straight alpha by passing their colour through the 24-bit tools.
 * Smooth stretching splits the picture into premultiplied colour and an alpha plane copied into
 * all three channels, stretches each with StretchSmooth and divides them back. Colouring copies
 * each row's BGR out, colours it and writes it back. Drawing a mark draws it on a BGR copy and on
 * a black coverage picture, then composites from both. Memory is reserved through the budget
 * before each set of buffers is allocated.
 */
#include "imaging/transparent_adjusting.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/memory_budget.h"
#include "imaging/sizing.h"
#include "imaging/smooth_scaling.h"

namespace lumivo {

namespace {

constexpr int kBgra = 4;
constexpr int kBgr = 3;

// The colour multiplied by alpha and the alpha (in all three channels, so
// that the filter built for BGR takes it), each as a 24-bit picture.
Status Split(const Bitmap& picture, Bitmap& colour, Bitmap& alpha) {
  const int width = picture.width(), height = picture.height();
  if (Status room = ReserveMemory(MemoryPart::Buffers, 2 * BitmapBytes(width, height, PixelFormat::Bgr24)); !room)
    return room;
  if (Status made = colour.Allocate(width, height, PixelFormat::Bgr24); !made) return made;
  if (Status made = alpha.Allocate(width, height, PixelFormat::Bgr24); !made) return made;
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* in = picture.Row(y);
    std::uint8_t* c = colour.Row(y);
    std::uint8_t* a = alpha.Row(y);
    for (int x = 0; x < width; ++x, in += kBgra, c += kBgr, a += kBgr) {
      const unsigned opacity = in[3];
      // Premultiplies with rounding: colour 200 at opacity 128 gives (25600 + 127) / 255 = 100.
      for (int k = 0; k < kBgr; ++k) c[k] = static_cast<std::uint8_t>((in[k] * opacity + 127) / 255);
      a[0] = a[1] = a[2] = in[3];
    }
  }
  return {};
}

// The straight colour again from the filtered planes.
void Join(const Bitmap& colour, const Bitmap& alpha, Bitmap& picture) {
  for (int y = 0; y < picture.height(); ++y) {
    const std::uint8_t* c = colour.Row(y);
    const std::uint8_t* a = alpha.Row(y);
    std::uint8_t* out = picture.Row(y);
    for (int x = 0; x < picture.width(); ++x, c += kBgr, a += kBgr, out += kBgra) {
      const unsigned opacity = a[0];
      for (int k = 0; k < kBgr; ++k)
        out[k] = opacity == 0 ? 0 : static_cast<std::uint8_t>(std::min(255u, (c[k] * 255u + opacity / 2) / opacity));
      out[3] = static_cast<std::uint8_t>(opacity);
    }
  }
}

}  // namespace

Status StretchTransparent(Bitmap& picture, PictureSize size, bool smooth) {
  // An empty picture or one already at `size` is left alone and counts as success.
  if (picture.empty() || size == PictureSize{picture.width(), picture.height()}) return {};
  if (Status room = ReserveMemory(MemoryPart::Buffers, BitmapBytes(size.width, size.height, PixelFormat::Bgra32));
      !room)
    return room;
  Bitmap target;
  if (!smooth) {
    try {
      // StretchNearest reports a size it cannot make by throwing TooLarge, turned here into a
      // TooLarge error.
      StretchNearest(picture, target, size);
    } catch (const TooLarge& failure) {
      return Error{failure.what(), ErrorKind::TooLarge};
    }
    picture = std::move(target);
    return {};
  }
  Bitmap colour, alpha;
  if (Status split = Split(picture, colour, alpha); !split) return split;
  Bitmap colourOut, alphaOut;
  if (Status room = ReserveMemory(MemoryPart::Buffers, 2 * BitmapBytes(size.width, size.height, PixelFormat::Bgr24));
      !room)
    return room;
  if (Status made = colourOut.Allocate(size.width, size.height, PixelFormat::Bgr24); !made) return made;
  if (Status made = alphaOut.Allocate(size.width, size.height, PixelFormat::Bgr24); !made) return made;
  // Both planes go through the same filter, so each output pixel's colour and alpha come from the
  // same weights, which the division in Join needs.
  StretchSmooth(colour, colourOut);
  StretchSmooth(alpha, alphaOut);
  if (Status made = target.Allocate(size.width, size.height, PixelFormat::Bgra32); !made) return made;
  Join(colourOut, alphaOut, target);
  target.setTransparent(true);
  picture = std::move(target);
  return {};
}

void ColourTransparent(Bitmap& picture, const RowColouring& colouring) {
  std::vector<std::uint8_t> row(static_cast<std::size_t>(picture.width()) * kBgr);
  for (int y = 0; y < picture.height(); ++y) {
    std::uint8_t* pixels = picture.Row(y);
    // Gathers the BGR of each BGRA pixel into a packed row for the colouring and scatters it back,
    // so the alpha bytes are never touched.
    for (int x = 0; x < picture.width(); ++x) std::memcpy(&row[static_cast<std::size_t>(x) * kBgr], pixels + x * kBgra, kBgr);
    colouring.Apply(row.data(), picture.width());
    for (int x = 0; x < picture.width(); ++x) std::memcpy(pixels + x * kBgra, &row[static_cast<std::size_t>(x) * kBgr], kBgr);
  }
}

Status DrawOverTransparent(Bitmap& picture, const std::function<Status(Bitmap&)>& draw,
                           const std::function<Status(Bitmap&)>& cover) {
  const int width = picture.width(), height = picture.height();
  if (Status room = ReserveMemory(MemoryPart::Buffers, 3 * BitmapBytes(width, height, PixelFormat::Bgr24)); !room)
    return room;
  Bitmap drawn, covered;
  if (Status made = drawn.Allocate(width, height, PixelFormat::Bgr24); !made) return made;
  // The coverage picture starts black, so pixels the mark does not reach have coverage 0 and are
  // skipped below.
  if (Status made = covered.Create(width, height, PixelFormat::Bgr24, 0); !made) return made;
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* in = picture.Row(y);
    std::uint8_t* out = drawn.Row(y);
    for (int x = 0; x < width; ++x) std::memcpy(out + x * kBgr, in + x * kBgra, kBgr);
  }
  if (Status made = draw(drawn); !made) return made;
  if (Status made = cover(covered); !made) return made;
  // The drawn colour D is the mark M over the picture's colour P at the
  // mark's coverage c: D = M c + P (1 - c). Over a pixel of opacity a the
  // mark gives opacity c + a (1 - c) and colour (M c + P a (1 - c)) / that.
  for (int y = 0; y < height; ++y) {
    std::uint8_t* p = picture.Row(y);
    const std::uint8_t* d = drawn.Row(y);
    const std::uint8_t* m = covered.Row(y);
    for (int x = 0; x < width; ++x, p += kBgra, d += kBgr, m += kBgr) {
      const int c = m[0];
      // Uncovered pixels keep their colour and alpha exactly.
      if (c == 0) continue;
      const int a = p[3];
      // Full coverage over a clear pixel: c = 255, a = 0 gives 65025, alpha (65025 + 127) / 255 =
      // 255, and the colour below works out to D itself.
      const int opacity = c * 255 + a * (255 - c);  // in 255ths squared
      for (int k = 0; k < kBgr; ++k) {
        // Negative where rounding in `drawn` leaves D below P (1 - c); the clamp below keeps the
        // result a byte.
        const int markPart = d[k] * 255 - p[k] * (255 - c);  // M c, in 255ths
        const int value = (markPart * 255 + p[k] * a * (255 - c) + opacity / 2) / opacity;
        p[k] = static_cast<std::uint8_t>(std::clamp(value, 0, 255));
      }
      // Back from 255ths squared to a byte alpha, rounded.
      p[3] = static_cast<std::uint8_t>((opacity + 127) / 255);
    }
  }
  return {};
}

}  // namespace lumivo
