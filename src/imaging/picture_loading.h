#pragma once
// A source file into the working bitmap: by content through the registered
// readers, else through the platform loader. Never throws.

#include <cstdint>
#include <filesystem>
#include <span>

#include "core/bitmap.h"
#include "core/result.h"
#include "readers/jpeg_decoding.h"

namespace lumivo {

// On failure the bitmap's content is undefined and must not be used.
Status LoadPictureFile(const std::filesystem::path& file, Bitmap& target);
// The same for a file already read; `file` names it in messages.
// JPEG content on the platform route is decoded as `request` allows; readers
// that write their rows in order (PNG) keep only the rows and columns of a
// nearest-neighbour output (Decoded::Sampled); every other route loads the
// whole picture. The size `request.sampleTo` gives (the
// picture's own without it) is the output size: on every route a header
// whose output no JPEG could hold is refused as too large before decoding.
Result<Decoded> LoadPictureBytes(std::span<const std::uint8_t> bytes, const std::filesystem::path& file,
                                 Bitmap& target, const JpegDecodeRequest& request = {});

}  // namespace lumivo
