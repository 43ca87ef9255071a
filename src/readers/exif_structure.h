#pragma once
// EXIF as a block: a TIFF structure ("II*\0" or "MM\0*" first). Containers
// hand it over as they hold it, or as a few directories rebuilt from a TIFF
// file's own tags by a small writer.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace lumivo {

// The largest structure built: far beyond what one JPEG segment can carry.
inline constexpr std::size_t kMostExifStructureBytes = std::size_t{1} << 20;

// Whether `bytes` start with a TIFF header ("II*\0" or "MM\0*") and hold
// at least the header's eight bytes.
bool IsTiffStructure(std::span<const std::uint8_t> bytes);

// `bytes` when they are a TIFF structure, after a leading "Exif\0\0" if
// there is one; empty otherwise.
std::vector<std::uint8_t> TiffStructureOf(std::span<const std::uint8_t> bytes);

// The TIFF structure of a HEIF Exif item or a JPEG XL Exif box: a 4-byte
// big-endian count of the bytes before the TIFF header, then the structure
// (some writers put "Exif\0\0" in front of it without counting it). Empty
// when the count leads outside or to no TIFF header.
std::vector<std::uint8_t> TiffStructureAfterOffset(std::span<const std::uint8_t> bytes);

// One entry; `value` is its values in the structure's byte order.
struct ExifField {
  std::uint16_t tag = 0;
  std::uint16_t type = 0;
  std::uint32_t count = 0;
  std::vector<std::uint8_t> value;
};

// IFD0 with its Exif and GPS sub-directories, the Exif one with its
// interoperability directory. A sub-directory without fields is left out,
// and so is its pointer, which the writer makes.
struct ExifDirectories {
  bool bigEndian = false;
  std::vector<ExifField> ifd0, exif, gps, interoperability;
};

// A well-formed TIFF structure of the directories, each sorted by tag, no
// thumbnail directory. Nothing when there is nothing to write or it would
// pass kMostExifStructureBytes.
std::optional<std::vector<std::uint8_t>> WriteExifStructure(const ExifDirectories& directories);

}  // namespace lumivo
