#include "app/preview_image.h"

#include "batch/picture_road.h"
#include "platform/qt_image.h"

namespace lumivo::app {

QImage FitImage(Bitmap picture, QSize box) {
  if (picture.format() != PixelFormat::Bgr24 && picture.format() != PixelFormat::Bgra32 && !picture.ConvertToBgr24())
    return {};
  const QImage wrapped = platform::WrapBitmap(picture);
  if (box.isEmpty() || (wrapped.width() <= box.width() && wrapped.height() <= box.height())) return wrapped.copy();
  return wrapped.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

Result<QImage> LoadPreview(const std::filesystem::path& file, QSize box) {
  Result<Bitmap> picture = LoadPreviewPicture(file, {box.width(), box.height()});
  if (!picture) return picture.error();
  return FitImage(std::move(picture).value(), box);
}

QImage DecodePreview(std::span<const std::uint8_t> jpeg, QSize box) {
  Result<Bitmap> picture = DecodePreviewPicture(jpeg, {box.width(), box.height()});
  if (!picture) return {};
  return FitImage(std::move(picture).value(), box);
}

}  // namespace lumivo::app
