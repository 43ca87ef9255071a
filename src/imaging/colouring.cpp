/*
 * Colours 24-bit BGR rows in place. A RowColouring is built once by a factory, then applied to
 * single rows or, after conversion to Bgr24, to a whole bitmap. Sepia and grey hand each row to
 * GreyTintRow, and grey is simply tint 0. An own colour maps each channel through a byte table,
 * with blue and green merged into one 65536-entry table indexed by both bytes.
 */
#include "imaging/colouring.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "imaging/grey_rows.h"
#include "platform/system_colour.h"

namespace lumivo {

namespace {

using ByteTable = std::array<std::uint8_t, 256>;

// v = ((f - o) p + p) / 2 in extended precision, cut toward zero, limited.
ByteTable OwnColourTable(double factor, double offset) {
  const long double step = static_cast<long double>(factor) - static_cast<long double>(offset);
  ByteTable table{};
  for (int p = 0; p < 256; ++p) {
    // With factor 2 and offset 0, p = 100 gives (200 + 100) / 2 = 150; results above 255 or below
    // 0 are clamped after the cut.
    const long double v = (step * p + p) / 2;
    const long long cut = static_cast<long long>(v);
    table[p] = static_cast<std::uint8_t>(std::clamp<long long>(cut, 0, 255));
  }
  return table;
}

}  // namespace

bool ConvertToGrey(Bitmap& bitmap) { return RowColouring::Sepia(0).Apply(bitmap); }

bool ApplySepia(Bitmap& bitmap, int strength) {
  return RowColouring::Sepia(strength).Apply(bitmap);
}

RowColouring RowColouring::Sepia(int strength) {
  RowColouring colouring;
  colouring.sepia_ = true;
  colouring.tint_ = strength;
  return colouring;
}

RowColouring RowColouring::OwnColour(std::uint32_t colour, int strength, bool whiteFilter) {
  const int s = std::clamp(strength, 0, 255);
  // Strength 255 would divide by zero, so it divides by 1 instead; red 255 at strength 0 gives fr
  // = 255 / 255 + 1 = 2.
  const int d = s == 255 ? 1 : 255 - s;
  const platform::PlainColour c = platform::ResolveColour(colour);
  const double fb = static_cast<double>(c.blue) / d + 1;
  const double fg = static_cast<double>(c.green) / d + 1;
  const double fr = static_cast<double>(c.red) / d + 1;
  const double o = whiteFilter ? (fb + fg + fr) / 9 : 0;
  const ByteTable blue = OwnColourTable(fb, o);
  const ByteTable green = OwnColourTable(fg, o);
  RowColouring colouring;
  colouring.red_ = OwnColourTable(fr, o);
  // Blue and green together as one 16-bit look-up: a third fewer loads and
  // stores in the loop, for a table that is built in microseconds.
  colouring.blueGreen_.resize(65536);
  for (int g = 0; g < 256; ++g)
    for (int b = 0; b < 256; ++b) {
      const std::uint8_t bytes[2] = {blue[b], green[g]};
      // The pair is copied in memory order, blue then green, so the 2-byte copy in Apply writes
      // row[0] and row[1] correctly on any byte order; the index g << 8 | b matches the lookup
      // there.
      std::memcpy(&colouring.blueGreen_[static_cast<std::size_t>(g << 8 | b)], bytes, 2);
    }
  return colouring;
}

void RowColouring::Apply(std::uint8_t* row, int width) const {
  if (sepia_) {
    GreyTintRow(row, width, tint_);
    return;
  }
  for (int x = 0; x < width; ++x, row += 3) {
    std::memcpy(row, &blueGreen_[std::uint16_t{row[0]} | std::uint16_t{row[1]} << 8], 2);
    row[2] = red_[row[2]];
  }
}

bool RowColouring::Apply(Bitmap& bitmap) const {
  if (!bitmap.ConvertToBgr24()) return false;
  for (int y = 0; y < bitmap.height(); ++y) Apply(bitmap.Row(y), bitmap.width());
  return true;
}

bool ApplyOwnColour(Bitmap& bitmap, std::uint32_t colour, int strength, bool whiteFilter) {
  return RowColouring::OwnColour(colour, strength, whiteFilter).Apply(bitmap);
}

}  // namespace lumivo
