// Decoding a 12-megapixel WebP (lossy, lossless) and JPEG XL (lossy,
// lossless) through our readers against the bare library call into a
// buffer of its own, on one core, in processor time (the machine may be
// shared). The files come from cwebp and cjxl.
// Then libwebp's scaled decode against the whole decode and our stretch
// after it, nearest-neighbour and smooth: what a reduced load could gain.
#include <jxl/decode.h>
#include <jxl/resizable_parallel_runner.h>
#include <webp/decode.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench_timing.h"
#include "photo_fixture.h"
#include "imaging/sizing.h"
#include "imaging/smooth_scaling.h"
#include "readers/registered_classes.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Both cwebp and cjxl read this binary PPM, so all four encodings start from the same pixels.
void WritePpm(const lumivo::Bitmap& photo, const std::filesystem::path& file) {
  std::ofstream out(file, std::ios::binary);
  // P6 header: the width and height in decimal, then a maximum sample of 255, so each sample is
  // one byte.
  out << "P6\n" << photo.width() << ' ' << photo.height() << "\n255\n";
  std::vector<char> row(static_cast<std::size_t>(photo.width()) * 3);
  for (int y = 0; y < photo.height(); ++y) {
    const std::uint8_t* p = photo.Row(y);
    for (int x = 0; x < photo.width(); ++x) {
      // The bitmap holds BGR and PPM wants RGB, so bytes 0 and 2 trade places.
      row[3 * x] = static_cast<char>(p[3 * x + 2]);
      row[3 * x + 1] = static_cast<char>(p[3 * x + 1]);
      row[3 * x + 2] = static_cast<char>(p[3 * x]);
    }
    out.write(row.data(), static_cast<std::streamsize>(row.size()));
  }
}

