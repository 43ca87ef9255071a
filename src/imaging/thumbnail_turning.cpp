/*
 * Decodes a small JPEG with a pixel cap, turns it upright by the orientation, then compresses it
 * at falling qualities until the stream, without its JFIF APP0 segment, fits `room`; any step's
 * failure is returned as it is.
 */
#include "imaging/thumbnail_turning.h"

#include "core/text_format.h"
#include "imaging/jpeg_output.h"
#include "imaging/orientation.h"
#include "readers/jpeg_decoding.h"
#include "resources/texts.h"

namespace lumivo {

namespace {

constexpr int kQualities[] = {85, 70, 50, 30};

// The encoder's stream without its leading JFIF APP0.
std::vector<std::uint8_t> WithoutJfif(const std::vector<std::uint8_t>& stream) {
  // Strips only when the segment after SOI is APP0 (FF E0); its big-endian length counts itself
  // but not the marker, so length 16 ends it at byte 20.
  if (stream.size() < 6 || stream[2] != 0xFF || stream[3] != 0xE0) return stream;
  const std::size_t end = 4 + (std::size_t{stream[4]} << 8 | stream[5]);
  if (end > stream.size()) return stream;
  std::vector<std::uint8_t> bare(stream.begin(), stream.begin() + 2);
  bare.insert(bare.end(), stream.begin() + static_cast<std::ptrdiff_t>(end), stream.end());
  return bare;
}

}  // namespace

Result<std::vector<std::uint8_t>> TurnJpegUpright(std::span<const std::uint8_t> jpeg, int orientation,
                                                  std::size_t room) {
  Bitmap picture, scratch;
  if (Status decoded = DecodeJpeg(jpeg, picture, kThumbnailPixelLimit); !decoded) return decoded.error();
  if (Status turned = TurnUpright(picture, orientation, scratch); !turned) return turned.error();
  JpegImage compressed;
  // High to low: the first stream that fits keeps the best quality.
  for (const int quality : kQualities) {
    if (Status made = CompressOutput(picture, compressed, quality); !made) return made.error();
    std::vector<std::uint8_t> bare = WithoutJfif(compressed.stream());
    if (bare.size() <= room) return bare;
  }
  return Error{FormatText(texts::kPictureTooLarge, picture.width(), picture.height()), ErrorKind::TooLarge};
}

}  // namespace lumivo
