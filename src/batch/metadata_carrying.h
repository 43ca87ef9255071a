#pragma once
// The run's metadata transfer: the pieces of the metadata and imaging
// layers put together where the run is.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "metadata/source_metadata.h"

namespace lumivo {

// TransferExif with the EXIF thumbnail of a photo that was turned upright
// turned the same way (decoded, turned and compressed again).
std::optional<std::vector<std::uint8_t>> CarryMetadata(std::span<const std::uint8_t> jpeg, int width, int height,
                                                       SourceMetadata metadata, const MetadataChoices& choices);

// A JPEG output whose metadata is not kept, with the ICC profile that
// describes its pixels.
std::vector<std::uint8_t> JpegWithProfile(std::span<const std::uint8_t> jpeg, std::span<const std::uint8_t> profile);

// ContainerMetadata for an output in another container, with the EXIF
// thumbnail of a turned photo turned the same way.
MetadataBlocks CarryContainerMetadata(SourceMetadata metadata, int width, int height,
                                      const MetadataChoices& choices);

}  // namespace lumivo
