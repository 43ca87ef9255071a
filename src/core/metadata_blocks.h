#pragma once
// A source's metadata as blocks, whatever its container held them in (JPEG
// segments, HEIF items, WebP and PNG chunks, JPEG XL boxes, TIFF tags), so
// that one writer can put them into the JPEG output.

#include <cstdint>
#include <vector>

namespace lumivo {

struct MetadataBlocks {
  std::vector<std::uint8_t> exif;  // a TIFF structure, starting "II*\0" or "MM\0*"
  std::vector<std::uint8_t> xmp;   // an XMP packet, UTF-8 text
  std::vector<std::uint8_t> icc;   // an ICC profile
  // The decoder already turned the picture as the file says (HEIF's irot and
  // imir, JPEG XL's own orientation): an EXIF orientation only describes the
  // same turn and must not be applied again.
  bool turnedByDecoder = false;

  bool empty() const { return exif.empty() && xmp.empty() && icc.empty(); }
};

}  // namespace lumivo
