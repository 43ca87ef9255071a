#include <algorithm>
#include <exception>

#include "core/byte_reader.h"
#include "metadata/exif_transfer.h"
#include "metadata/metadata_reader.h"
#include "metadata/block_sections.h"
#include "metadata/exif_gps.h"
#include "metadata/iptc_location.h"
#include "metadata/xmp_location.h"
#include "metadata/xmp_packet.h"

namespace lumivo {

namespace {

void Append(std::vector<std::uint8_t>& out, const JpegSection& section) {
  out.push_back(0xFF);
  out.push_back(section.marker);
  out.insert(out.end(), section.bytes.begin(), section.bytes.end());
}

// Where the encoder's stream goes on after its SOI and its own leading
// metadata: APP0, APP1, APP13 and COM, each once, in this order.
std::size_t CompressedStart(std::span<const std::uint8_t> jpeg) {
  static constexpr std::uint8_t kLeading[] = {0xE0, 0xE1, 0xED, 0xFE};
  std::size_t skip = 2;
  for (const std::uint8_t marker : kLeading) {
    if (jpeg.size() < skip + 4 || jpeg[skip] != 0xFF || jpeg[skip + 1] != marker) continue;
    const std::size_t next = skip + 2 + LoadU16BE(&jpeg[skip + 2]);
    if (next <= jpeg.size()) skip = next;
  }
  return std::min(skip, jpeg.size());
}

}  // namespace

void MetadataReader::WriteHeaderSegments(std::vector<std::uint8_t>& out) const {
  out.push_back(0xFF);
  out.push_back(0xD8);
  const JpegSection* exif = exifSection();
  if (exif && !fromBlocks_)
    Append(out, *exif);
  else if (const JpegSection* header = headerSection())
    Append(out, *header);
  else
    out.insert(out.end(), std::begin(kDefaultJfifHeader), std::end(kDefaultJfifHeader));
  if (exif && fromBlocks_) Append(out, *exif);
  for (const JpegSection* app1 : otherApp1Sections()) Append(out, *app1);
  // The output's pixels are still in the source's colour space, as RGB: a
  // grey or CMYK profile would make the file invalid.
  const std::vector<const JpegSection*> icc = iccChunks();
  constexpr std::size_t kProfileStart = 2 + kIccSignature.size() + 2;
  if (!icc.empty() && icc.front()->bytes.size() > kProfileStart &&
      DescribesRgb(std::span<const std::uint8_t>(icc.front()->bytes).subspan(kProfileStart)))
    for (const JpegSection* chunk : icc) Append(out, *chunk);
  if (const JpegSection* iptc = iptcSection()) Append(out, *iptc);
  if (const JpegSection* comment = commentSection()) Append(out, *comment);
}

void MetadataReader::PatchForOutput(int width, int height, const ThumbnailTurn& turnThumbnail) {
  // The turn the output's pixels went through: the loader's by the EXIF
  // orientation, or the decoder's by its container's own, whatever the
  // EXIF block says. Either way the output is shown as it stands.
  const int orientation = decoderTurn_ ? *decoderTurn_ : exifInfo_ ? exifInfo_->orientation() : 0;
  const bool upright = decoderTurn_.has_value() || (orientation >= 2 && orientation <= 8);
  if (exif_ && exifInfo_) {
    std::vector<std::uint8_t>& block = sections_[*exif_].bytes;
    exifInfo_->UpdateDimensionTags(block, height, width);
    exifInfo_->MarkUpright(block);
    // Last: it may move the block's bytes, which the parse points into.
    (void)TurnThumbnail(block, *exifInfo_, orientation, turnThumbnail);
    exifInfo_.emplace(block);
  }
  for (const std::size_t index : otherApp1_)
    (void)UpdateXmpPacket(sections_[index].bytes, {.upright = upright, .width = width, .height = height});
}

void MetadataReader::Choose(const MetadataChoices& choices) {
  // The source's own chunks stay as they were when they say the same.
  if (choices.profile && *choices.profile != profile()) {
    icc_.clear();
    for (std::vector<std::uint8_t>& chunk : IccChunkSections(*choices.profile)) {
      sections_.push_back({0xE2, std::move(chunk)});
      icc_.push_back(sections_.size() - 1);
    }
    // The parse points into the sections, which may have moved.
    if (exif_) exifInfo_.emplace(sections_[*exif_].bytes);
  }
  if (choices.removeLocation) {
    // Moves IFD0's entries after the GPS link, which the parse points to.
    if (exif_ && exifInfo_ && RemoveGpsDirectory(sections_[*exif_].bytes, *exifInfo_))
      exifInfo_.emplace(sections_[*exif_].bytes);
    for (const std::size_t index : otherApp1_) (void)RemoveXmpLocation(sections_[index].bytes);
    if (iptc_) (void)RemoveIptcLocation(sections_[*iptc_].bytes);
  }
  if (choices.srgbPixels) {
    if (exif_ && exifInfo_) exifInfo_->MarkSrgb(sections_[*exif_].bytes);
    for (const std::size_t index : otherApp1_) (void)MarkXmpSrgb(sections_[index].bytes);
  }
}

MetadataBlocks MetadataReader::OutputBlocks(int width, int height, const ThumbnailTurn& turnThumbnail,
                                            const MetadataChoices& choices) {
  PatchForOutput(width, height, turnThumbnail);
  Choose(choices);
  MetadataBlocks blocks;
  if (const JpegSection* exif = exifSection()) {
    const auto structure = SectionPayload(exif->bytes, kExifSignature);
    blocks.exif.assign(structure.begin(), structure.end());
  }
  for (const JpegSection* app1 : otherApp1Sections()) {
    const auto packet = SectionPayload(app1->bytes, kXmpSignature);
    if (packet.empty()) continue;
    blocks.xmp.assign(packet.begin(), packet.end());
    break;
  }
  blocks.icc = profile();
  if (!DescribesRgb(blocks.icc)) blocks.icc.clear();
  return blocks;
}

std::vector<std::uint8_t> MetadataReader::profile() const { return IccProfileOfChunks(iccChunks()); }

std::vector<std::uint8_t> MetadataReader::WriteJpegWithMetadata(std::span<const std::uint8_t> jpeg, int width,
                                                                int height, bool adjustSize,
                                                                const ThumbnailTurn& turnThumbnail,
                                                                const MetadataChoices& choices) {
  if (fromBlocks_ && !header_) TakeEncoderHeader(jpeg);
  if (adjustSize) PatchForOutput(width, height, turnThumbnail);
  Choose(choices);
  std::vector<std::uint8_t> out;
  WriteHeaderSegments(out);
  const std::size_t start = CompressedStart(jpeg);
  out.reserve(out.size() + jpeg.size() - start);
  out.insert(out.end(), jpeg.begin() + static_cast<std::ptrdiff_t>(start), jpeg.end());
  return out;
}

void MetadataReader::TakeEncoderHeader(std::span<const std::uint8_t> jpeg) {
  if (jpeg.size() < 6 || jpeg[2] != 0xFF || jpeg[3] != 0xE0) return;
  const std::size_t end = 4 + LoadU16BE(&jpeg[4]);
  if (end > jpeg.size()) return;
  sections_.push_back({0xE0, {jpeg.begin() + 4, jpeg.begin() + static_cast<std::ptrdiff_t>(end)}});
  header_ = sections_.size() - 1;
  // The parse points into the sections, which may have moved.
  if (exif_) exifInfo_.emplace(sections_[*exif_].bytes);
}

std::optional<std::vector<std::uint8_t>> TransferExif(std::span<const std::uint8_t> jpeg, int width, int height,
                                                      SourceMetadata metadata, const ThumbnailTurn& turnThumbnail,
                                                      const MetadataChoices& choices) {
  try {
    // Written even when nothing was captured: then with the source's APP0
    // or the default JFIF header.
    if (metadata.jpeg) return metadata.jpeg->WriteJpegWithMetadata(jpeg, width, height, true, turnThumbnail, choices);
    // Without metadata to carry the output stays as the encoder wrote it.
    MetadataReader reader;
    if (!reader.TakeBlocks(metadata.blocks)) return std::nullopt;
    return reader.WriteJpegWithMetadata(jpeg, width, height, true, turnThumbnail, choices);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

MetadataBlocks ContainerMetadata(SourceMetadata metadata, int width, int height, const ThumbnailTurn& turnThumbnail,
                                 const MetadataChoices& choices) {
  try {
    if (metadata.jpeg) return metadata.jpeg->OutputBlocks(width, height, turnThumbnail, choices);
    MetadataReader reader;
    if (!reader.TakeBlocks(metadata.blocks)) return {};
    return reader.OutputBlocks(width, height, turnThumbnail, choices);
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace lumivo
