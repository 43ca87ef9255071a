#pragma once
// What an ICC profile says of the pixels it describes. Profiles come from
// untrusted files: lcms2 parses them, and one it cannot read describes
// nothing.

#include <cstdint>
#include <span>

namespace lumivo {

enum class ColourModel : std::uint8_t { Other, Grey, Rgb, Cmyk };

// From the header's data colour space; Other for less than a header.
ColourModel ModelOfProfile(std::span<const std::uint8_t> profile);

// An RGB profile whose colorants and curves are sRGB's within what 8-bit
// pixels show: converting through it to sRGB would change nothing, so it
// is never done. A profile lcms2 cannot read is not sRGB.
bool IsSrgbProfile(std::span<const std::uint8_t> profile);

}  // namespace lumivo
