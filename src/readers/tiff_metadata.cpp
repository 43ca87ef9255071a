#include "readers/tiff_metadata.h"

#include <algorithm>
#include <exception>

#include "core/byte_reader.h"
#include "readers/exif_structure.h"
#include "readers/tiff_directory.h"
#include "readers/tiff_types.h"

namespace lumivo {

namespace {

constexpr std::uint16_t kImageWidth = 0x100, kImageLength = 0x101, kXmp = 700, kExifPointer = 0x8769,
                        kGpsPointer = 0x8825, kInteroperabilityPointer = 0xA005, kIccProfile = 34675,
                        kMakerNote = 0x927C, kExifImageWidth = 0xA002, kExifImageLength = 0xA003;
constexpr std::uint16_t kLong = 4;

// IFD0's tags that an EXIF block carries in its own IFD0: those describing
// the photo, not how the TIFF stores its pixels.
constexpr std::uint16_t kPhotoTags[] = {
    0x010E,  // ImageDescription
    0x010F,  // Make
    0x0110,  // Model
    0x0112,  // Orientation
    0x011A,  // XResolution
    0x011B,  // YResolution
    0x0128,  // ResolutionUnit
    0x0131,  // Software
    0x0132,  // DateTime
    0x013B,  // Artist
    0x013E,  // WhitePoint
    0x013F,  // PrimaryChromaticities
    0x4746,  // Rating
    0x4749,  // RatingPercent
    0x8298,  // Copyright
    0x9C9B, 0x9C9C, 0x9C9D, 0x9C9E, 0x9C9F,  // XPTitle, XPComment, XPAuthor, XPKeywords, XPSubject
};

// A value one JPEG segment could never carry is not taken.
constexpr std::size_t kMostFieldBytes = 65527;

std::vector<ExifField> Fields(const TiffDirectory& directory, bool (*wanted)(std::uint16_t)) {
  std::vector<ExifField> fields;
  for (const TiffEntry& entry : directory.entries()) {
    if (!wanted(entry.tag) || TiffTypeSize(entry.type) == 0 || entry.count == 0) continue;
    try {
      const std::span<const std::uint8_t> value = directory.Values(entry);
      if (value.size() > kMostFieldBytes) continue;
      fields.push_back({entry.tag, entry.type, entry.count, {value.begin(), value.end()}});
    } catch (const std::exception&) {
      // Values outside the file: this entry is left out.
    }
  }
  return fields;
}

bool PhotoTag(std::uint16_t tag) { return std::find(std::begin(kPhotoTags), std::end(kPhotoTags), tag) != std::end(kPhotoTags); }
// A maker note's offsets count from places that move in a new structure.
bool ExifTag(std::uint16_t tag) { return tag != kMakerNote; }
bool AnyTag(std::uint16_t) { return true; }

// The sub-directory an IFD pointer leads to, when it leads anywhere readable.
std::optional<TiffDirectory> SubDirectory(std::span<const std::uint8_t> bytes, const TiffDirectory& parent,
                                          std::uint16_t tag) {
  // A pointer is a LONG or, in newer files, of the IFD type (13).
  const TiffEntry* entry = parent.Find(tag);
  if (!entry || entry->count != 1 || (entry->type != kLong && entry->type != 13)) return std::nullopt;
  const std::uint32_t offset = parent.bigEndian() ? LoadU32BE(entry->field.data()) : LoadU32LE(entry->field.data());
  if (offset == 0) return std::nullopt;
  try {
    return TiffDirectory::ReadAt(bytes, offset, parent.bigEndian());
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::vector<std::uint8_t> Long(std::uint32_t value, bool bigEndian) {
  std::vector<std::uint8_t> out(4);
  for (std::size_t i = 0; i < 4; ++i) out[bigEndian ? 3 - i : i] = static_cast<std::uint8_t>(value >> (8 * i));
  return out;
}

std::vector<std::uint8_t> ExifBlock(std::span<const std::uint8_t> bytes, const TiffDirectory& ifd0) {
  ExifDirectories tree;
  tree.bigEndian = ifd0.bigEndian();
  tree.ifd0 = Fields(ifd0, PhotoTag);
  if (const auto exif = SubDirectory(bytes, ifd0, kExifPointer)) {
    tree.exif = Fields(*exif, ExifTag);
    if (const auto interoperability = SubDirectory(bytes, *exif, kInteroperabilityPointer))
      tree.interoperability = Fields(*interoperability, AnyTag);
    // The picture's size, as a JPEG's EXIF states it, so that it follows
    // the output's.
    const auto has = [&](std::uint16_t tag) {
      return std::any_of(tree.exif.begin(), tree.exif.end(), [&](const ExifField& f) { return f.tag == tag; });
    };
    const std::uint32_t width = ifd0.Integer(kImageWidth, 0), height = ifd0.Integer(kImageLength, 0);
    if (!tree.exif.empty() && width != 0 && height != 0 && !has(kExifImageWidth) && !has(kExifImageLength)) {
      tree.exif.push_back({kExifImageWidth, kLong, 1, Long(width, tree.bigEndian)});
      tree.exif.push_back({kExifImageLength, kLong, 1, Long(height, tree.bigEndian)});
    }
  }
  if (const auto gps = SubDirectory(bytes, ifd0, kGpsPointer)) tree.gps = Fields(*gps, AnyTag);
  return WriteExifStructure(tree).value_or(std::vector<std::uint8_t>{});
}

template <typename Read>
std::vector<std::uint8_t> Attempt(Read read) {
  try {
    const std::span<const std::uint8_t> bytes = read();
    return {bytes.begin(), bytes.end()};
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace

MetadataBlocks TiffMetadata(std::span<const std::uint8_t> bytes) {
  MetadataBlocks blocks;
  try {
    const auto ifd0 = TiffDirectory::Read(bytes, 0);
    if (!ifd0) return blocks;
    blocks.exif = ExifBlock(bytes, *ifd0);
    blocks.xmp = Attempt([&] { return ifd0->Bytes(kXmp); });
    blocks.icc = Attempt([&] { return ifd0->Bytes(kIccProfile); });
  } catch (const std::exception&) {
    // No readable first directory: nothing to carry.
  }
  return blocks;
}

}  // namespace lumivo
