#pragma once
// An XMP packet (APP1 "http://ns.adobe.com/xap/1.0/") brought in line with
// the output picture by editing its text in place: everything else in the
// packet stays byte for byte.

#include <cstdint>
#include <span>
#include <vector>

namespace lumivo {

// A stored section (length bytes, then the payload) that holds an XMP packet.
bool IsXmpPacket(std::span<const std::uint8_t> section);

struct XmpUpdate {
  bool upright = false;  // the picture was turned: tiff:Orientation becomes 1
  int width = 0;         // the output's size for the pixel dimensions; 0: kept
  int height = 0;
};

// Edits tiff:Orientation, exif:PixelXDimension, exif:PixelYDimension,
// tiff:ImageWidth and tiff:ImageLength, written as attributes or as
// elements under whatever prefixes the packet binds to their namespaces;
// only plain decimal values are replaced. A length change is taken up by
// the packet's trailing padding where it has enough, otherwise the section
// and its length field change; growth that would pass a segment's limit
// leaves the sizes as they were. True when something changed.
bool UpdateXmpPacket(std::vector<std::uint8_t>& section, const XmpUpdate& update);

// For pixels converted into sRGB, as ExifInfo::MarkSrgb: an exif:ColorSpace
// of another number becomes 1 (sRGB), and photoshop:ICCProfile, the name of
// the profile they were in, goes. True when something changed.
bool MarkXmpSrgb(std::vector<std::uint8_t>& section);

}  // namespace lumivo
