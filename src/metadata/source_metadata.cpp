#include "metadata/source_metadata.h"

#include <exception>
#include <string>

#include "metadata/source_blocks.h"
#include "metadata/source_profile.h"

namespace lumivo {

namespace {

// Only JPEG names are carried. TIFF names (.tif, .tiff, .nef) would want a
// TIFF file, and only JPEG content is walked.
bool IsJpegName(const std::filesystem::path& source) {
  std::string extension = source.extension().string();
  for (char& c : extension)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return extension == ".jpg" || extension == ".jpeg" || extension == ".jpe";
}

}  // namespace

SourceMetadata ReadSourceMetadata(std::span<const std::uint8_t> bytes, const std::filesystem::path& source) {
  SourceMetadata metadata;
  if (!IsJpegContent(bytes)) {
    metadata.blocks = ReadMetadataBlocks(bytes);
    metadata.orientation = BlocksOrientation(metadata.blocks);
    return metadata;
  }
  MetadataReader& reader = metadata.jpeg.emplace();
  try {
    SpanInput input(bytes);
    (void)reader.WalkJpegSegments(input);
  } catch (const std::exception&) {
    // What was captured before stays captured.
  }
  metadata.orientation = reader.exifInfo() ? reader.exifInfo()->orientation() : 0;
  if (!IsJpegName(source)) {
    // The profile still travels: the pixels look right only through it.
    MetadataBlocks kept;
    kept.icc = SourceProfile(metadata);
    reader = MetadataReader();
    if (!kept.icc.empty()) (void)reader.TakeBlocks(kept);
  }
  return metadata;
}

}  // namespace lumivo
