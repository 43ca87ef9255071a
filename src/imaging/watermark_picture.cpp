/*
 * Supplies the watermark picture, either the program logo or a picture file the user chose.
 * LoadWatermarkPictureFile is the one loader: restoring from a stored path and choosing a new file
 * both go through it, and it rejects a file that loads as an empty bitmap. On a failed restore the
 * logo is kept, with a failure recorded. StampedWatermarkPicture turns that record into the error
 * a run returns. A failed choice leaves the current picture untouched.
 */
#include "imaging/watermark_picture.h"

#include "core/builtin_pictures.h"
#include "core/text_format.h"
#include "imaging/picture_loading.h"
#include "resources/texts.h"

namespace lumivo {

WatermarkPicture LogoWatermarkPicture() { return {ProgramLogoBitmap(), {}, {}}; }

WatermarkPicture RestoreWatermarkPicture(const std::filesystem::path& storedFile) {
  WatermarkPicture restored = LogoWatermarkPicture();
  // An empty stored path means the logo was in use, so the logo comes back with no failure set.
  if (storedFile.empty()) return restored;
  auto loaded = LoadWatermarkPictureFile(storedFile);
  if (!loaded) {
    // The error keeps the loader's kind and wraps its message with the file name.
    restored.failure = Error{FormatText(texts::kWatermarkPictureUnloadable, storedFile.string(), loaded.message()),
                             loaded.kind()};
    return restored;
  }
  // The stored path is kept with the picture so the caller can write it back unchanged.
  return {std::move(loaded).value(), storedFile, {}};
}

Result<Bitmap> StampedWatermarkPicture(WatermarkPicture picture) {
  if (picture.failure) return *std::move(picture.failure);
  return std::move(picture.picture);
}

Result<Bitmap> LoadWatermarkPictureFile(const std::filesystem::path& file) {
  Bitmap loaded;
  if (Status status = LoadPictureFile(file, loaded); !status) return status.error();
  if (loaded.empty()) return Error{FormatText(texts::kNotAPicture, file.string())};
  return loaded;
}

Status ChooseWatermarkPicture(const std::filesystem::path& file, WatermarkPicture& current) {
  auto loaded = LoadWatermarkPictureFile(file);
  // `current` is assigned only after a successful load, which is what keeps the previous picture
  // on failure.
  if (!loaded) return Error{FormatText(texts::kWatermarkPictureKept, loaded.message())};
  current = {std::move(loaded).value(), file, {}};
  return {};
}

}  // namespace lumivo
