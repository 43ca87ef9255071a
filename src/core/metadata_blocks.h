#pragma once
// A source's metadata as blocks, whatever its container held them in (JPEG
// segments, HEIF items, WebP and PNG chunks, JPEG XL boxes, TIFF tags), so
// that one writer can put them into the JPEG output.

#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace lumivo {

struct MetadataBlocks {
  std::vector<std::uint8_t> exif;  // a TIFF structure, starting "II*\0" or "MM\0*"
  std::vector<std::uint8_t> xmp;   // an XMP packet, UTF-8 text
  std::vector<std::uint8_t> icc;   // an ICC profile
  // The decoder turns the picture as its container says (HEIF's irot and
  // imir, JPEG XL's own orientation field) and never by an EXIF orientation,
  // which then must not be applied again. `decoderOrientation` is the turn
  // it applied, as an EXIF orientation (1 to 8): what an EXIF thumbnail,
  // stored like the picture, must go through too.
  bool turnedByDecoder = false;
  int decoderOrientation = 1;

  bool empty() const { return exif.empty() && xmp.empty() && icc.empty(); }
};

// Whether an ICC profile describes RGB pixels, as every output's are: its
// header's data colour space (bytes 16..19) is "RGB ". A grey or CMYK
// profile beside RGB pixels would misdescribe them.
inline bool DescribesRgb(std::span<const std::uint8_t> profile) {
  constexpr std::size_t kHeaderBytes = 128;
  return profile.size() >= kHeaderBytes && std::memcmp(profile.data() + 16, "RGB ", 4) == 0;
}

}  // namespace lumivo
