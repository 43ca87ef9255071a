#include "app/preview_image.h"

#include "batch/upright_loading.h"
#include "platform/qt_image.h"
#include "readers/jpeg_decoding.h"

namespace lumivo::app {

namespace {

JpegDecodeRequest Covering(QSize box) {
  JpegDecodeRequest request;
  request.coverBox = {box.width(), box.height()};
  return request;
}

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
  if (box.isEmpty() || (wrapped.width() <= box.width() && wrapped.height() <= box.height())) return wrapped.copy();
  return wrapped.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

Result<QImage> LoadPreview(const std::filesystem::path& file, QSize box) {
  Bitmap picture, scratch;
  if (const auto loaded = LoadUprightPicture(file, picture, scratch, Covering(box)); !loaded) return loaded.error();
  return FitImage(std::move(picture), box);
}

QImage DecodePreview(std::span<const std::uint8_t> jpeg, QSize box) {
  Bitmap picture;
  if (!DecodeJpeg(jpeg, picture, Covering(box))) return {};
  return FitImage(std::move(picture), box);
}

}  // namespace lumivo::app
