#pragma once
// Libraries that only give RGB(A) rows, turned into the bitmaps' BGR(A).

#include <cstddef>
#include <cstdint>

namespace lumivo {

// `pixels` pixels of `Channels` (3 or 4) bytes each from `from` to `to`, red
// and blue exchanged; `from` may be `to`.
template <int Channels>
void CopyRgbAsBgr(const std::uint8_t* from, std::uint8_t* to, std::size_t pixels) {
  static_assert(Channels == 3 || Channels == 4);
  for (std::size_t i = 0; i < pixels; ++i, from += Channels, to += Channels) {
    const std::uint8_t red = from[0], green = from[1], blue = from[2];
    to[0] = blue;
    to[1] = green;
    to[2] = red;
    if constexpr (Channels == 4) to[3] = from[3];
  }
}

}  // namespace lumivo
