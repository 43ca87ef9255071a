// The in-process floor of a one-job run into WebP, AVIF, JPEG XL or PNG:
// libjpeg-turbo's half-scale decode of every source photograph and the
// format library's own encode of the output pixels, with the settings and
// library threads of lumivo-batch --jobs 1 (which lets each library use
// every core). Beside it, the same decode followed by our encoder class fed
// the same pixels, to tell the encoder's glue from the run's own costs.
// Prints four wall times in seconds: decode alone, library encode alone, our
// encoder alone, floor (decode + library encode); the same four processor
// times (every thread); then the floor's bytes.
//
//   lumivo_format_floor_bench webp|avif|jxl|png QUALITY EFFORT RUNS FILE...

#include <jxl/encode.h>
#include <jxl/thread_parallel_runner.h>
#include <libheif/heif.h>
#include <spng.h>
#include <webp/encode.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <thread>
#include <vector>

#include "bench_timing.h"
#include "core/bitmap.h"
#include "core/encoded_picture.h"
#include "core/output_format.h"
#include "imaging/jxl_encoder.h"
#include "imaging/output_encoder.h"
#include "jpeg_decoding.h"

namespace {

using Bytes = lumivo::bench::FileBytes;

// RGB pixels packed row after row, width × 3 bytes a row with no padding.
struct Picture {
  int width = 0, height = 0;
  Bytes rgb;
};

// RGB rows at `eighths` / 8 of the full size.
void Decode(const Bytes& file, Picture& picture, int eighths) {
  // With eighths 8 this is the full size; with 4 it is libjpeg's half-scale decode.
  lumivo::bench::DecodeJpeg(file, picture.rgb, picture.width, picture.height, JCS_RGB, eighths);
}

// What the run writes at 50 % by nearest neighbour: every second pixel of
// every second row of the full decode.
Picture HalfByNearest(const Bytes& file) {
  // For a 4000 × 3000 source, the output is 2000 × 1500, and output pixel (x, y) is the full
  // decode's pixel (2x, 2y). An odd width such as 4001 gives 2000, which drops the last column.
  Picture full, half;
  Decode(file, full, 8);
  half.width = full.width / 2;
  half.height = full.height / 2;
  half.rgb.resize(static_cast<std::size_t>(half.width) * half.height * 3);
  for (int y = 0; y < half.height; ++y)
    for (int x = 0; x < half.width; ++x)
      std::memcpy(&half.rgb[(static_cast<std::size_t>(y) * half.width + x) * 3],
                  &full.rgb[(static_cast<std::size_t>(y * 2) * full.width + x * 2) * 3], 3);
  return half;
}

// hardware_concurrency() may return 0, so the result is at least 1.
int Cores() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

std::size_t EncodeWebp(const Picture& picture, int quality, int effort) {
  WebPConfig config;
  WebPConfigInit(&config);
  config.quality = static_cast<float>(quality);
  // libwebp's method runs from 0 to 6, so a higher effort such as 9 becomes 6.
  config.method = std::min(effort, 6);
  config.thread_level = 1;
  WebPPicture target;
  WebPPictureInit(&target);
  target.width = picture.width;
  target.height = picture.height;
  // Copies the packed RGB rows into the picture; the stride passed is width × 3.
  WebPPictureImportRGB(&target, picture.rgb.data(), picture.width * 3);
  WebPMemoryWriter writer;
  WebPMemoryWriterInit(&writer);
  target.writer = WebPMemoryWrite;
  target.custom_ptr = &writer;
  if (!WebPEncode(&config, &target)) std::abort();
  // Read before WebPMemoryWriterClear frees the writer's buffer.
  const std::size_t size = writer.size;
  WebPPictureFree(&target);
  WebPMemoryWriterClear(&writer);
  return size;
}

// libheif's write callback: it appends each chunk to the Bytes passed as userdata and always
// reports success.
heif_error Collect(heif_context*, const void* data, std::size_t size, void* userdata) {
  auto* bytes = static_cast<Bytes*>(userdata);
  bytes->insert(bytes->end(), static_cast<const std::uint8_t*>(data), static_cast<const std::uint8_t*>(data) + size);
  return heif_error{heif_error_Ok, heif_suberror_Unspecified, "ok"};
}

std::size_t EncodeAvif(const Picture& picture, int quality, int effort) {
  heif_context* context = heif_context_alloc();
  heif_encoder* encoder = nullptr;
  if (heif_context_get_encoder_for_format(context, heif_compression_AV1, &encoder).code != heif_error_Ok) std::abort();
  // Speed runs opposite to effort: effort 4 becomes speed 5.
  heif_encoder_set_parameter_integer(encoder, "speed", 9 - effort);
  heif_encoder_set_parameter_integer(encoder, "threads", Cores());
  heif_encoder_set_lossy_quality(encoder, quality);
  heif_image* image = nullptr;
  heif_image_create(picture.width, picture.height, heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image);
  heif_image_add_plane(image, heif_channel_interleaved, picture.width, picture.height, 8);
  int stride = 0;
  std::uint8_t* plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
  const std::size_t rowBytes = static_cast<std::size_t>(picture.width) * 3;
  for (int y = 0; y < picture.height; ++y)
    std::memcpy(plane + static_cast<std::size_t>(y) * stride, picture.rgb.data() + rowBytes * y, rowBytes);
  if (heif_context_encode_image(context, image, encoder, nullptr, nullptr).code != heif_error_Ok) std::abort();
  Bytes bytes;
  heif_writer writer{1, &Collect};
  // The writer's first field is the writer API version, 1. The whole file goes into bytes through
  // Collect.
  heif_context_write(context, &writer, &bytes);
  heif_image_release(image);
  heif_encoder_release(encoder);
  heif_context_free(context);
  return bytes.size();
}

std::size_t EncodeJxl(const Picture& picture, int quality, int effort) {
  JxlEncoder* encoder = JxlEncoderCreate(nullptr);
  // The runner and encoder are destroyed together at the end; the default worker count lets the
  // library use the machine's cores.
  void* runner = JxlThreadParallelRunnerCreate(nullptr, JxlThreadParallelRunnerDefaultNumWorkerThreads());
  JxlEncoderSetParallelRunner(encoder, JxlThreadParallelRunner, runner);
  JxlBasicInfo info;
  JxlEncoderInitBasicInfo(&info);
  info.xsize = static_cast<std::uint32_t>(picture.width);
  info.ysize = static_cast<std::uint32_t>(picture.height);
  info.bits_per_sample = 8;
  // Declares the pixels as 8-bit sRGB without keeping the original profile, and tags the colour
  // encoding as sRGB below.
  info.uses_original_profile = JXL_FALSE;
  JxlEncoderSetBasicInfo(encoder, &info);
  JxlColorEncoding srgb;
  JxlColorEncodingSetToSRGB(&srgb, JXL_FALSE);
  JxlEncoderSetColorEncoding(encoder, &srgb);
  JxlEncoderFrameSettings* frame = JxlEncoderFrameSettingsCreate(encoder, nullptr);
  JxlEncoderFrameSettingsSetOption(frame, JXL_ENC_FRAME_SETTING_EFFORT, effort);
  // The quality is turned into a distance by the same lumivo::JxlDistance that the encoder class
  // uses, so both paths get the same target.
  JxlEncoderSetFrameDistance(frame, lumivo::JxlDistance(quality));
  const JxlPixelFormat format{3, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0};
  if (JxlEncoderAddImageFrame(frame, &format, picture.rgb.data(), picture.rgb.size()) != JXL_ENC_SUCCESS) std::abort();
  JxlEncoderCloseInput(encoder);
  // Starts with 1 MiB. When the library needs more room, the buffer doubles and output resumes at
  // written. For example, a first call that fills 1 MiB leaves room 0, so written is 1048576; the
  // buffer grows to 2 MiB and the next call continues from there.
  Bytes bytes(1 << 20);
  std::size_t written = 0;
  for (;;) {
    std::uint8_t* next = bytes.data() + written;
    std::size_t room = bytes.size() - written;
    const JxlEncoderStatus status = JxlEncoderProcessOutput(encoder, &next, &room);
    // room is what the last call left unused, so this is the running total of bytes produced.
    written = bytes.size() - room;
    if (status == JXL_ENC_SUCCESS) break;
    if (status != JXL_ENC_NEED_MORE_OUTPUT) std::abort();
    bytes.resize(bytes.size() * 2);
  }
  JxlThreadParallelRunnerDestroy(runner);
  JxlEncoderDestroy(encoder);
  return written;
}

// PNG has no quality setting, so effort alone sets the compression level, and every filter is
// tried.
std::size_t EncodePng(const Picture& picture, int /*quality*/, int effort) {
  spng_ctx* context = spng_ctx_new(SPNG_CTX_ENCODER);
  spng_set_option(context, SPNG_ENCODE_TO_BUFFER, 1);
  spng_set_option(context, SPNG_IMG_COMPRESSION_LEVEL, effort);
  spng_set_option(context, SPNG_FILTER_CHOICE, SPNG_FILTER_CHOICE_ALL);
  spng_ihdr header{};
  header.width = static_cast<std::uint32_t>(picture.width);
  header.height = static_cast<std::uint32_t>(picture.height);
  header.bit_depth = 8;
  header.color_type = SPNG_COLOR_TYPE_TRUECOLOR;
  spng_set_ihdr(context, &header);
  if (spng_encode_image(context, picture.rgb.data(), picture.rgb.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE)) std::abort();
  std::size_t size = 0;
  int error = 0;
  // Only the size is needed, so the encoded buffer that spng hands over is freed at once.
  std::free(spng_get_png_buffer(context, &size, &error));
  spng_ctx_free(context);
  return size;
}

// name is matched against the first argument. format selects our encoder class for the same
// format, and encode is the direct library path.
struct Format {
  std::string_view name;
  lumivo::OutputFormat format;
  std::size_t (*encode)(const Picture&, int quality, int effort);
};

constexpr Format kFormats[] = {{"webp", lumivo::OutputFormat::WebP, EncodeWebp},
                               {"avif", lumivo::OutputFormat::Avif, EncodeAvif},
                               {"jxl", lumivo::OutputFormat::JpegXl, EncodeJxl},
                               {"png", lumivo::OutputFormat::Png, EncodePng}};

// Swaps bytes 0 and 2 of each pixel to fill a Bgr24 bitmap. Output rows go through Row(y) because
// the bitmap's rows may be laid out differently from the packed input.
lumivo::Bitmap AsBgr(const Picture& picture) {
  lumivo::Bitmap bitmap;
  if (!bitmap.Allocate(picture.width, picture.height, lumivo::PixelFormat::Bgr24)) std::abort();
  for (int y = 0; y < picture.height; ++y) {
    const std::uint8_t* in = picture.rgb.data() + static_cast<std::size_t>(y) * picture.width * 3;
    std::uint8_t* out = bitmap.Row(y);
    for (int x = 0; x < picture.width * 3; x += 3) out[x] = in[x + 2], out[x + 1] = in[x + 1], out[x + 2] = in[x];
  }
  return bitmap;
}

}  // namespace

