#pragma once
// A source's metadata as the transfer carries it into the output, read once
// from the bytes its pixels are decoded from.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

#include "core/metadata_blocks.h"
#include "metadata/metadata_reader.h"

namespace lumivo {

struct SourceMetadata {
  // JPEG content: its head segments as the marker walk captured them; for
  // a name other than .jpg, .jpeg or .jpe (any case) only the colour
  // profile (SourceProfile), the output written with the default JFIF
  // header. Unset for other content.
  std::optional<MetadataReader> jpeg;
  // Other content: its blocks, as the reader class of its content hands
  // them over.
  MetadataBlocks blocks;
  // The EXIF orientation the loader turns the pixels by (the one the walk
  // found, whatever the name), 0 when there is none or the decoder turned
  // them already.
  int orientation = 0;
};

// Never throws; what cannot be read is left out.
SourceMetadata ReadSourceMetadata(std::span<const std::uint8_t> bytes, const std::filesystem::path& source);

}  // namespace lumivo
