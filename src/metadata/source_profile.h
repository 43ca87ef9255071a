#pragma once
// The ICC profile that describes a source's pixels as decoded, for the
// conversion into sRGB.

#include <cstdint>
#include <vector>

#include "metadata/source_metadata.h"

namespace lumivo {

// The profile the source embeds (a JPEG's APP2 chunks joined, or the
// block its reader handed over); without one, Adobe RGB when the EXIF
// block's interoperability index says "R03", as cameras set in Adobe RGB
// write it. Empty when nothing describes the pixels.
std::vector<std::uint8_t> SourceProfile(const SourceMetadata& metadata);

}  // namespace lumivo
