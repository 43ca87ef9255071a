#pragma once
// The two colourings of a conversion: sepia, and an own colour with an
// optional white filter. Both make the bitmap 24-bit and change it in place.

#include <array>
#include <cstdint>
#include <vector>

#include "core/bitmap.h"

namespace lumivo {

// Grey, then red + 2a and green + a (a = strength 1..100, used unscaled).
// False only when the bitmap cannot be made 24-bit; it is then unchanged.
[[nodiscard]] bool ApplySepia(Bitmap& bitmap, int strength);

// The grey pass of ApplySepia on its own.
[[nodiscard]] bool ConvertToGrey(Bitmap& bitmap);

// colour: a stored colour value (0x1FFFFFFF, "no colour", acts as white);
// strength: 0..255, the percentage through PercentToByte.
[[nodiscard]] bool ApplyOwnColour(Bitmap& bitmap, std::uint32_t colour, int strength, bool whiteFilter);

// A colouring prepared once, for a whole bitmap or for 24-bit rows as they
// pass on their way to the encoder.
class RowColouring {
 public:
  static RowColouring Sepia(int strength);
  static RowColouring OwnColour(std::uint32_t colour, int strength, bool whiteFilter);

  void Apply(std::uint8_t* row, int width) const;
  // The bitmap made 24-bit first; false, and unchanged, when it cannot be.
  [[nodiscard]] bool Apply(Bitmap& bitmap) const;

 private:
  RowColouring() = default;

  bool sepia_ = false;
  int tint_ = 0;  // sepia: grey and tint in one walk, the tint depends on the grey alone
  std::array<std::uint8_t, 256> red_{};
  std::vector<std::uint16_t> blueGreen_;
};

}  // namespace lumivo