int main(int argc, char* argv[]) {
  // Needs the format, QUALITY, EFFORT, RUNS and at least one file.
  if (argc < 6) {
    std::fprintf(stderr, "usage: lumivo_format_floor_bench webp|avif|jxl|png QUALITY EFFORT RUNS FILE...\n");
    return 2;
  }
  const Format* format = nullptr;
  for (const Format& known : kFormats)
    if (known.name == argv[1]) format = &known;
  // An unknown format name exits with 2 and prints nothing.
  if (!format) return 2;
  const int quality = std::atoi(argv[2]);
  const int effort = std::atoi(argv[3]);
  const int runs = std::atoi(argv[4]);
  std::vector<Bytes> files;
  std::vector<Picture> outputs;
  std::vector<lumivo::Bitmap> bitmaps;
  // The half-size pixels and their BGR copies are made here, outside any timing, so encode and
  // ours time only encoding.
  for (int i = 5; i < argc; ++i) {
    files.push_back(lumivo::bench::ReadFileBytes(argv[i]));
    outputs.push_back(HalfByNearest(files.back()));
    bitmaps.push_back(AsBgr(outputs.back()));
  }

  // One untimed round first, so that no figure pays for the first touch of
  // the buffers and the libraries' set-up.
  Picture decoded;
  Decode(files.front(), decoded, 4);
  // bytes holds this one picture's size until the timed encode runs reset it.
  std::size_t bytes = format->encode(outputs.front(), quality, effort);
  const auto decode = lumivo::bench::BestWallAndProcessorSeconds(runs, [&] {
    // Every file is decoded into the same reused Picture, at 4/8 scale.
    for (const Bytes& file : files) Decode(file, decoded, 4);
  });
  const auto encode = lumivo::bench::BestWallAndProcessorSeconds(runs, [&] {
    // Reset at the start of each run, so bytes ends as one full run's total over all outputs, not
    // the sum over all runs.
    bytes = 0;
    for (const Picture& output : outputs) bytes += format->encode(output, quality, effort);
  });
  lumivo::EncoderSettings settings;
  settings.format = format->format;
  settings.quality = quality;
  settings.effort = effort;
  settings.threads = 0;
  lumivo::EncodedPicture encoded;
  // An untimed pass of our encoder over the first bitmap, the same warm-up the library paths had.
  if (!lumivo::EncodePicture(bitmaps.front(), *lumivo::MakeOutputEncoder(settings, encoded))) std::abort();
  const auto ours = lumivo::bench::BestWallAndProcessorSeconds(runs, [&] {
    for (lumivo::Bitmap& bitmap : bitmaps) {
      // A fresh encoder is made for each picture, inside the timing, and each writes into the same
      // encoded.
      const auto encoder = lumivo::MakeOutputEncoder(settings, encoded);
      if (!lumivo::EncodePicture(bitmap, *encoder)) std::abort();
    }
  });
  // Wall seconds, then processor seconds, then the bytes.
  std::printf("%.3f %.3f %.3f %.3f %.3f %.3f %.3f %.3f %zu\n", decode.first, encode.first, ours.first,
              decode.first + encode.first, decode.second, encode.second, ours.second, decode.second + encode.second, bytes);
  // bytes counts only the library encodes, so a total of zero exits with 1.
  return bytes > 0 ? 0 : 1;
}
