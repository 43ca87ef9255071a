#pragma once
// The metadata blocks of a source that is not JPEG content, as the reader
// class that reads its content hands them over.

#include <cstdint>
#include <span>

#include "core/metadata_blocks.h"

namespace lumivo {

// Empty when no reader class takes the content or it reads no metadata.
// Never throws.
MetadataBlocks ReadMetadataBlocks(std::span<const std::uint8_t> bytes);

// The EXIF orientation the loader still has to apply, 0 when there is none
// or the decoder already turned the picture.
int BlocksOrientation(const MetadataBlocks& blocks);

}  // namespace lumivo
