#pragma once
// A font as the settings store it: plain values, no GUI types.

#include <cstdint>
#include <string>

namespace lumivo {

inline constexpr std::uint32_t kWindowTextColour = 0x80000008;  // system colour: window text

// The sizes the font dialog offers, in points.
inline constexpr int kSmallestFontPoints = 1;
inline constexpr int kLargestFontPoints = 1638;

// The size in points a stored size stands for: its magnitude (older files
// may keep a font's height as a negative number), held to the dialog's
// range. Defined for every int, INT_MIN included.
constexpr int FontPoints(int size) {
  if (size < 0) size = size < -kLargestFontPoints ? kLargestFontPoints : -size;
  return size < kSmallestFontPoints ? kSmallestFontPoints : size > kLargestFontPoints ? kLargestFontPoints : size;
}

struct FontDescription {
  enum Style : int { kBold = 1, kItalic = 2, kUnderline = 4, kStrikeOut = 8 };

  std::string face = "MS Sans Serif";
  int charset = 1;                         // default character set
  std::uint32_t colour = kWindowTextColour;  // red in the low byte; high bit: system colour
  int size = 9;                            // points
  int style = 0;                           // Style bits

  friend bool operator==(const FontDescription&, const FontDescription&) = default;
};

}  // namespace lumivo
