/*
 * Hands the source's metadata to the EXIF transfer for each output: into a JPEG stream, or as
 * blocks for other containers, passing TurnJpegUpright for the thumbnail, and can also put just an
 * ICC profile into a JPEG.
 */
#include "batch/metadata_carrying.h"

#include "imaging/thumbnail_turning.h"
#include "metadata/exif_transfer.h"

namespace lumivo {

std::optional<std::vector<std::uint8_t>> CarryMetadata(std::span<const std::uint8_t> jpeg, int width, int height,
                                                       SourceMetadata metadata, const MetadataChoices& choices) {
  return TransferExif(jpeg, width, height, std::move(metadata), TurnJpegUpright, choices);
}

std::vector<std::uint8_t> JpegWithProfile(std::span<const std::uint8_t> jpeg, std::span<const std::uint8_t> profile) {
  SourceMetadata only;
  only.blocks.icc.assign(profile.begin(), profile.end());
  auto written = TransferExif(jpeg, 0, 0, std::move(only));
  // When the transfer gives no stream, the JPEG is returned as it came, without the profile.
  return written ? std::move(*written) : std::vector<std::uint8_t>(jpeg.begin(), jpeg.end());
}

MetadataBlocks CarryContainerMetadata(SourceMetadata metadata, int width, int height,
                                      const MetadataChoices& choices) {
  return ContainerMetadata(std::move(metadata), width, height, TurnJpegUpright, choices);
}

}  // namespace lumivo