Bytes Encode(const std::string& command, const std::filesystem::path& output) {
  // The encoder's output is discarded, and a nonzero exit status aborts the benchmark before it
  // can read a missing or partial file.
  if (std::system((command + " >/dev/null 2>&1").c_str()) != 0) std::abort();
  std::ifstream in(output, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void DecodeWebP(const Bytes& file, Bytes& out) {
  int width = 0, height = 0;
  if (!WebPGetInfo(file.data(), file.size(), &width, &height)) std::abort();
  // The size comes from the header first, so the buffer fits exactly: 4000 × 3000 × 3 = 36,000,000
  // bytes.
  out.resize(static_cast<std::size_t>(width) * height * 3);
  // A stride of width × 3 packs the rows with no gap, and a null return, which means failure,
  // aborts.
  if (!WebPDecodeRGBInto(file.data(), file.size(), out.data(), out.size(), width * 3)) std::abort();
}

// libwebp's own reduction while decoding, into a 24-bit bitmap.
void DecodeWebPScaled(const Bytes& file, lumivo::Bitmap& out, int width, int height) {
  // The bitmap is allocated as Bgr24 so that libwebp, asked for MODE_BGR, writes straight into it
  // with no conversion.
  if (!out.Allocate(width, height, lumivo::PixelFormat::Bgr24)) std::abort();
  WebPDecoderConfig config;
  if (!WebPInitDecoderConfig(&config)) std::abort();
  config.options.use_scaling = 1;
  config.options.scaled_width = width;
  config.options.scaled_height = height;
  config.output.colorspace = MODE_BGR;
  // External memory makes libwebp fill the buffer set below instead of allocating its own; the
  // size lets it check that the buffer holds stride × height bytes.
  config.output.is_external_memory = 1;
  config.output.u.RGBA.rgba = out.data();
  config.output.u.RGBA.stride = static_cast<int>(out.stride());
  config.output.u.RGBA.size = out.stride() * static_cast<std::size_t>(height);
  if (WebPDecode(file.data(), file.size(), &config) != VP8_STATUS_OK) std::abort();
}

// A reduction to 1/`factor` of the 12-megapixel picture: the whole decode
// and our stretch, against libwebp decoding at the output size (nearest) or
// at twice it with our smooth stretch doing the rest.
void CompareScaledDecode(const char* name, const Bytes& file, int factor) {
  constexpr int kRuns = 5;
  lumivo::Bitmap whole, reduced, twice, output;
  // Only the whole decode is timed here; the bitmap it leaves also gives the source size for the
  // reduction.
  const double decode = lumivo::bench::BestProcessorSeconds(kRuns, [&] { lumivo::kWebPGraphic.load(file, whole); });
  // Integer division: 4000 × 3000 at factor 4 gives 1000 × 750.
  const int width = whole.width() / factor, height = whole.height() / factor;
  // Allocated before timing, so the stretches below are timed without an allocation.
  if (!output.Allocate(width, height, lumivo::PixelFormat::Bgr24)) std::abort();
  // Both stretches are timed alone on the decoded bitmap, and the printed columns add the decode
  // time to them.
  const double nearest = lumivo::bench::BestProcessorSeconds(kRuns, [&] { lumivo::StretchNearest(whole, output, {width, height}); });
  const double smooth = lumivo::bench::BestProcessorSeconds(kRuns, [&] { lumivo::StretchSmooth(whole, output); });
  const double scaled =
      lumivo::bench::BestProcessorSeconds(kRuns, [&] { DecodeWebPScaled(file, reduced, width, height); });
  const double scaledTwice = lumivo::bench::BestProcessorSeconds(kRuns, [&] {
    // At factor 4 libwebp decodes to 2000 × 1500 and the smooth stretch halves that to 1000 × 750;
    // at factor 2 the twice size is the full picture.
    DecodeWebPScaled(file, twice, 2 * width, 2 * height);
    lumivo::StretchSmooth(twice, output);
  });
  // Times are printed in milliseconds, in the header's column order: whole, plus nearest, scaled,
  // plus smooth, twice plus smooth.
  std::printf("%-16s 1/%d %13.0f %13.0f %13.0f %13.0f %13.0f\n", name, factor, 1e3 * decode, 1e3 * (decode + nearest),
              1e3 * scaled, 1e3 * (decode + smooth), 1e3 * scaledTwice);
}

// As djxl does it: RGB into one buffer, the same runner as ours.
void DecodeJxl(const Bytes& file, Bytes& out) {
  JxlDecoder* decoder = JxlDecoderCreate(nullptr);
  void* runner = JxlResizableParallelRunnerCreate(nullptr);
  JxlDecoderSetParallelRunner(decoder, JxlResizableParallelRunner, runner);
  // Only these two events are asked for; the request for an output buffer still comes, because a
  // full image is wanted.
  JxlDecoderSubscribeEvents(decoder, JXL_DEC_BASIC_INFO | JXL_DEC_FULL_IMAGE);
  JxlDecoderSetInput(decoder, file.data(), file.size());
  // Closing the input tells the decoder the whole file is there, so a request for more input falls
  // to the abort below.
  JxlDecoderCloseInput(decoder);
  // Three channels of 8-bit samples, with an alignment of 0 for rows packed with no padding.
  const JxlPixelFormat format{3, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0};
  for (;;) {
    const JxlDecoderStatus status = JxlDecoderProcessInput(decoder);
    if (status == JXL_DEC_BASIC_INFO) {
      JxlBasicInfo info;
      JxlDecoderGetBasicInfo(decoder, &info);
      // The library's suggested thread count for the image size is capped at 4.
      JxlResizableParallelRunnerSetThreads(runner, std::min<std::uint32_t>(
                                                       JxlResizableParallelRunnerSuggestThreads(info.xsize, info.ysize), 4));
    } else if (status == JXL_DEC_NEED_IMAGE_OUT_BUFFER) {
      std::size_t size = 0;
      JxlDecoderImageOutBufferSize(decoder, &format, &size);
      // The buffer takes the size the decoder reports for this format: 36,000,000 bytes for 4000 ×
      // 3000 RGB.
      out.resize(size);
      JxlDecoderSetImageOutBuffer(decoder, &format, out.data(), size);
    } else if (status == JXL_DEC_FULL_IMAGE) {
      // One frame is expected, so the loop ends at its first full image.
      break;
    } else {
      // Any other status, an error included, ends the benchmark.
      std::abort();
    }
  }
  JxlResizableParallelRunnerDestroy(runner);
  JxlDecoderDestroy(decoder);
}

}  // namespace

int main() {
  lumivo::bench::PinToOneCore();
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "lumivo-webp-jxl-bench";
  std::filesystem::create_directories(folder);
  const std::string ppm = (folder / "photo.ppm").string();
  // The PPM is written once and encoded four times, so every case decodes the same picture.
  WritePpm(lumivo::bench::MakePhoto(4000, 3000, 1), ppm);

  struct Case {
    const char* name;
    std::string command;
    std::filesystem::path output;
    const lumivo::ReaderClass& reader;
    void (*library)(const Bytes&, Bytes&);
  };
  // The two WebP cases must stay first: the reduced-decode table below takes files[0] as lossy and
  // files[1] as lossless.
  const Case cases[] = {
      {"WebP lossy (q 80)", "cwebp -q 80 " + ppm + " -o " + (folder / "lossy.webp").string(), folder / "lossy.webp",
       lumivo::kWebPGraphic, DecodeWebP},
      {"WebP lossless", "cwebp -lossless -z 1 " + ppm + " -o " + (folder / "lossless.webp").string(),
       folder / "lossless.webp", lumivo::kWebPGraphic, DecodeWebP},
      {"JPEG XL lossy (d 1)", "cjxl " + ppm + " " + (folder / "lossy.jxl").string() + " -d 1", folder / "lossy.jxl",
       lumivo::kJXLGraphic, DecodeJxl},
      {"JPEG XL lossless (e 1)", "cjxl " + ppm + " " + (folder / "lossless.jxl").string() + " -d 0 -e 1",
       folder / "lossless.jxl", lumivo::kJXLGraphic, DecodeJxl},
  };
  constexpr int kRuns = 7;
  std::printf("%-26s %10s %10s %10s %8s\n", "12 MP, one core", "bytes", "library", "lumivo", "ratio");
  // The encoded files are kept for the second table; `file` refers into this vector and is used
  // only within its own iteration.
  std::vector<Bytes> files;
  for (const Case& c : cases) {
    const Bytes& file = files.emplace_back(Encode(c.command, c.output));
    lumivo::Bitmap ours;
    Bytes buffer;
    // The pair comes back in the order the lambdas are given: the bare library call first, then
    // our reader.
    const auto [library, reader] = lumivo::bench::BestProcessorSecondsInTurns(
        kRuns, [&] { c.library(file, buffer); }, [&] { c.reader.load(file, ours); });
    // The ratio is ours over the library's: 1.25x means our reader takes a quarter longer.
    std::printf("%-26s %10zu %8.0fms %8.0fms %7.2fx\n", c.name, file.size(), 1e3 * library, 1e3 * reader,
                reader / library);
  }
  std::printf("\n%-21s %13s %13s %13s %13s %13s\n", "reduced WebP, ms", "whole", "+ nearest", "scaled", "+ smooth",
              "2x + smooth");
  // The three factors give outputs of 2000 × 1500, 1000 × 750 and 500 × 375.
  for (const int factor : {2, 4, 8}) {
    CompareScaledDecode("lossy", files[0], factor);
    CompareScaledDecode("lossless", files[1], factor);
  }
  // The folder is removed with the PPM and every encoded file in it.
  std::filesystem::remove_all(folder);
  return 0;
}
