#pragma once
// JPEG data straight into 24-bit BGR rows: grey, YCbCr, RGB, and the CMYK
// and YCCK files Adobe writes.

#include <cstdint>
#include <functional>
#include <span>

#include "core/bitmap.h"
#include "core/result.h"

namespace lumivo {

bool LooksLikeJpeg(std::span<const std::uint8_t> bytes);  // starts with FF D8

// The rows a stream is handed: the picture of `full` size decoded at
// `delivered` size, to be written at `output` size. They differ only for a
// smooth request, whose sink stretches the rows itself (the delivered rows
// may be a reduced decode, see the scale below); otherwise the rows come at
// the output size.
struct StreamedRows {
  PictureSize full;
  PictureSize delivered;
  PictureSize output;
};

// Ways to decode less than the whole picture.
struct JpegDecodeRequest {
  // Given the picture's full size, the size it is to be stretched to
  // nearest-neighbour right after decoding: only the rows and columns that
  // stretch picks are decoded into the target, never the full picture, and
  // the result is byte for byte the stretched full picture. Empty, or the
  // full size returned: a plain decode.
  std::function<PictureSize(PictureSize full)> sampleTo;
  // The size `sampleTo` gives is to be reached by a smooth filter: in place
  // of sampling, the picture is decoded at the smallest of libjpeg's scales
  // 1/8, 1/4 and 1/2 that still keeps it at least twice that size on both
  // sides (the DCT averages at no cost, the filter does the rest), or whole.
  bool smooth = false;
  // For previews: decode at the smallest of libjpeg's scales (1/8 to 8/8)
  // whose picture still covers the full picture scaled down into this box.
  // Ignored while empty or when sampling applies.
  PictureSize coverBox;
  // Given the rows a decode would hand over, the sink that takes them,
  // 24-bit, top first, each once, in place of the target, which is left
  // alone; none: the rows go into the target. Not asked for previews, nor
  // for a smooth stretch that enlarges a side.
  std::function<RowSink*(const StreamedRows& rows)> streamTo;
  // More pixels than this are refused as too large before any row is
  // decoded (small pictures inside metadata). 0: only the general limit.
  std::int64_t pixelLimit = 0;
};

// What a decode left in the target.
enum class Decoded : std::uint8_t {
  Whole,    // the whole picture, at the preview's scale if one was asked for
  Sampled,  // the picture at the size `sampleTo` gave
  Reduced,  // smooth: the whole picture at a reduced scale, still to be stretched to that size
};

// When the sampled size's memory is not to be had, the whole picture is
// decoded.
Result<Decoded> DecodeJpeg(std::span<const std::uint8_t> bytes, Bitmap& target, const JpegDecodeRequest& request = {});

}  // namespace lumivo
