/*
 * Takes the metadata blocks of non-JPEG content from the reader class that recognises it, and
 * works out the EXIF orientation the loader still has to apply.
 */
#include "metadata/source_blocks.h"

#include <exception>

#include "core/memory_stream.h"
#include "metadata/block_sections.h"
#include "metadata/exif_info.h"
#include "readers/file_format_list.h"

namespace lumivo {

MetadataBlocks ReadMetadataBlocks(std::span<const std::uint8_t> bytes) {
  try {
    MemoryStream stream(bytes);
    const ReaderClass* reader = FileFormats().ReaderClassFromStream(stream);
    if (reader && reader->metadata) return reader->metadata(bytes);
  } catch (const std::exception&) {
    // No class to ask: no blocks.
  }
  return {};
}

int BlocksOrientation(const MetadataBlocks& blocks) {
  if (blocks.turnedByDecoder || blocks.exif.empty()) return 0;
  // ExifInfo parses a stored section, so the bare TIFF structure is first wrapped with the EXIF
  // signature.
  const std::vector<std::uint8_t> section = StoredSection(kExifSignature, blocks.exif);
  return ExifInfo(section).orientation();
}

}  // namespace lumivo
