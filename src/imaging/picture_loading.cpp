/*
 * Loads a picture from a file or a byte span into a bitmap. A reader is chosen from the format
 * list by the content of the bytes, and the platform loader is used when none matches. Every
 * exception a reader throws is turned into a Status with a matching error kind.
 */
#include "imaging/picture_loading.h"

#include <new>
#include <string>

#include "core/file_bytes.h"
#include "core/memory_stream.h"
#include "core/text_format.h"
#include "imaging/platform_loader.h"
#include "readers/file_format_list.h"
#include "resources/texts.h"

namespace lumivo {

Status LoadPictureFile(const std::filesystem::path& file, Bitmap& target) {
  // Read once: the content tests and the loader see the same bytes.
  const auto bytes = ReadFileBytes(file);
  if (!bytes) return bytes.status();
  return LoadPictureBytes(*bytes, file, target);
}

// The one place where a reader's error becomes an answer.
Status LoadPictureBytes(std::span<const std::uint8_t> bytes, const std::filesystem::path& file, Bitmap& target,
                        OutputRoute& route) {
  route.setDelivery(Delivery::Whole);
  try {
    MemoryStream stream(bytes);
    const ReaderClass* reader = FileFormats().ReaderClassFromStream(stream);
    if (!reader) return LoadPlatformPicture(bytes, file, target, route);
    Bitmap picture;
    reader->load(bytes, picture, route);
    // The reader decodes into a local bitmap, so `target` keeps its old contents if the reader
    // throws.
    target = std::move(picture);
    return {};
  } catch (const TooLarge& failure) {
    return Error{failure.what(), ErrorKind::TooLarge};
  } catch (const Unsupported& failure) {
    return Error{failure.what(), ErrorKind::Unsupported};
  } catch (const Failure& failure) {
    return Error{failure.what()};
  } catch (const std::bad_alloc&) {
    return Error{TranslatedText(texts::kOutOfMemory), ErrorKind::TooLarge};
  } catch (const std::exception& error) {
    return Error{FormatText(texts::kCorruptPicture, error.what())};
  } catch (...) {
    // Anything thrown that is not a std::exception is reported as the file not being a picture.
    return Error{FormatText(texts::kNotAPicture, file.string())};
  }
}

Status LoadPictureBytes(std::span<const std::uint8_t> bytes, const std::filesystem::path& file, Bitmap& target) {
  // Callers that give no route get a whole-picture route.
  WholePicture whole;
  return LoadPictureBytes(bytes, file, target, whole);
}

}  // namespace lumivo
