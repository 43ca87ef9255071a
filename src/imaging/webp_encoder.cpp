// The settings on libwebp's scales: quality is its own 0..100; effort N is
// method min(N, 6) for lossy and lossless preset N (0..9), 4 when unset as
// vips has it; lossless keeps the colour under transparent pixels (exact)
// so that the output equals its rows; threads other than 1 let libwebp
// use a second thread.
#include "imaging/webp_encoder.h"

#include <webp/encode.h>
#include <webp/mux.h>

#include <algorithm>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "core/text_format.h"
#include "imaging/encoder_support.h"
#include "resources/texts.h"

namespace lumivo {
namespace {

constexpr std::string_view kName = "WebP";
constexpr int kUsualEffort = 4;

Error Failed(std::string_view reason, ErrorKind kind = ErrorKind::Broken) {
  return Error{FormatText(texts::kEncoderFailed, kName, reason), kind};
}

Error Unavailable(std::string_view reason) {
  return Error{FormatText(texts::kEncoderUnavailable, kName, reason), ErrorKind::Unsupported};
}

Error EncodingFailed(WebPEncodingError code) {
  switch (code) {
    case VP8_ENC_ERROR_OUT_OF_MEMORY:
    case VP8_ENC_ERROR_BITSTREAM_OUT_OF_MEMORY: return Failed("out of memory", ErrorKind::TooLarge);
    case VP8_ENC_ERROR_BAD_DIMENSION: return Failed("bad dimension", ErrorKind::TooLarge);
    case VP8_ENC_ERROR_PARTITION0_OVERFLOW:
    case VP8_ENC_ERROR_PARTITION_OVERFLOW: return Failed("partition overflow");
    case VP8_ENC_ERROR_FILE_TOO_BIG: return Failed("file too big", ErrorKind::TooLarge);
    default: return Failed("encoding refused");
  }
}

struct PictureFree {
  void operator()(WebPPicture* picture) const { WebPPictureFree(picture); }
};
struct WriterClear {
  void operator()(WebPMemoryWriter* writer) const { WebPMemoryWriterClear(writer); }
};
struct MuxDelete {
  void operator()(WebPMux* mux) const { WebPMuxDelete(mux); }
};

Status Configure(const EncoderSettings& settings, WebPConfig& config) {
  const int effort = settings.effort == kDefaultEffort ? kUsualEffort : std::clamp(settings.effort, 0, kMaximumEffort);
  if (!WebPConfigInit(&config)) return Unavailable("library version mismatch");
  if (settings.lossless) {
    if (!WebPConfigLosslessPreset(&config, effort)) return Failed("lossless preset refused");
    config.exact = 1;
  } else {
    config.quality = static_cast<float>(std::clamp(settings.quality, 0, 100));
    config.method = std::min(effort, 6);
  }
  config.thread_level = settings.threads == 1 ? 0 : 1;
  if (!WebPValidateConfig(&config)) return Failed("settings refused");
  return {};
}

// Puts the blocks into the stream's container as EXIF, XMP and ICCP chunks;
// the mux library writes the VP8X header that announces them.
Result<std::vector<std::uint8_t>> WithMetadata(const std::uint8_t* stream, std::size_t size,
                                               const MetadataBlocks& blocks) {
  const WebPData image{stream, size};
  std::unique_ptr<WebPMux, MuxDelete> mux(WebPMuxCreate(&image, 0));
  if (!mux) return Failed("container refused");
  const std::pair<const char*, const std::vector<std::uint8_t>*> chunks[] = {
      {"EXIF", &blocks.exif}, {"XMP ", &blocks.xmp}, {"ICCP", &blocks.icc}};
  for (const auto& [fourcc, bytes] : chunks) {
    if (bytes->empty()) continue;
    const WebPData data{bytes->data(), bytes->size()};
    if (WebPMuxSetChunk(mux.get(), fourcc, &data, 0) != WEBP_MUX_OK) return Failed("metadata refused");
  }
  WebPData assembled;
  WebPDataInit(&assembled);
  if (WebPMuxAssemble(mux.get(), &assembled) != WEBP_MUX_OK) return Failed("container refused");
  std::vector<std::uint8_t> bytes(assembled.bytes, assembled.bytes + assembled.size);
  WebPDataClear(&assembled);
  return bytes;
}

}  // namespace

// Measured on a 12-MP picture (peak resident size less the picture's own):
// lossy 2.2 bytes a pixel (the YUV planes), lossy with alpha 15.8 (the
// alpha plane goes through the lossless coder), lossless 18; rounded up.
std::uint64_t WebpEncoder::LibraryBytes(PictureSize size, PixelFormat rows) const {
  const std::uint64_t pixels = static_cast<std::uint64_t>(std::max(size.width, 0)) * std::max(size.height, 0);
  if (settings().lossless) return pixels * 20;
  return pixels * (rows == PixelFormat::Bgra32 ? 17 : 3);
}

Status WebpEncoder::Encode(const Bitmap& picture) {
  WebPConfig config;
  if (Status configured = Configure(settings(), config); !configured) return configured;

  WebPPicture target;
  if (!WebPPictureInit(&target)) return Unavailable("library version mismatch");
  std::unique_ptr<WebPPicture, PictureFree> targetHeld(&target);
  target.width = picture.width();
  target.height = picture.height();
  target.use_argb = config.lossless;
  const int stride = static_cast<int>(picture.stride());
  const bool imported = picture.format() == PixelFormat::Bgra32 ? WebPPictureImportBGRA(&target, picture.data(), stride)
                                                                : WebPPictureImportBGR(&target, picture.data(), stride);
  if (!imported) return EncodingFailed(target.error_code);

  WebPMemoryWriter writer;
  WebPMemoryWriterInit(&writer);
  std::unique_ptr<WebPMemoryWriter, WriterClear> writerHeld(&writer);
  target.writer = WebPMemoryWrite;
  target.custom_ptr = &writer;
  if (!WebPEncode(&config, &target)) return EncodingFailed(target.error_code);
  targetHeld.reset();

  if (metadata().empty()) {
    output().Assign(picture.width(), picture.height(), std::vector<std::uint8_t>(writer.mem, writer.mem + writer.size));
    return {};
  }
  Result<std::vector<std::uint8_t>> bytes = WithMetadata(writer.mem, writer.size, metadata());
  if (!bytes) return bytes.error();
  output().Assign(picture.width(), picture.height(), std::move(bytes).value());
  return {};
}

}  // namespace lumivo
