#pragma once
// Bytes with their bit order turned round, for data written lowest bit
// first (TIFF's FillOrder 2).

#include <array>
#include <cstdint>

namespace lumivo {

// The byte with bit 0 and bit 7 swapped, 1 and 6, and so on.
inline const std::array<std::uint8_t, 256>& BitReversal() {
  static const auto table = [] {
    std::array<std::uint8_t, 256> t{};
    for (std::size_t i = 0; i < 256; ++i) {
      std::size_t r = 0;
      for (std::size_t b = 0; b < 8; ++b) r |= ((i >> b) & 1) << (7 - b);
      t[i] = static_cast<std::uint8_t>(r);
    }
    return t;
  }();
  return table;
}

}  // namespace lumivo
