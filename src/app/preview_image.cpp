/*
 * Turns decoded Bitmaps into QImages for the Start page preview. InQtFormat widens any format Qt
 * cannot show to 24 bits before WrapBitmap is used. copy() then makes a deep copy, so the result
 * never depends on the Bitmap, which is a by-value parameter that ends with the call.
 */
#include "app/preview_image.h"

#include "batch/picture_road.h"
#include "platform/qt_image.h"

namespace lumivo::app {

namespace {

// Qt shows 24 and 32 bits; the other formats are widened to 24 first.
bool InQtFormat(Bitmap& picture) {
  return picture.format() == PixelFormat::Bgr24 || picture.format() == PixelFormat::Bgra32 ||
         static_cast<bool>(picture.ConvertToBgr24());
}

}  // namespace

QImage ToQImage(Bitmap picture) {
  if (!InQtFormat(picture)) return {};
  return platform::WrapBitmap(picture).copy();
}

QImage FitImage(Bitmap picture, QSize box) {
  if (!InQtFormat(picture)) return {};
  const QImage wrapped = platform::WrapBitmap(picture);
  // An empty box, or a picture already inside it, is copied at its own size and never enlarged;
  // for example, 300x200 in a 341x357 box stays 300x200.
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
