/*
 * Loads a picture already turned upright. The orientation is read from the file's bytes, the
 * decode request is adapted to the stored layout, and the decoded bitmap is then turned with the
 * help of the scratch bitmap.
 */
#include "metadata/upright_loading.h"

#include <utility>

#include "core/file_bytes.h"
#include "imaging/orientation.h"
#include "imaging/picture_loading.h"
#include "metadata/metadata_reader.h"
#include "metadata/source_blocks.h"

namespace lumivo {

int SourceOrientation(std::span<const std::uint8_t> bytes) {
  if (!IsJpegContent(bytes)) return BlocksOrientation(ReadMetadataBlocks(bytes));
  MetadataReader reader;
  SpanInput input(bytes);
  (void)reader.WalkJpegSegments(input);
  return reader.exifInfo() ? reader.exifInfo()->orientation() : 0;
}

Result<Decoded> LoadUprightPicture(const std::filesystem::path& file, Bitmap& target, Bitmap& scratch,
                                   const JpegDecodeRequest& request) {
  const auto bytes = ReadFileBytes(file);
  if (!bytes) return bytes.error();
  const int orientation = SourceOrientation(*bytes);
  JpegDecodeRequest stored = request;
  if (orientation >= 2 && orientation <= 8) {
    // The stretch applies to the upright picture, whose rows may be the
    // stored columns: such a picture is decoded whole.
    stored.sampleTo = nullptr;
    // Orientations 5 to 8 swap rows and columns, so a cover box meant for the upright picture is
    // asked for swapped: a 400x300 box under orientation 6 becomes 300x400.
    if (orientation >= 5) std::swap(stored.coverBox.width, stored.coverBox.height);
  }
  const Result<Decoded> loaded = LoadPictureBytes(*bytes, file, target, stored);
  if (!loaded) return loaded;
  if (Status turned = TurnUpright(target, orientation, scratch); !turned) return turned.error();
  return loaded;
}

}  // namespace lumivo
