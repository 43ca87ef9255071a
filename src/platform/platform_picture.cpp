#include "platform/platform_picture.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include <cstdlib>
#include <optional>
#include <cstring>
#include <string>
#include <utility>

#include "core/byte_reader.h"
#include "core/checked_math.h"
#include "core/memory_budget.h"
#include "platform/metafile_picture.h"
#include "platform/qt_image.h"
#include "core/translation.h"
#include "resources/texts.h"

namespace lumivo::platform {

namespace {

bool IsPlatformFormat(const QByteArray& format) {
  return format == "bmp" || format == "ico" || format == "cur" || format == "gif";
}

// A side stored as a signed 32-bit number whose sign gives the row order.
std::uint64_t StoredSide(const std::uint8_t* at) {
  return static_cast<std::uint64_t>(std::abs(static_cast<std::int64_t>(static_cast<std::int32_t>(LoadU32LE(at)))));
}

struct BitmapHeader {
  std::uint64_t width = 0, height = 0;
  bool truncated = false;
};

// Qt fills what a cut-off uncompressed bitmap lacks, so that 60 bytes can
// announce, and become, a picture of millions of pixels. Such a file is
// broken: its pixel rows cannot all be there.
std::optional<BitmapHeader> ReadBitmapHeader(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 2 || bytes[0] != 'B' || bytes[1] != 'M') return std::nullopt;
  // Neither can the rows of a file that ends inside its own header.
  constexpr BitmapHeader kCut{0, 0, true};
  if (bytes.size() < 26) return kCut;
  const std::uint64_t pixelsAt = LoadU32LE(&bytes[10]);
  const std::uint32_t headerSize = LoadU32LE(&bytes[14]);
  std::uint64_t width = 0, height = 0, bits = 0;
  if (headerSize == 12) {
    width = LoadU16LE(&bytes[18]);
    height = LoadU16LE(&bytes[20]);
    bits = LoadU16LE(&bytes[24]);
  } else {
    if (bytes.size() < 34) return kCut;
    width = StoredSide(&bytes[18]);
    height = StoredSide(&bytes[22]);
    bits = LoadU16LE(&bytes[28]);
    const std::uint32_t compression = LoadU32LE(&bytes[30]);
    // Run-length data packs tighter: only its size is known here.
    if (compression != 0 && compression != 3 && compression != 6) return BitmapHeader{width, height, false};
  }
  const std::uint64_t stride = (width * bits + 31) / 32 * 4;  // each factor below 2^32: no overflow
  const auto rows = CheckedMul(static_cast<std::size_t>(stride), static_cast<std::size_t>(height));
  return BitmapHeader{width, height, !rows || pixelsAt + *rows > bytes.size()};
}

// The size of the picture Qt reads from an icon or cursor file: its first
// entry's own header, which may announce far more than the directory's
// one-byte sides (the only size Qt tells before it decodes).
std::optional<BitmapHeader> ReadIconHeader(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 22 || LoadU16LE(&bytes[0]) != 0 || (LoadU16LE(&bytes[2]) != 1 && LoadU16LE(&bytes[2]) != 2) ||
      LoadU16LE(&bytes[4]) == 0)
    return std::nullopt;
  const std::uint64_t at = LoadU32LE(&bytes[18]);
  if (at > bytes.size() || bytes.size() - at < 24) return std::nullopt;
  const std::uint8_t* image = &bytes[at];
  constexpr std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (std::memcmp(image, kPng, sizeof kPng) == 0) return BitmapHeader{LoadU32BE(image + 16), LoadU32BE(image + 20)};
  // The height counts the colour rows and the mask rows.
  return BitmapHeader{StoredSide(image + 4), StoredSide(image + 8) / 2};
}

}  // namespace

Status ReadPlatformPicture(std::span<const std::uint8_t> bytes, Bitmap& target, const OutputRoute& route) {
  if (IsMetafile(bytes)) return ReadMetafile(bytes, target);
  // Qt's own guard against huge pictures sits at our allocation limit.
  QImageReader::setAllocationLimit(static_cast<int>(kAllocationLimit / (1024 * 1024)));
  QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                            static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setDecideFormatFromContent(true);
  if (!IsPlatformFormat(reader.format())) return Error{TranslatedText(texts::kNotAPictureData)};
  // The limits first, from the header: a header over them is "too large"
  // whether or not its data is all there, and Qt never decodes it.
  const auto bitmap = ReadBitmapHeader(bytes);
  if (const auto announced = bitmap ? bitmap : ReadIconHeader(bytes)) {
    const auto width = static_cast<std::int64_t>(announced->width);
    const auto height = static_cast<std::int64_t>(announced->height);
    if (Status allowed = CheckSourceSize(route, width, height); !allowed) return allowed;
  }
  const QSize size = reader.size();
  if (size.isValid()) {
    if (Status allowed = CheckSourceSize(route, size.width(), size.height()); !allowed) return allowed;
    // Qt's picture and its 32-bit drawing beside the bitmap.
    if (Status room = ReserveDecoderMemory(size.width(), size.height(), 8); !room) return room;
  }
  if (bitmap && bitmap->truncated) return Error{TranslatedText(texts::kNotAPictureData)};
  QImage picture;
  if (!reader.read(&picture)) return Error{TranslatedText(texts::kNotAPictureData)};
  return DrawPlatformPicture(std::move(picture), target);
}

}  // namespace lumivo::platform
