#pragma once
// The PNG row filter that libspng's choice among all five would take: the
// one whose filtered bytes, read as signed, sum to the least magnitude,
// the lower filter on a tie. Working it out here, 16 bytes at a time, and
// telling libspng the one filter spares it five scalar passes a row.

#include <cstddef>
#include <cstdint>

namespace lumivo {

// libspng gives up summing rows longer than this and keeps its own choice.
inline constexpr std::size_t kLongestChosenPngRow = 0x7fffffff / 128;

// 0 none, 1 sub, 2 up, 3 average, 4 Paeth, for the row of `bytes` bytes
// after `previous` (all zero above the first row) with `bytesPerPixel`
// bytes a pixel.
int ChoosePngFilter(const std::uint8_t* previous, const std::uint8_t* row, std::size_t bytes, int bytesPerPixel);

}  // namespace lumivo
