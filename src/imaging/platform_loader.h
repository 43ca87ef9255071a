#pragma once
// The route for every file no registered reader claims: JPEG content
// through libjpeg-turbo, bitmaps, icons and GIF through the platform.

#include <cstdint>
#include <filesystem>
#include <span>

#include "core/bitmap.h"
#include "core/result.h"
#include "readers/jpeg_decoding.h"

namespace lumivo {

// On success the bitmap is 24-bit. `file` names the bytes in messages.
// JPEG content is decoded as `route` plans; the platform's pictures load
// whole.
Status LoadPlatformPicture(std::span<const std::uint8_t> bytes, const std::filesystem::path& file, Bitmap& target,
                           OutputRoute& route);

}  // namespace lumivo
