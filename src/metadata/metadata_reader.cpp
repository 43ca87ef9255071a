/*
 * Scans a JPEG's segments from SOI, keeping each segment's bytes in sections_. It records by index
 * which segments carry EXIF, the APP0 header, IPTC, a comment, other APP1 data and ICC chunks.
 * WalkJpegSegments reads segment after segment until start of scan, end of image, a short read or
 * a limit, and passes each kept segment to Handle. iccChunks later checks that the ICC chunks form
 * a complete numbered set. ClearState runs first, so nothing from an earlier walk remains.
 */
#include "metadata/metadata_reader.h"

#include <cstring>
#include <string_view>

#include "core/byte_reader.h"

namespace lumivo {

namespace {

// Dropped late APP1 segments do not count as sections; this bounds them too.
constexpr int kMaximumSegmentsRead = 100;
// Fill bytes before one marker; real files have a handful.
constexpr std::size_t kMaximumFillBytes = std::size_t{1} << 16;

constexpr std::uint8_t kApp0 = 0xE0, kApp1 = 0xE1, kApp2 = 0xE2, kApp13 = 0xED, kComment = 0xFE,
                       kEndOfImage = 0xD9, kStartOfScan = 0xDA;

// The signature is compared just after the two length bytes; a zero inside the view's size is
// compared too.
bool Signed(const JpegSection& section, std::string_view signature) {
  return section.bytes.size() >= 2 + signature.size() &&
         std::memcmp(section.bytes.data() + 2, signature.data(), signature.size()) == 0;
}

bool IsExifBlock(const JpegSection& section) { return Signed(section, "Exif"); }

// "ICC_PROFILE", a zero, the chunk's 1-based number and the chunk count.
bool IsIccChunk(const JpegSection& section) {
  // Bytes 14 and 15 hold the chunk number and the chunk count, which iccChunks reads.
  return Signed(section, std::string_view("ICC_PROFILE\0", 12)) && section.bytes.size() >= 16;
}

}  // namespace

void MetadataReader::ClearState() {
  sections_.clear();
  exif_.reset();
  header_.reset();
  iptc_.reset();
  comment_.reset();
  otherApp1_.clear();
  icc_.clear();
  exifInfo_.reset();
  fromBlocks_ = false;
  decoderTurn_.reset();
}

bool MetadataReader::WalkJpegSegments(SegmentInput& input) {
  ClearState();
  std::uint8_t start[2];
  // A stream that does not start with SOI (FF D8) is not a JPEG, and no section is kept.
  if (input.Read(start, 2) != 2 || start[0] != 0xFF || start[1] != 0xD8) return false;
  sections_.reserve(kMaximumSections);
  for (int read = 0; sections_.size() < kMaximumSections && read < kMaximumSegmentsRead; ++read) {
    std::uint8_t marker = 0xFF;
    // 0xFF bytes before a marker are fill: FF FF FF E1 reads three fill bytes, then the marker E1.
    for (std::size_t fill = 0; marker == 0xFF; ++fill)
      if (fill > kMaximumFillBytes || input.Read(&marker, 1) != 1) return HasAnyMetadata();
    std::uint8_t length[2];
    if (input.Read(length, 2) != 2) return HasAnyMetadata();
    // The big-endian length counts its own two bytes, so 2 means an empty payload; anything below
    // 2 fails the whole walk, even when metadata was already found.
    const std::size_t size = LoadU16BE(length);
    if (size < 2) return false;
    JpegSection section;
    section.marker = marker;
    section.bytes.resize(size);
    std::memcpy(section.bytes.data(), length, 2);
    // A segment cut short by the end of the file is not taken.
    if (input.Read(section.bytes.data() + 2, size - 2) != size - 2) return HasAnyMetadata();
    sections_.push_back(std::move(section));

    const std::size_t count = sections_.size();
    // If kMetadataWithin segments have been kept without any metadata, the walk gives up early.
    if (count == kMetadataWithin && !HasAnyMetadata()) break;
    // SOS and EOI are kept in sections_ but not handled, and the walk ends there.
    if (marker == kEndOfImage || marker == kStartOfScan) break;
    if (marker == kApp1 && count > kMetadataWithin) {
      sections_.pop_back();  // the next segment takes its place
      continue;
    }
    Handle(count - 1);
  }
  return HasAnyMetadata();
}

void MetadataReader::Handle(std::size_t index) {
  const JpegSection& section = sections_[index];
  switch (section.marker) {
    // A later APP0, comment or EXIF block replaces the earlier index, while only the first APP13
    // is kept.
    case kApp0:
      header_ = index;
      break;
    case kApp1:
      // An EXIF block is never displaced by an APP1 of another kind (XMP);
      // those are carried beside it.
      if (IsExifBlock(section)) {
        exif_ = index;
        // exifInfo_ parses the block from the bytes stored in sections_.
        exifInfo_.emplace(section.bytes);
      } else {
        otherApp1_.push_back(index);
      }
      break;
    case kApp2:
      if (IsIccChunk(section)) icc_.push_back(index);
      break;
    case kApp13:
      if (!iptc_) iptc_ = index;
      break;
    case kComment:
      comment_ = index;
      break;
    default:
      break;
  }
}

bool MetadataReader::HasAnyMetadata() const {
  return exif_ || iptc_ || comment_ || !otherApp1_.empty() || !icc_.empty();
}

std::vector<const JpegSection*> MetadataReader::otherApp1Sections() const {
  std::vector<const JpegSection*> found;
  for (const std::size_t index : otherApp1_) found.push_back(&sections_[index]);
  return found;
}

std::vector<const JpegSection*> MetadataReader::iccChunks() const {
  if (icc_.empty()) return {};
  // The first chunk's count byte sets how many chunks must exist. A different count, a number out
  // of range or a repeated number returns no chunks. Chunks met as 1, 3, 2 come back ordered 1, 2,
  // 3.
  const std::size_t total = sections_[icc_.front()].bytes[15];
  if (total == 0 || icc_.size() != total) return {};
  std::vector<const JpegSection*> chunks(total, nullptr);
  for (const std::size_t index : icc_) {
    const JpegSection& chunk = sections_[index];
    const std::size_t number = chunk.bytes[14];
    if (chunk.bytes[15] != total || number == 0 || number > total || chunks[number - 1]) return {};
    chunks[number - 1] = &chunk;
  }
  return chunks;
}

bool IsJpegContent(std::span<const std::uint8_t> bytes) {
  // Only the SOI marker is checked, nothing after it.
  return bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8;
}

}  // namespace lumivo
