#include "platform/qt_image.h"

#include <cstring>
#include <string>
#include <utility>

#include "core/translation.h"
#include "resources/texts.h"

namespace lumivo::platform {

namespace {

QImage::Format QtFormat(PixelFormat format) {
  switch (format) {
    case PixelFormat::Bgr24: return QImage::Format_BGR888;
    case PixelFormat::Bgra32: return QImage::Format_ARGB32;  // B, G, R, A in memory on little-endian
    case PixelFormat::Indexed8: return QImage::Format_Indexed8;
    case PixelFormat::Indexed1: return QImage::Format_Mono;
    case PixelFormat::Rgb15: return QImage::Format_RGB555;
    case PixelFormat::Indexed4: break;
  }
  return QImage::Format_Invalid;
}

}  // namespace

QImage WrapBitmap(Bitmap& bitmap) {
  if (bitmap.empty()) return {};
  return QImage(bitmap.data(), bitmap.width(), bitmap.height(), static_cast<qsizetype>(bitmap.stride()),
                QtFormat(bitmap.format()));
}

QImage WrapBitmap(const Bitmap& bitmap) {
  if (bitmap.empty()) return {};
  return QImage(bitmap.data(), bitmap.width(), bitmap.height(), static_cast<qsizetype>(bitmap.stride()),
                QtFormat(bitmap.format()));
}

Status DrawPlatformPicture(QImage picture, Bitmap& target) {
  if (picture.width() < 1 || picture.height() < 1) return Error{TranslatedText(texts::kPictureTooSmall)};
  // A picture near the limits is held twice at most: loaded and converted,
  // converted and copied, copied and turned to 24 bits.
  const bool alpha = picture.hasAlphaChannel();
  QImage argb = std::move(picture).convertToFormat(QImage::Format_ARGB32);
  picture = QImage();
  if (argb.isNull()) return Error{TranslatedText(texts::kOutOfMemory), ErrorKind::TooLarge};
  Bitmap drawn;
  if (Status made = drawn.Allocate(argb.width(), argb.height(), PixelFormat::Bgra32); !made) return made;
  const std::size_t rowBytes = static_cast<std::size_t>(argb.width()) * 4;
  for (int y = 0; y < argb.height(); ++y) std::memcpy(drawn.Row(y), argb.constScanLine(y), rowBytes);
  argb = QImage();
  // Format_ARGB32 holds B, G, R, A in memory; transparent parts stay white.
  drawn.setTransparent(alpha);
  if (Status converted = drawn.ConvertToBgr24(); !converted) return converted;
  target = std::move(drawn);
  return {};
}

}  // namespace lumivo::platform
