#pragma once
// A source file into the working bitmap: by content through the registered
// readers, else through the platform loader. Never throws.

#include <cstdint>
#include <filesystem>
#include <span>

#include "core/bitmap.h"
#include "core/result.h"
#include "core/output_route.h"

namespace lumivo {

// On failure the bitmap's content is undefined and must not be used.
Status LoadPictureFile(const std::filesystem::path& file, Bitmap& target);
// The same for a file already read; `file` names it in messages. The rows
// go as `route` plans; its delivery() tells afterwards what the bitmap
// holds. On every route a header whose output no JPEG could hold is
// refused as too large before decoding.
Status LoadPictureBytes(std::span<const std::uint8_t> bytes, const std::filesystem::path& file, Bitmap& target,
                        OutputRoute& route);
// The whole picture at its own size.
Status LoadPictureBytes(std::span<const std::uint8_t> bytes, const std::filesystem::path& file, Bitmap& target);

}  // namespace lumivo
