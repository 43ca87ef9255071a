// A source's metadata blocks taken in as the sections a JPEG source gives.

#include "metadata/block_sections.h"
#include "metadata/exif_thumbnail.h"
#include "metadata/jpeg_ifd0.h"
#include "metadata/metadata_reader.h"
#include "metadata/xmp_packet.h"
#include "readers/exif_structure.h"

namespace lumivo {

namespace {

// A block too long for one segment: without its thumbnail (when that ends
// the block) it may fit; otherwise it is not carried.
bool FitSegment(std::vector<std::uint8_t>& section) {
  if (StoreSectionLength(section)) return true;
  (void)DropThumbnail(section, ExifInfo(section));
  return StoreSectionLength(section);
}

// IFD0 as a JPEG's needs it, when that still fits the segment.
void AddJpegTags(std::vector<std::uint8_t>& section) {
  const std::size_t header = 2 + kExifSignature.size();
  std::vector<std::uint8_t> structure(section.begin() + static_cast<std::ptrdiff_t>(header), section.end());
  AddJpegIfd0Tags(structure);
  std::vector<std::uint8_t> completed = StoredSection(kExifSignature, structure);
  if (StoreSectionLength(completed)) section = std::move(completed);
}

}  // namespace

bool MetadataReader::TakeBlocks(const MetadataBlocks& blocks) {
  ClearState();
  fromBlocks_ = true;
  if (blocks.turnedByDecoder) decoderTurn_ = blocks.decoderOrientation;
  // An APP1 "Exif" that holds no TIFF structure makes readers give up on
  // the whole file.
  if (IsTiffStructure(blocks.exif)) {
    std::vector<std::uint8_t> section = StoredSection(kExifSignature, blocks.exif);
    if (FitSegment(section)) {
      AddJpegTags(section);
      sections_.push_back({0xE1, std::move(section)});
      exif_ = sections_.size() - 1;
    }
  }
  if (!blocks.xmp.empty()) {
    std::vector<std::uint8_t> section = StoredSection(kXmpSignature, blocks.xmp);
    if (StoreSectionLength(section)) {
      sections_.push_back({0xE1, std::move(section)});
      otherApp1_.push_back(sections_.size() - 1);
    }
  }
  for (std::vector<std::uint8_t>& chunk : IccChunkSections(blocks.icc)) {
    sections_.push_back({0xE2, std::move(chunk)});
    icc_.push_back(sections_.size() - 1);
  }
  if (exif_) exifInfo_.emplace(sections_[*exif_].bytes);
  return HasAnyMetadata();
}

}  // namespace lumivo
