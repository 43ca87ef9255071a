#include "batch/metadata_carrying.h"

#include "imaging/thumbnail_turning.h"
#include "metadata/exif_transfer.h"

namespace lumivo {

std::optional<std::vector<std::uint8_t>> CarryMetadata(std::span<const std::uint8_t> jpeg, int width, int height,
                                                       SourceMetadata metadata, const MetadataChoices& choices) {
  return TransferExif(jpeg, width, height, std::move(metadata), TurnJpegUpright, choices);
}

MetadataBlocks CarryContainerMetadata(SourceMetadata metadata, int width, int height,
                                      const MetadataChoices& choices) {
  return ContainerMetadata(std::move(metadata), width, height, TurnJpegUpright, choices);
}

}  // namespace lumivo
