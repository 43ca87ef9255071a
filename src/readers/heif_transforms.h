#pragma once
// The turn libheif gives a HEIF file's primary image: its irot and imir
// properties in the order the file associates them, as one EXIF
// orientation. libheif applies them whatever the EXIF block says, so an
// EXIF thumbnail (stored like the picture) must follow this turn.

#include <cstdint>
#include <span>

namespace lumivo {

// 1 to 8 as in EXIF; 1 when the primary image has no turn or mirror, or the
// boxes cannot be read.
int HeifPrimaryOrientation(std::span<const std::uint8_t> file);

}  // namespace lumivo
