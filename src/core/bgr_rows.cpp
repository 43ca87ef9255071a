/*
 * Fills a 256-entry table of BGR triples once, from the format and palette, so that Convert only
 * reads it and one object serves every row. Indexed pixels look up palette colours or grey levels,
 * 15-bit words use the first byte of each entry as a 5-bit level, 24-bit rows are copied, and
 * 32-bit rows drop their alpha or lay it over white.
 */
#include "core/bgr_rows.h"

#include <cstring>

namespace lumivo {

namespace {

// Rounds (a·colour + (255 − a)·255) / 255: alpha 255 gives the colour back, alpha 0 gives 255, and
// colour 0 at alpha 128 gives (0 + 32385 + 127) / 255 = 127.
std::uint8_t OverWhite(std::uint8_t colour, std::uint8_t alpha) {
  return static_cast<std::uint8_t>((colour * alpha + 255 * (255 - alpha) + 127) / 255);
}

}  // namespace

BgrRows::BgrRows(PixelFormat format, const std::vector<PaletteEntry>& palette, bool blendAlpha)
    : format_(format), blend_(blendAlpha) {
  const int bits = BitsPerPixel(format);
  if (format == PixelFormat::Rgb15) {
    // Scales 5 bits to 8 by repeating the top bits below them: 31 gives 248 | 7 = 255, and 1 gives
    // 8.
    for (int v = 0; v < 32; ++v) table_[static_cast<std::size_t>(v)][0] = static_cast<std::uint8_t>(v << 3 | v >> 2);
  } else if (bits <= 8) {
    if (palette.empty()) {  // a picture without palette reads as grey levels
      const int levels = 1 << bits;
      for (int i = 0; i < levels; ++i) {
        // Evenly spaced from 0 to 255: 1 bit gives 0 and 255, and 4 bits give multiples of 17.
        const auto v = static_cast<std::uint8_t>(i * 255 / (levels - 1));
        table_[static_cast<std::size_t>(i)] = {v, v, v};
      }
    }
    // Entries past 256 are dropped, and indices past a short palette stay black from the zeroed
    // table.
    for (std::size_t i = 0; i < palette.size() && i < table_.size(); ++i) {
      const PaletteEntry& e = palette[i];
      const std::uint8_t alpha = blendAlpha ? e.alpha : 255;
      table_[i] = {OverWhite(e.blue, alpha), OverWhite(e.green, alpha), OverWhite(e.red, alpha)};
    }
  }
}

void BgrRows::Convert(const std::uint8_t* in, std::uint8_t* out, int width) const {
  switch (format_) {
    case PixelFormat::Indexed1:
    case PixelFormat::Indexed4: {
      const int bits = BitsPerPixel(format_);
      const int perByte = 8 / bits;
      const int mask = (1 << bits) - 1;
      for (int x = 0; x < width; ++x) {
        // Pixels are packed from the most significant bits: with 4 bits, pixel 0 is the high
        // nibble (shift 4) and pixel 1 the low one.
        const int index = (in[x / perByte] >> (8 - bits * (x % perByte + 1))) & mask;
        std::memcpy(out + 3 * x, table_[static_cast<std::size_t>(index)].data(), 3);
      }
      break;
    }
    case PixelFormat::Indexed8:
      for (int x = 0; x < width; ++x) std::memcpy(out + 3 * x, table_[in[x]].data(), 3);
      break;
    case PixelFormat::Rgb15:
      for (int x = 0; x < width; ++x) {
        // The word is little-endian, with blue in bits 0-4, green in bits 5-9 and red in bits
        // 10-14; bit 15 is ignored.
        const int word = in[2 * x] | in[2 * x + 1] << 8;
        out[3 * x] = table_[static_cast<std::size_t>(word & 31)][0];
        out[3 * x + 1] = table_[static_cast<std::size_t>((word >> 5) & 31)][0];
        out[3 * x + 2] = table_[static_cast<std::size_t>((word >> 10) & 31)][0];
      }
      break;
    case PixelFormat::Bgr24: std::memcpy(out, in, static_cast<std::size_t>(width) * 3); break;
    case PixelFormat::Bgra32:
      if (blend_) {
        for (int x = 0; x < width; ++x) {
          const std::uint8_t alpha = in[4 * x + 3];
          out[3 * x] = OverWhite(in[4 * x], alpha);
          out[3 * x + 1] = OverWhite(in[4 * x + 1], alpha);
          out[3 * x + 2] = OverWhite(in[4 * x + 2], alpha);
        }
      } else {
        for (int x = 0; x < width; ++x) std::memcpy(out + 3 * x, in + 4 * x, 3);
      }
      break;
  }
}

bool AnyAlpha(const std::uint8_t* row, int width) {
  for (int x = 0; x < width; ++x)
    if (row[4 * x + 3] != 0) return true;
  return false;
}

}  // namespace lumivo
