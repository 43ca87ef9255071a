#include "batch/upright_loading.h"

#include <utility>

#include "core/file_bytes.h"
#include "imaging/orientation.h"
#include "imaging/picture_loading.h"
#include "imaging/sizing.h"
#include "metadata/source_metadata.h"

namespace lumivo {

Result<Decoded> LoadUprightPicture(const std::filesystem::path& file, Bitmap& target, Bitmap& scratch,
                                   const JpegDecodeRequest& request) {
  const auto bytes = ReadFileBytes(file);
  if (!bytes) return bytes.error();
  return LoadUprightBytes(*bytes, ReadSourceMetadata(*bytes, file).orientation, file, target, scratch, request);
}

Result<Decoded> LoadUprightBytes(std::span<const std::uint8_t> bytes, int orientation,
                                 const std::filesystem::path& file, Bitmap& target, Bitmap& scratch,
                                 const JpegDecodeRequest& request) {
  const bool turned = orientation >= 2 && orientation <= 8;
  const bool quarterTurn = orientation >= 5 && orientation <= 8;
  JpegDecodeRequest stored = request;
  // A reduced decode is stretched before it is turned: its short last row
  // and column then still lie at the end, and the turn moves fewer pixels.
  PictureSize storedFull, storedOutput;
  if (request.smooth && request.sampleTo) {
    stored.sampleTo = [&storedFull, &storedOutput, upright = request.sampleTo, quarterTurn](PictureSize full) {
      storedFull = full;
      if (!quarterTurn) return storedOutput = upright(full);
      const PictureSize wanted = upright({full.height, full.width});
      return storedOutput = PictureSize{wanted.height, wanted.width};
    };
  } else if (turned) {
    // The stretch applies to the upright picture, whose rows may be the
    // stored columns: such a picture is decoded whole.
    stored.sampleTo = nullptr;
  }
  // Rows streamed on would be the stored ones, not the upright ones.
  if (turned) stored.streamTo = nullptr;
  if (quarterTurn) std::swap(stored.coverBox.width, stored.coverBox.height);
  Result<Decoded> loaded = LoadPictureBytes(bytes, file, target, stored);
  if (!loaded) return loaded;
  if (*loaded == Decoded::Reduced) {
    if (Status stretched = StretchWorkingPicture(target, storedOutput, true, scratch, storedFull); !stretched)
      return stretched.error();
    loaded = Decoded::Sampled;
  }
  if (Status upright = TurnUpright(target, orientation, scratch); !upright) return upright.error();
  return loaded;
}

}  // namespace lumivo
