// A source's metadata blocks taken in as the sections a JPEG source gives.

#include "metadata/block_sections.h"
#include "metadata/exif_thumbnail.h"
#include "metadata/metadata_reader.h"
#include "metadata/xmp_packet.h"

namespace lumivo {

namespace {

// A block too long for one segment: without its thumbnail (when that ends
// the block) it may fit; otherwise it is not carried.
bool FitSegment(std::vector<std::uint8_t>& section) {
  if (StoreSectionLength(section)) return true;
  (void)DropThumbnail(section, ExifInfo(section));
  return StoreSectionLength(section);
}

}  // namespace

bool MetadataReader::TakeBlocks(const MetadataBlocks& blocks) {
  ClearState();
  fromBlocks_ = true;
  if (!blocks.exif.empty()) {
    std::vector<std::uint8_t> section = StoredSection(kExifSignature, blocks.exif);
    if (FitSegment(section)) {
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
