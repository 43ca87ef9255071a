#pragma once
// A bounded look at a HEIF file's item boxes before libheif parses them:
// libheif builds every listed item and every grid tile, so a small file
// that lists tens of thousands of them would cost it far more memory than
// the picture is worth.

#include <cstdint>
#include <span>

namespace lumivo {

struct HeifItemCounts {
  std::uint64_t items = 0;       // entries of iinf
  std::uint64_t references = 0;  // the longest reference list of iref (a grid's tiles)
};

// What the top-level meta box lists; zero counts where the boxes are
// missing or damaged (libheif then says what is wrong).
HeifItemCounts CountHeifItems(std::span<const std::uint8_t> bytes);

// A grid of 256-pixel tiles covering the largest picture taken (2^28
// pixels) has 4096 tiles; real files list a few hundred items at most.
inline constexpr std::uint64_t kMostHeifItems = 16384;

}  // namespace lumivo
