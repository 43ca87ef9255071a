/*
 * Sends bytes that look like JPEG to the JPEG decoder, which follows the route's plan, and all
 * other bytes to the platform reader, which always loads the whole picture.
 */
#include "imaging/platform_loader.h"

#include <string>

#include "core/text_format.h"
#include "readers/jpeg_decoding.h"
#include "platform/platform_picture.h"
#include "resources/texts.h"

namespace lumivo {

Status LoadPlatformPicture(std::span<const std::uint8_t> bytes, const std::filesystem::path& file, Bitmap& target,
                           OutputRoute& route) {
  if (!LooksLikeJpeg(bytes)) {
    route.setDelivery(Delivery::Whole);
    if (Status read = platform::ReadPlatformPicture(bytes, target, route); !read) {
      // A Broken failure from the platform becomes a "not a picture" message naming the file;
      // every other kind of failure is passed on unchanged.
      if (read.kind() != ErrorKind::Broken) return read.error();
      return Error{FormatText(texts::kNotAPicture, file.string())};
    }
    return {};
  }
  // libjpeg refuses pictures without pixels itself; one row high is fine.
  return DecodeJpeg(bytes, target, route);
}

}  // namespace lumivo
