#pragma once
// JPEG data straight into 24-bit BGR rows: grey, YCbCr, RGB, and the CMYK
// and YCCK files Adobe writes. The thin glue between libjpeg and the road
// of one picture: the plan may ask for libjpeg's own shrink-on-load, and
// rows no output row shows are skipped, not colour-converted.

#include <cstdint>
#include <span>

#include "core/bitmap.h"
#include "core/output_route.h"
#include "core/result.h"

namespace lumivo {

bool LooksLikeJpeg(std::span<const std::uint8_t> bytes);  // starts with FF D8

// Decodes as `route` plans. More pixels than `pixelLimit` are refused as
// too large before any row is decoded (small pictures inside metadata);
// 0: only the general limit.
Status DecodeJpeg(std::span<const std::uint8_t> bytes, Bitmap& target, OutputRoute& route,
                  std::int64_t pixelLimit = 0);
// The whole picture at its own size.
Status DecodeJpeg(std::span<const std::uint8_t> bytes, Bitmap& target, std::int64_t pixelLimit = 0);

}  // namespace lumivo
