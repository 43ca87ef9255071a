// What carrying the metadata adds to converting a 12-megapixel camera JPEG
// with a full 64 KiB EXIF block at 50 %, on one thread.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "imaging/jpeg_output.h"
#include "imaging/sizing.h"
#include "metadata/exif_transfer.h"
#include "batch/picture_road.h"
#include "bench_timing.h"
#include "photo_fixture.h"

namespace {

using lumivo::bench::BestSeconds;
using Bytes = std::vector<std::uint8_t>;

// Writes the low byte first, which is the little-endian order that the "II" TIFF header below
// declares.
void Put16(Bytes& out, unsigned v) { out.insert(out.end(), {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)}); }
// Splits the value into two 16-bit halves and writes the low half first, so the whole 32-bit value
// is little-endian.
void Put32(Bytes& out, unsigned v) { Put16(out, v & 0xFFFF), Put16(out, v >> 16); }
// One 12-byte TIFF directory entry: tag (2), type (2), count (4), and the value or offset (4).
void PutEntry(Bytes& out, unsigned tag, unsigned type, unsigned count, unsigned value) {
  Put16(out, tag), Put16(out, type), Put32(out, count), Put32(out, value);
}

// APP1: an Intel EXIF block, IFD0 with Orientation and the Exif pointer, the
// Exif directory with the pixel sizes and a maker note that fills the segment.
Bytes ExifSegment() {
  // 65535, the largest segment length, counts the two length bytes, leaving 65533 bytes;
  // "Exif\0\0" takes 6 more, so 65527 bytes are left for the TIFF data.
  constexpr unsigned kPayload = 65533 - 6;  // all a segment holds, after "Exif\0\0"
  Bytes tiff{'I', 'I', 42, 0, 8, 0, 0, 0};
  // Offsets count from the start of the TIFF header. exifIfd = 8 header + 2 count + 2 entries × 12
  // + 4 next pointer = 38, and note = 38 + 2 + 3 × 12 + 4 = 80, the first byte after the Exif
  // directory.
  const unsigned exifIfd = 8 + 2 + 2 * 12 + 4, note = exifIfd + 2 + 3 * 12 + 4;
  Put16(tiff, 2);
  PutEntry(tiff, 0x112, 3, 1, 1);
  PutEntry(tiff, 0x8769, 4, 1, exifIfd);
  Put32(tiff, 0);
  Put16(tiff, 3);
  // Maker note of type UNDEFINED at offset 80 with 65527 − 80 = 65447 bytes, so it ends exactly at
  // the end of the payload. The tags stay in ascending order (0x927C, 0xA002, 0xA003), as TIFF
  // directories require.
  PutEntry(tiff, 0x927C, 7, kPayload - note, note);
  PutEntry(tiff, 0xA002, 4, 1, 4000);
  PutEntry(tiff, 0xA003, 4, 1, 3000);
  Put32(tiff, 0);
  // Fills the maker note from byte 80 up to kPayload with a varying pattern.
  for (unsigned i = static_cast<unsigned>(tiff.size()); i < kPayload; ++i) tiff.push_back(static_cast<std::uint8_t>(i * 31));
  // The segment length is big-endian, unlike the TIFF data: (65527 + 8) = 65535 gives 0xFF 0xFF.
  Bytes segment{0xFF, 0xE1, static_cast<std::uint8_t>((kPayload + 8) >> 8), static_cast<std::uint8_t>(kPayload + 8),
                'E', 'x', 'i', 'f', 0, 0};
  segment.insert(segment.end(), tiff.begin(), tiff.end());
  return segment;
}

void WriteFile(const std::filesystem::path& file, const Bytes& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Aborts if opening or writing the file failed.
  if (!out) std::abort();
}

Bytes ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // Yields an empty vector if the file cannot be opened.
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char* argv[]) {
  lumivo::bench::PinToOneCore();

  const std::filesystem::path cache = argc > 1 ? argv[1] : "bench/cache";
  const auto photo = lumivo::bench::CachedPhotoJpeg(cache / "photo-12mp.jpg", 4000, 3000, 1);
  const auto camera = cache / "photo-12mp-exif.jpg";
  {
    const Bytes plain = ReadAll(photo), exif = ExifSegment();
    Bytes file{0xFF, 0xD8};
    file.insert(file.end(), exif.begin(), exif.end());
    // Skips the plain file's own SOI (its first 2 bytes), since the spliced file already starts
    // with one. The APP1 segment therefore sits straight after SOI.
    file.insert(file.end(), plain.begin() + 2, plain.end());
    WriteFile(camera, file);
  }
  // Read once, outside the timing, so the transfer's figure does not include reading the file.
  const Bytes cameraBytes = ReadAll(camera);
  const auto output = cache / "exif-transfer-output.jpg";
  constexpr int kRuns = 5;

  lumivo::Bitmap working, source;
  lumivo::JpegImage jpeg;
  auto convert = [&] {
    if (!lumivo::LoadUprightPicture(camera, working) ||
        !lumivo::SizeWorkingPicture(working, {-1, -1, 50}, source) || !lumivo::CompressOutput(working, jpeg, 80))
      std::abort();
  };
  auto transfer = [&] {
    // Uses the stream and size that the last convert() left in jpeg, so convert must have run
    // first.
    const auto carried = lumivo::TransferExif(jpeg.stream(), jpeg.width(), jpeg.height(),
                                              lumivo::ReadSourceMetadata(cameraBytes, camera));
    if (!carried) std::abort();
    return *carried;
  };
  // Untimed, so that jpeg holds a stream before the transfer-only runs, and so that no timed run
  // pays for first-time set-up.
  convert();
  const double plainRun = BestSeconds(kRuns, [&] { convert(), WriteFile(output, jpeg.stream()); });
  // Differs from plainRun only in writing the transfer's result instead of the bare stream.
  const double carriedRun = BestSeconds(kRuns, [&] { convert(), WriteFile(output, transfer()); });
  const double transferOnly = BestSeconds(50, [&] { (void)transfer(); });

  std::printf("%-44s %8.3f s\n", "convert 50 %, plain save", plainRun);
  std::printf("%-44s %8.3f s\n", "convert 50 %, metadata carried", carriedRun);
  std::printf("%-44s %8.3f ms\n", "the transfer alone (64 KiB EXIF)", transferOnly * 1e3);
  // For example, 0.010 s of transfer against a 0.500 s plain run prints 2.00 %.
  std::printf("%-44s %8.2f %%  (target: at most 3 %%)\n", "transfer / plain run", transferOnly / plainRun * 100);
  std::printf("%-44s %8.2f %%\n", "carried run / plain run - 1", (carriedRun / plainRun - 1) * 100);
  std::filesystem::remove(output);
  return 0;
}
