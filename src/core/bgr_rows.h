#pragma once
// Turns rows of any pixel format into BGR, the way a whole picture turns:
// palettes through a table, 15-bit words expanded, alpha laid over white.

#include <array>
#include <cstdint>
#include <vector>

#include "core/bitmap.h"

namespace lumivo {

class BgrRows {
 public:
  // `blendAlpha`: lay 32-bit pixels and transparent palette entries over
  // white at their alpha; otherwise alpha is left out.
  BgrRows(PixelFormat format, const std::vector<PaletteEntry>& palette, bool blendAlpha);

  // `width` pixels from `in` (in the format) to `out` (3 bytes a pixel).
  void Convert(const std::uint8_t* in, std::uint8_t* out, int width) const;

 private:
  PixelFormat format_;
  bool blend_;
  std::array<std::array<std::uint8_t, 3>, 256> table_{};  // palette colours, or 5-bit levels in [0]
};

// Whether any pixel of a 32-bit row has an alpha other than 0: a picture
// whose alpha is 0 throughout means no alpha at all.
bool AnyAlpha(const std::uint8_t* row, int width);

}  // namespace lumivo
