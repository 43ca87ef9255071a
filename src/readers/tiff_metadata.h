#pragma once
// The metadata a TIFF file carries for its first picture: the EXIF part of
// its tags rebuilt as an EXIF block, the XMP packet (tag 700) and the ICC
// profile (tag 34675).

#include <cstdint>
#include <span>

#include "core/metadata_blocks.h"

namespace lumivo {

// Never throws; what is broken or missing is left empty. IFD0's
// Orientation goes into the EXIF block: our reader gives the picture as
// stored, and the loader turns it upright by that block like any other.
MetadataBlocks TiffMetadata(std::span<const std::uint8_t> bytes);

}  // namespace lumivo
