#pragma once
// A small JPEG, such as an EXIF thumbnail, turned upright like the photo it
// shows and compressed again.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/result.h"

namespace lumivo {

// Thumbnails live inside a 64 KiB segment; a bigger picture is none.
inline constexpr std::int64_t kThumbnailPixelLimit = std::int64_t{1} << 20;

// `jpeg` decoded, turned by the EXIF orientation (2 to 8) and compressed
// again in at most `room` bytes: SOI, tables, scan, EOI, without a JFIF
// header, which has no place in an EXIF thumbnail. Tries a thumbnail's usual
// quality first, then lower ones. Fails when the picture cannot be decoded,
// is larger than a thumbnail, or does not fit.
Result<std::vector<std::uint8_t>> TurnJpegUpright(std::span<const std::uint8_t> jpeg, int orientation,
                                                  std::size_t room);

}  // namespace lumivo
