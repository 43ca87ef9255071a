#include "batch/metadata_carrying.h"

#include "imaging/thumbnail_turning.h"
#include "metadata/exif_transfer.h"

namespace lumivo {

std::optional<std::vector<std::uint8_t>> CarryMetadata(std::span<const std::uint8_t> jpeg, int width, int height,
                                                       const std::string& source, const MetadataBlocks* blocks) {
  return TransferExif(jpeg, width, height, source, TurnJpegUpright, blocks);
}

}  // namespace lumivo
