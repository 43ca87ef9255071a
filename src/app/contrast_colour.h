#pragma once
// Colour values as the settings hold them (red in the low byte), their
// contrast, and the black-or-white rule for text on a coloured background.

#include <QColor>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace lumivo::app {

inline constexpr std::uint32_t kBlack = 0x000000;
inline constexpr std::uint32_t kWhite = 0xFFFFFF;

// Relative luminance of a colour (0 black .. 1 white), as the WCAG weighs
// the sRGB channels after undoing their gamma.
inline double RelativeLuminance(std::uint32_t colour) {
  const auto linear = [](std::uint32_t channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(colour & 0xFF) + 0.7152 * linear((colour >> 8) & 0xFF) +
         0.0722 * linear((colour >> 16) & 0xFF);
}

// From 1:1 (same luminance) to 21:1 (black on white); text wants 4.5:1.
inline double ContrastRatio(std::uint32_t a, std::uint32_t b) {
  const double la = RelativeLuminance(a);
  const double lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

inline constexpr double kMinimumTextContrast = 4.5;

// Black or white, whichever stands out more. Weighing by luminance rather
// than by a luma threshold keeps every background at 4.5:1 or better (the
// worst case is about 4.58:1), where the luma rule put white text on the
// tab blue at 3.8:1.
inline std::uint32_t ContrastTextColour(std::uint32_t background) {
  return ContrastRatio(background, kBlack) >= ContrastRatio(background, kWhite) ? kBlack : kWhite;
}

constexpr std::uint32_t ColourValue(int red, int green, int blue) {
  return static_cast<std::uint32_t>(red) | static_cast<std::uint32_t>(green) << 8 |
         static_cast<std::uint32_t>(blue) << 16;
}

inline QColor ToQColor(std::uint32_t value) {
  return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>((value >> 16) & 0xFF));
}

inline std::uint32_t ToColourValue(const QColor& colour) {
  return ColourValue(colour.red(), colour.green(), colour.blue());
}

// The colours the window is painted in.
inline constexpr std::uint32_t kTabBlue = ColourValue(0, 127, 255);
inline constexpr std::uint32_t kSkyBlue = ColourValue(166, 202, 240);
inline constexpr std::uint32_t kSteelBlue = ColourValue(58, 109, 165);
inline constexpr std::uint32_t kPureRed = ColourValue(255, 0, 0);
// Pure red reaches only 4:1 on white; a failed preview's counter takes this.
inline constexpr std::uint32_t kErrorRed = ColourValue(204, 0, 0);
// The file list's selection: dark enough that its pure red text keeps 5:1.
inline constexpr std::uint32_t kSelectedEntryBackground = ColourValue(0, 0, 48);
// Selections elsewhere: white text on the steel blue.
inline constexpr std::uint32_t kSelectionBlue = kSteelBlue;

}  // namespace lumivo::app
