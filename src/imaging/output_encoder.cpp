#include "imaging/output_encoder.h"

#include <cstring>
#include <utility>

#include "core/memory_budget.h"

namespace lumivo {

Status EncodePicture(Bitmap& picture, OutputEncoder& encoder) {
  if (picture.empty()) return encoder.Finish();
  // Sides no output can hold are refused before the picture is converted.
  if (Status sides = CheckJpegSides(picture.width(), picture.height()); !sides) return sides;
  if (Status converted = picture.ConvertToBgr24(); !converted) return converted;
  if (Status started = encoder.Start({picture.width(), picture.height()}); !started) {
    (void)encoder.Finish();
    return started;
  }
  for (int y = 0; y < picture.height(); ++y) encoder.Take(picture.Row(y));
  return encoder.Finish();
}

Status JpegEncoder::Start(PictureSize size) {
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

Status CollectingEncoder::Start(PictureSize size) {
  rows_ = 0;
  if (Status room = ReserveMemory(MemoryPart::Output, BitmapBytes(size.width, size.height, PixelFormat::Bgr24));
      !room)
    return room;
  return picture_.Allocate(size.width, size.height, PixelFormat::Bgr24);
}

void CollectingEncoder::Take(const std::uint8_t* row) {
  if (rows_ < picture_.height()) std::memcpy(picture_.Row(rows_++), row, picture_.rowBytes());
}

Status CollectingEncoder::Finish() {
  const Bitmap picture = std::exchange(picture_, Bitmap());
  return Encode(rows_ == picture.height() ? picture : Bitmap());
}

}  // namespace lumivo
