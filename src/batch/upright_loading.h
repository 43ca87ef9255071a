#pragma once
// Loading a source as the user sees it: a photo stored sideways with an
// EXIF orientation comes out upright, so sizes and the watermark apply to
// the upright picture.

#include <cstdint>
#include <filesystem>
#include <span>

#include "core/bitmap.h"
#include "core/result.h"
#include "readers/jpeg_decoding.h"

namespace lumivo {

// LoadPictureFile, then the lossless turn by the source's orientation.
// `scratch` lends its memory to a quarter turn; its content is undefined
// afterwards. JPEG content is decoded as `request` allows, but sampling
// applies only to a picture stored upright; the preview box is turned with
// the picture. A smooth request's reduced decode is stretched to the output
// size here, whatever the orientation, and answers Decoded::Sampled. Rows
// are streamed only from a picture stored upright.
Result<Decoded> LoadUprightPicture(const std::filesystem::path& file, Bitmap& target, Bitmap& scratch,
                                   const JpegDecodeRequest& request = {});
// The same for a source already read, turned by `orientation` (as
// ReadSourceMetadata gives it); `file` names it in messages.
Result<Decoded> LoadUprightBytes(std::span<const std::uint8_t> bytes, int orientation,
                                 const std::filesystem::path& file, Bitmap& target, Bitmap& scratch,
                                 const JpegDecodeRequest& request = {});

}  // namespace lumivo
