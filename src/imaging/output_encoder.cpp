/*
 * Chooses the encoder for an output format and feeds a finished bitmap to it row by row, as Start,
 * then Take once per row, then Finish. JpegEncoder passes rows straight to JpegRowEncoder.
 * CollectingEncoder copies rows into its own bitmap within the memory budget, swapping the colour
 * order when its format asks, and at Finish hands the whole picture to the subclass's Encode,
 * which fills the output.
 */
#include "imaging/output_encoder.h"

#include <cstring>
#include <utility>

#include "core/memory_budget.h"
#include "core/text_format.h"
#include "imaging/avif_encoder.h"
#include "imaging/encoder_support.h"
#include "imaging/jxl_encoder.h"
#include "imaging/png_encoder.h"
#include "imaging/webp_encoder.h"
#include "resources/texts.h"

namespace lumivo {

std::unique_ptr<OutputEncoder> MakeOutputEncoder(const EncoderSettings& settings, EncodedPicture& output) {
  switch (settings.format) {
    case OutputFormat::Jpeg: break;
    case OutputFormat::WebP: return std::make_unique<WebpEncoder>(settings, output);
    case OutputFormat::Avif: return std::make_unique<AvifEncoder>(settings, output);
    case OutputFormat::JpegXl: return std::make_unique<JxlEncoder>(settings, output);
    case OutputFormat::Png: return std::make_unique<PngEncoder>(settings, output);
  }
  // OutputFormat::Jpeg, and any value the switch does not list, falls through to the JPEG encoder.
  return std::make_unique<JpegEncoder>(settings.quality, output);
}

Status EncodePicture(Bitmap& picture, OutputEncoder& encoder) {
  // An empty picture calls Finish without Start, which each encoder answers with an empty output.
  if (picture.empty()) return encoder.Finish();
  // Sides no output can hold are refused before the picture is converted.
  if (Status sides = CheckJpegSides(picture.width(), picture.height()); !sides) return sides;
  // Alpha is kept only when the encoder can store it and the picture actually has transparency;
  // otherwise the rows are 24-bit.
  const bool alpha = encoder.keepsAlpha() && picture.HasTransparency();
  if (Status converted = alpha ? picture.ConvertToBgra32() : picture.ConvertToBgr24(); !converted) return converted;
  if (Status started = encoder.Start({picture.width(), picture.height()}, picture.format()); !started) {
    (void)encoder.Finish();
    return started;
  }
  for (int y = 0; y < picture.height(); ++y) encoder.Take(picture.Row(y));
  return encoder.Finish();
}

Status JpegEncoder::Start(PictureSize size, PixelFormat /*rows: always Bgr24*/) {
  size_ = size;
  return encoder_.Start(size.width, size.height, quality_, output_.ReleaseStream());
}

Status JpegEncoder::Finish() {
  if (size_.width <= 0) {
    output_.Clear();
    return {};
  }
  Result<std::vector<std::uint8_t>> stream = encoder_.Finish();
  if (!stream) {
    output_.Clear();
    return stream.error();
  }
  output_.Assign(size_.width, size_.height, std::move(stream).value());
  return {};
}

Status CollectingEncoder::Start(PictureSize size, PixelFormat rows) {
  rows_ = 0;
  if (Status sides = CheckFormatSides(size, maximumSide_, OutputFormatLabel(settings_.format)); !sides) return sides;
  if (Status room =
          ReserveMemory(MemoryPart::Output, BitmapBytes(size.width, size.height, rows) + LibraryBytes(size, rows));
      !room)
    return room;
  return picture_.Allocate(size.width, size.height, rows);
}

void CollectingEncoder::Take(const std::uint8_t* row) {
  // Rows beyond the height given at Start are ignored.
  if (rows_ >= picture_.height()) return;
  if (order_ == Order::Rgb) {
    CopyRowAsRgb(row, picture_.Row(rows_++), picture_.width(), picture_.format() == PixelFormat::Bgra32 ? 4 : 3);
  } else {
    std::memcpy(picture_.Row(rows_++), row, picture_.rowBytes());
  }
}

Status CollectingEncoder::Finish() {
  // The collected bitmap is moved out, so the encoder holds no picture after Finish, whether it
  // succeeds or fails.
  const Bitmap picture = std::exchange(picture_, Bitmap());
  output_.Clear();
  // With no rows or too few rows, nothing is encoded: the output stays empty and the answer is
  // success.
  if (picture.empty() || rows_ != picture.height()) return {};
  if (Status encoded = Encode(picture); !encoded) {
    // Cleared again because Encode may have written into the output before it failed.
    output_.Clear();
    return encoded;
  }
  return {};
}

}  // namespace lumivo
