// Decoding HEIC and AVIF files given on the command line (heif-enc and
// avifenc write them from a photograph) on one core, against libheif's own
// decode to interleaved RGB as heif-convert calls it, in the same run, in
// processor time (the machine may be shared).
#include <libheif/heif.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "bench_timing.h"
#include "readers/registered_classes.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void DecodeLibheif(const Bytes& file) {
  heif_context* context = heif_context_alloc();
  heif_image_handle* handle = nullptr;
  heif_image* image = nullptr;
  if (heif_context_read_from_memory_without_copy(context, file.data(), file.size(), nullptr).code != heif_error_Ok ||
      heif_context_get_primary_image_handle(context, &handle).code != heif_error_Ok)
    std::abort();
  const bool alpha = heif_image_handle_has_alpha_channel(handle) != 0;
  heif_decoding_options* options = heif_decoding_options_alloc();
  options->convert_hdr_to_8bit = 1;
  if (heif_decode_image(handle, &image, heif_colorspace_RGB,
                        alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, options)
          .code != heif_error_Ok)
    std::abort();
  heif_decoding_options_free(options);
  heif_image_release(image);
  heif_image_handle_release(handle);
  heif_context_free(context);
}

}  // namespace

int main(int argc, char** argv) {
  lumivo::bench::PinToOneCore();
  constexpr int kRuns = 7;
  std::printf("%-40s %10s %10s %10s %8s\n", "file", "bytes", "libheif", "lumivo", "ratio");
  for (int i = 1; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    const Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    lumivo::Bitmap ours;
    const auto [library, reader] = lumivo::bench::BestProcessorSecondsInTurns(
        kRuns, [&] { DecodeLibheif(file); }, [&] { lumivo::kHEIFGraphic.load(file, ours); });
    std::printf("%-40s %10zu %8.0fms %8.0fms %7.2fx\n", argv[i], file.size(), 1e3 * library, 1e3 * reader,
                reader / library);
  }
  return 0;
}
