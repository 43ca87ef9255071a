#pragma once
// The metadata blocks as the PNG chunks their readers look for: iCCP (the
// profile deflated, under a name), eXIf (the TIFF structure as it is) and an
// uncompressed iTXt "XML:com.adobe.xmp" with the XMP packet.

#include <cstdint>
#include <vector>

#include "core/metadata_blocks.h"
#include "core/result.h"

namespace lumivo {

// The chunks of the blocks that are not empty, whole (length, type, data,
// CRC), in that order, to go before the first IDAT; nothing for no blocks.
Result<std::vector<std::uint8_t>> PngMetadataChunks(const MetadataBlocks& blocks);

}  // namespace lumivo
