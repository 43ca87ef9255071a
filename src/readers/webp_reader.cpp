/*
 * Reads WebP pictures for the reader table. AcceptsContent checks the RIFF and WEBP tags. Load
 * asks libwebp for the picture's features, checks the source limits and reserves decoder memory,
 * then decodes either a still picture straight into the bitmap or an animation's first composed
 * frame. Metadata opens the bytes separately with the demuxer and copies out the EXIF, XMP and ICC
 * chunks. Every libwebp failure goes through Fail, which turns the status into std::bad_alloc or a
 * Failure with a message naming the format.
 */
#include <webp/decode.h>
#include <webp/demux.h>

#include <array>
#include <cstring>
#include <memory>

#include "core/checked_math.h"
#include "core/memory_budget.h"
#include "core/text_format.h"
#include "readers/exif_structure.h"
#include "readers/registered_classes.h"
#include "resources/texts.h"

namespace lumivo {

namespace {

constexpr std::string_view kFormat = "WebP";

// Out of memory becomes std::bad_alloc; a status of not enough data reports data that ends early;
// any other status reports broken format data.
[[noreturn]] void Fail(VP8StatusCode status) {
  if (status == VP8_STATUS_OUT_OF_MEMORY) throw std::bad_alloc();
  throw Failure(FormatText(status == VP8_STATUS_NOT_ENOUGH_DATA ? texts::kImageDataEndsEarly : texts::kFormatDataBroken,
                           kFormat));
}

bool AcceptsContent(std::istream& stream) {
  std::array<std::uint8_t, 12> h;
  // A stream whose first 12 bytes cannot be peeked is refused; otherwise bytes 0–3 must read RIFF
  // and bytes 8–11 WEBP, while the RIFF size in bytes 4–7 is not checked.
  if (!PeekHeader(stream, h)) return false;
  return std::memcmp(h.data(), "RIFF", 4) == 0 && std::memcmp(h.data() + 8, "WEBP", 4) == 0;
}

// libwebp writes straight into the bitmap's rows: BGR, or BGRA (not
// premultiplied) for pictures with alpha, laid over white when the run
// turns them into BGR like every other transparent picture.
void DecodeStill(std::span<const std::uint8_t> bytes, const WebPBitstreamFeatures& features, Bitmap& target) {
  const bool alpha = features.has_alpha != 0;
  AllocatePicture(target, features.width, features.height, alpha ? PixelFormat::Bgra32 : PixelFormat::Bgr24);
  WebPDecoderConfig config;
  if (!WebPInitDecoderConfig(&config)) Fail(VP8_STATUS_INVALID_PARAM);
  config.output.colorspace = alpha ? MODE_BGRA : MODE_BGR;
  // With external memory libwebp decodes into the bitmap's own pixels; stride times height is the
  // size it may write, so a buffer too small for the picture fails the decode.
  config.output.is_external_memory = 1;
  config.output.u.RGBA.rgba = target.data();
  config.output.u.RGBA.stride = static_cast<int>(target.stride());
  config.output.u.RGBA.size = target.stride() * static_cast<std::size_t>(target.height());
  const VP8StatusCode status = WebPDecode(bytes.data(), bytes.size(), &config);
  // Freed before the status is checked so nothing libwebp allocated is left behind on failure;
  // with external memory the bitmap's pixels stay.
  WebPFreeDecBuffer(&config.output);
  if (status != VP8_STATUS_OK) Fail(status);
  // Transparency is marked only after a successful decode.
  target.setTransparent(alpha);
}

struct AnimDecoderRelease {
  void operator()(WebPAnimDecoder* decoder) const { WebPAnimDecoderDelete(decoder); }
};

// An animation shows its first frame as composed on the canvas, whose
// uncovered parts are transparent.
void DecodeFirstFrame(std::span<const std::uint8_t> bytes, const WebPBitstreamFeatures& features, Bitmap& target) {
  AllocatePicture(target, features.width, features.height, PixelFormat::Bgra32);
  // The decoder keeps two canvases of its own.
  CheckAllocation(CheckedMul(target.stride(), static_cast<std::size_t>(target.height()), 2),
                  features.width, features.height);
  WebPAnimDecoderOptions options;
  if (!WebPAnimDecoderOptionsInit(&options)) Fail(VP8_STATUS_INVALID_PARAM);
  options.color_mode = MODE_BGRA;
  // Decoding stays on the calling thread.
  options.use_threads = 0;
  const WebPData data{bytes.data(), bytes.size()};
  const std::unique_ptr<WebPAnimDecoder, AnimDecoderRelease> decoder(WebPAnimDecoderNew(&data, &options));
  if (!decoder) Fail(VP8_STATUS_BITSTREAM_ERROR);
  WebPAnimInfo info;
  // The canvas must match the bitmap allocated from the features, because the copy below reads the
  // bitmap's row count and row length from the canvas.
  if (!WebPAnimDecoderGetInfo(decoder.get(), &info) || static_cast<int>(info.canvas_width) != target.width() ||
      static_cast<int>(info.canvas_height) != target.height())
    Fail(VP8_STATUS_BITSTREAM_ERROR);
  std::uint8_t* canvas = nullptr;
  int timestamp = 0;
  // Only the first frame is fetched; its timestamp is not used.
  if (!WebPAnimDecoderGetNext(decoder.get(), &canvas, &timestamp)) Fail(VP8_STATUS_BITSTREAM_ERROR);
  // The decoder's canvas is packed, rows following one another; copying row by row with the
  // bitmap's row bytes lets the bitmap's stride be wider than a row.
  const std::size_t rowBytes = target.rowBytes();
  for (int y = 0; y < target.height(); ++y)
    std::memcpy(target.Row(y), canvas + static_cast<std::size_t>(y) * rowBytes, rowBytes);
  target.setTransparent(true);
}

void Load(std::span<const std::uint8_t> bytes, Bitmap& target, OutputRoute& route) {
  WebPBitstreamFeatures features;
  if (const VP8StatusCode status = WebPGetFeatures(bytes.data(), bytes.size(), &features); status != VP8_STATUS_OK)
    Fail(status);
  // The size limits are checked before any memory is reserved or allocated.
  if (Status size = CheckSourceLimits(route, features.width, features.height); !size) throw TooLarge(size.message());
  // Beside the bitmap: a lossless picture's ARGB pixels (an animation's
  // canvases are reserved where they are made).
  const double buffers = features.has_animation ? 0 : features.format == 2 ? 4.5 : 0.5;
  if (Status room = ReserveDecoderMemory(features.width, features.height, buffers); !room)
    throw TooLarge(room.message());
  if (features.has_animation)
    DecodeFirstFrame(bytes, features, target);
  else
    DecodeStill(bytes, features, target);
}

struct DemuxRelease {
  void operator()(WebPDemuxer* demuxer) const { WebPDemuxDelete(demuxer); }
};

std::vector<std::uint8_t> ChunkBytes(const WebPDemuxer* demuxer, const char* fourcc) {
  WebPChunkIterator chunk;
  // Index 1 asks for the first chunk with this tag; a missing chunk gives an empty vector.
  if (!WebPDemuxGetChunk(demuxer, fourcc, 1, &chunk)) return {};
  std::vector<std::uint8_t> bytes(chunk.chunk.bytes, chunk.chunk.bytes + chunk.chunk.size);
  // The bytes are copied into the vector before the iterator is released.
  WebPDemuxReleaseChunkIterator(&chunk);
  return bytes;
}

MetadataBlocks Metadata(std::span<const std::uint8_t> bytes) {
  MetadataBlocks blocks;
  try {
    const WebPData data{bytes.data(), bytes.size()};
    // Data the demuxer cannot parse gives a null demuxer and so no metadata.
    const std::unique_ptr<WebPDemuxer, DemuxRelease> demuxer(WebPDemux(&data));
    if (!demuxer) return blocks;
    // Some writers keep the JPEG segment's identifier in front of the TIFF structure.
    blocks.exif = TiffStructureOf(ChunkBytes(demuxer.get(), "EXIF"));
    blocks.xmp = ChunkBytes(demuxer.get(), "XMP ");
    blocks.icc = ChunkBytes(demuxer.get(), "ICCP");
  } catch (...) {
    return {};
  }
  return blocks;
}

}  // namespace

const ReaderClass kWebPGraphic{"TWebPGraphic", true, AcceptsContent, Load, Metadata};

}  // namespace lumivo
