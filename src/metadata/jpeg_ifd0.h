#pragma once
// The tags a JPEG's EXIF IFD0 must hold, added to a block that came from
// another container: TIFF files, PNG and the newer formats need none of
// them, and checkers reject a JPEG whose IFD0 lacks them.

#include <cstdint>
#include <vector>

namespace lumivo {

// For a TIFF structure ("II*\0" or "MM\0*" first): XResolution and
// YResolution (72), ResolutionUnit (inches) and YCbCrPositioning (centred),
// where IFD0 has no entry of the tag. IFD0 then moves, with every entry it
// had, to the structure's end; everything else stays where it was, so every
// offset stays right. A structure whose IFD0 cannot be read, or that lacks
// nothing, is left as it is.
void AddJpegIfd0Tags(std::vector<std::uint8_t>& structure);

}  // namespace lumivo
