#pragma once
// The platform's picture loader: BMP, DIB, RLE bitmaps, icons, cursors, GIF
// and Windows metafiles, recognised by content, drawn on white.

#include <cstdint>
#include <span>

#include "core/bitmap.h"
#include "core/output_route.h"
#include "core/result.h"

namespace lumivo::platform {

// Reads a picture the platform knows into a 24-bit bitmap on white, whole;
// `route` sets the size it is written at, held to the JPEG limit.
Status ReadPlatformPicture(std::span<const std::uint8_t> bytes, Bitmap& target,
                           const OutputRoute& route = WholePicture{});

}  // namespace lumivo::platform
