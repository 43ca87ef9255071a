#pragma once
// The metadata of one JPEG source: its header segments, walked up to the
// start of scan, with the metadata-bearing ones kept whole as bytes. One
// reader serves one transfer.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/metadata_blocks.h"
#include "metadata/exif_info.h"
#include "metadata/exif_thumbnail.h"
#include "metadata/segment_input.h"

namespace lumivo {

// One captured segment: its two big-endian length bytes (the length counts
// them), then its payload. The FF and the marker byte are not stored.
struct JpegSection {
  std::uint8_t marker = 0;
  std::vector<std::uint8_t> bytes;
};

// An APP0 "JFIF" 1.02 at 300 dots per inch without a thumbnail, marker first.
inline constexpr std::uint8_t kDefaultJfifHeader[18] = {0xFF, 0xE0, 0x00, 0x10, 'J',  'F',  'I',  'F',  0x00,
                                                        0x01, 0x02, 0x01, 0x01, 0x2C, 0x01, 0x2C, 0x00, 0x00};

// What of the source's metadata the output leaves out.
struct MetadataChoices {
  // The EXIF GPS directory, XMP's places and coordinates, IPTC's places.
  bool removeLocation = false;
  // The ICC profile the output carries in place of the source's (empty:
  // none), when its pixels were converted or a profile was made for them.
  std::optional<std::vector<std::uint8_t>> profile;
  // The pixels were converted into sRGB: the EXIF's and the XMP's colour space say so.
  bool srgbPixels = false;
};

class MetadataReader final {
 public:
  static constexpr int kMaximumSections = 20;
  // Without metadata among the first five sections the walk stops there,
  // and an APP1 after the fifth is not taken.
  static constexpr int kMetadataWithin = 5;

  MetadataReader() = default;
  // The parse of the EXIF block points into the sections: a copy would
  // point into the original's. A move keeps them where they are.
  MetadataReader(const MetadataReader&) = delete;
  MetadataReader& operator=(const MetadataReader&) = delete;
  MetadataReader(MetadataReader&&) = default;
  MetadataReader& operator=(MetadataReader&&) = default;

  // The blocks of a source in another container, as the sections a JPEG
  // source would have given. An EXIF block too long for a segment loses its
  // thumbnail, or is left out when that does not make it fit; an XMP packet
  // or an ICC profile too long for its segments is left out, and so is an
  // EXIF block that is no TIFF structure. True when anything was taken. A
  // decoder's own turn replaces the EXIF orientation in what the output
  // says and in how its thumbnail is turned.
  bool TakeBlocks(const MetadataBlocks& blocks);

  // The marker walk over an input starting with FF D8. True when metadata
  // was captured; a broken segment length ends the walk with false, the end
  // of the input ends it with what was captured.
  bool WalkJpegSegments(SegmentInput& input);

  // EXIF, another APP1 (XMP), a complete ICC profile, IPTC or a comment.
  // The APP0 header does not count.
  bool HasAnyMetadata() const;

  int sectionCount() const { return static_cast<int>(sections_.size()); }
  const JpegSection* exifSection() const { return Section(exif_); }
  const JpegSection* headerSection() const { return Section(header_); }
  const JpegSection* iptcSection() const { return Section(iptc_); }
  const JpegSection* commentSection() const { return Section(comment_); }
  // APP1 segments that are not an EXIF block (XMP), in file order.
  std::vector<const JpegSection*> otherApp1Sections() const;
  // The ICC profile's APP2 chunks in sequence order; none unless every
  // chunk was captured.
  std::vector<const JpegSection*> iccChunks() const;
  const ExifInfo* exifInfo() const { return exifInfo_ ? &*exifInfo_ : nullptr; }
  // The ICC profile the chunks hold, joined; empty unless all were captured.
  std::vector<std::uint8_t> profile() const;

  // The output file: SOI, the header segments, then `jpeg` (a complete
  // stream from the encoder) without its SOI and its leading metadata.
  // With `adjustSize`, the EXIF block's and the XMP packets' sizes become
  // width x height, their orientation 1 after a turn (the loader's, or the
  // decoder's of blocks taken), and the EXIF thumbnail is turned the same
  // way by `turnThumbnail` (dropped without one). `choices` say what is
  // left out.
  std::vector<std::uint8_t> WriteJpegWithMetadata(std::span<const std::uint8_t> jpeg, int width, int height,
                                                  bool adjustSize, const ThumbnailTurn& turnThumbnail = {},
                                                  const MetadataChoices& choices = {});
  // The blocks as another container carries them, each patched as
  // WriteJpegWithMetadata with `adjustSize` patches them: the EXIF TIFF
  // structure, the first XMP packet, the ICC profile.
  MetadataBlocks OutputBlocks(int width, int height, const ThumbnailTurn& turnThumbnail = {},
                              const MetadataChoices& choices = {});
  // SOI, then EXIF (or the source's APP0, or the default JFIF header),
  // other APP1, ICC chunks, IPTC and the comment. Blocks come after the
  // encoder's APP0 (or the default header), as the output has it without them.
  void WriteHeaderSegments(std::vector<std::uint8_t>& out) const;

 private:
  void ClearState();
  void Handle(std::size_t index);
  void TakeEncoderHeader(std::span<const std::uint8_t> jpeg);
  void PatchForOutput(int width, int height, const ThumbnailTurn& turnThumbnail);
  void Choose(const MetadataChoices& choices);
  const JpegSection* Section(const std::optional<std::size_t>& index) const {
    return index ? &sections_[*index] : nullptr;
  }

  std::vector<JpegSection> sections_;
  std::optional<std::size_t> exif_, header_, iptc_, comment_;
  std::vector<std::size_t> otherApp1_, icc_;
  std::optional<ExifInfo> exifInfo_;
  bool fromBlocks_ = false;
  // The turn a decoder gave the picture by its container's own field; unset
  // when the loader turns it by the EXIF orientation.
  std::optional<int> decoderTurn_;
};

// True when there are at least two bytes and they are FF D8.
bool IsJpegContent(std::span<const std::uint8_t> bytes);

}  // namespace lumivo
