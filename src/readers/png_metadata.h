#pragma once
// The metadata a PNG file carries: eXIf, the XMP packet of an iTXt
// "XML:com.adobe.xmp" and the iCCP profile, inflated.

#include <cstdint>
#include <span>

#include "core/metadata_blocks.h"

namespace lumivo {

// Never throws; a chunk that is broken, cut short or too big is left out.
MetadataBlocks PngMetadata(std::span<const std::uint8_t> bytes);

}  // namespace lumivo
