#pragma once
// Carrying a source's metadata into the output picture.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "metadata/exif_thumbnail.h"
#include "metadata/source_metadata.h"

namespace lumivo {

// The output file's bytes: the compressed output (`width` x `height`) with
// the metadata read from the source (taken over: one reading serves one
// transfer), the EXIF sizes patched. A JPEG source
// gives its metadata segments, and without metadata still its APP0 or the
// default JFIF header; another source its blocks. Nothing when a source
// that is not JPEG content has no metadata to carry or a step fails: the
// caller then saves the output as it is. A photo the loader turned upright
// gets its EXIF thumbnail turned by `turnThumbnail`, or dropped without one.
// `choices` say what is left out.
std::optional<std::vector<std::uint8_t>> TransferExif(std::span<const std::uint8_t> jpeg, int width, int height,
                                                      SourceMetadata metadata, const ThumbnailTurn& turnThumbnail = {},
                                                      const MetadataChoices& choices = {});

// The metadata for an output in another container (WebP, AVIF, JPEG XL,
// PNG), patched as TransferExif patches it. Empty when there is none or it
// cannot be read.
MetadataBlocks ContainerMetadata(SourceMetadata metadata, int width, int height,
                                 const ThumbnailTurn& turnThumbnail = {}, const MetadataChoices& choices = {});

}  // namespace lumivo
