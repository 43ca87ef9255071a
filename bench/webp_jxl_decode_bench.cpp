// Decoding a 12-megapixel WebP (lossy, lossless) and JPEG XL (lossy,
// lossless) through our readers against the bare library call into a
// buffer of its own, on one core. The files come from cwebp and cjxl.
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
#include "readers/registered_classes.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void WritePpm(const lumivo::Bitmap& photo, const std::filesystem::path& file) {
  std::ofstream out(file, std::ios::binary);
  out << "P6\n" << photo.width() << ' ' << photo.height() << "\n255\n";
  std::vector<char> row(static_cast<std::size_t>(photo.width()) * 3);
  for (int y = 0; y < photo.height(); ++y) {
    const std::uint8_t* p = photo.Row(y);
    for (int x = 0; x < photo.width(); ++x) {
      row[3 * x] = static_cast<char>(p[3 * x + 2]);
      row[3 * x + 1] = static_cast<char>(p[3 * x + 1]);
      row[3 * x + 2] = static_cast<char>(p[3 * x]);
    }
    out.write(row.data(), static_cast<std::streamsize>(row.size()));
  }
}

Bytes Encode(const std::string& command, const std::filesystem::path& output) {
  if (std::system((command + " >/dev/null 2>&1").c_str()) != 0) std::abort();
  std::ifstream in(output, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void DecodeWebP(const Bytes& file, Bytes& out) {
  int width = 0, height = 0;
  if (!WebPGetInfo(file.data(), file.size(), &width, &height)) std::abort();
  out.resize(static_cast<std::size_t>(width) * height * 3);
  if (!WebPDecodeRGBInto(file.data(), file.size(), out.data(), out.size(), width * 3)) std::abort();
}

// As djxl does it: RGB into one buffer, the same runner as ours.
void DecodeJxl(const Bytes& file, Bytes& out) {
  JxlDecoder* decoder = JxlDecoderCreate(nullptr);
  void* runner = JxlResizableParallelRunnerCreate(nullptr);
  JxlDecoderSetParallelRunner(decoder, JxlResizableParallelRunner, runner);
  JxlDecoderSubscribeEvents(decoder, JXL_DEC_BASIC_INFO | JXL_DEC_FULL_IMAGE);
  JxlDecoderSetInput(decoder, file.data(), file.size());
  JxlDecoderCloseInput(decoder);
  const JxlPixelFormat format{3, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0};
  for (;;) {
    const JxlDecoderStatus status = JxlDecoderProcessInput(decoder);
    if (status == JXL_DEC_BASIC_INFO) {
      JxlBasicInfo info;
      JxlDecoderGetBasicInfo(decoder, &info);
      JxlResizableParallelRunnerSetThreads(runner, std::min<std::uint32_t>(
                                                       JxlResizableParallelRunnerSuggestThreads(info.xsize, info.ysize), 4));
    } else if (status == JXL_DEC_NEED_IMAGE_OUT_BUFFER) {
      std::size_t size = 0;
      JxlDecoderImageOutBufferSize(decoder, &format, &size);
      out.resize(size);
      JxlDecoderSetImageOutBuffer(decoder, &format, out.data(), size);
    } else if (status == JXL_DEC_FULL_IMAGE) {
      break;
    } else {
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
  WritePpm(lumivo::bench::MakePhoto(4000, 3000, 1), ppm);

  struct Case {
    const char* name;
    std::string command;
    std::filesystem::path output;
    const lumivo::ReaderClass& reader;
    void (*library)(const Bytes&, Bytes&);
  };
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
  constexpr int kRuns = 5;
  std::printf("%-26s %10s %10s %8s\n", "12 MP, one core", "lumivo", "library", "ratio");
  for (const Case& c : cases) {
    const Bytes file = Encode(c.command, c.output);
    lumivo::Bitmap ours;
    Bytes buffer;
    const double lumivo = lumivo::bench::BestSeconds(kRuns, [&] { c.reader.load(file, ours); });
    const double library = lumivo::bench::BestSeconds(kRuns, [&] { c.library(file, buffer); });
    std::printf("%-26s %9.3fs %9.3fs %7.2fx\n", c.name, lumivo, library, lumivo / library);
  }
  std::filesystem::remove_all(folder);
  return 0;
}
