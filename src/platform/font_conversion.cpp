/*
 * Converts in both directions between the program's FontDescription and Qt's QFont. Face, point
 * size and the four style bits map one to one, while colour and charset, which a QFont does not
 * carry, are passed into FromQFont.
 */
#include "platform/font_conversion.h"

#include <algorithm>
#include <cmath>

namespace lumivo::platform {

namespace {

constexpr double kPointsPerPixelAt96Dpi = 72.0 / 96.0;

}  // namespace

QFont ToQFont(const FontDescription& description) {
  QFont font(QString::fromStdString(description.face));
  font.setPointSize(FontPoints(description.size));
  font.setBold((description.style & FontDescription::kBold) != 0);
  font.setItalic((description.style & FontDescription::kItalic) != 0);
  font.setUnderline((description.style & FontDescription::kUnderline) != 0);
  font.setStrikeOut((description.style & FontDescription::kStrikeOut) != 0);
  return font;
}

FontDescription FromQFont(const QFont& font, std::uint32_t colour, int charset) {
  FontDescription description;
  description.face = font.family().toStdString();
  // Qt reports a point size of -1 for a font set in pixels, so such a size is converted at 96 dpi
  // instead. For example, 16 pixels times 0.75 gives 12 points, which is then rounded and clamped
  // to the allowed point range.
  const double points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * kPointsPerPixelAt96Dpi;
  description.size = static_cast<int>(std::clamp<long>(std::lround(points), kSmallestFontPoints, kLargestFontPoints));
  description.style = (font.bold() ? FontDescription::kBold : 0) | (font.italic() ? FontDescription::kItalic : 0) |
                      (font.underline() ? FontDescription::kUnderline : 0) |
                      (font.strikeOut() ? FontDescription::kStrikeOut : 0);
  description.colour = colour;
  description.charset = charset;
  return description;
}

}  // namespace lumivo::platform
