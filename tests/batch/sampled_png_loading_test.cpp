// A PNG loaded with only the rows and columns its nearest-neighbour output
// picks must be byte for byte the whole picture stretched: the golden files
// and files of every colour type made here by netpbm and ImageMagick.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "imaging/picture_loading.h"
#include "sampled_loading_check.h"
#include "support/picture_files.h"
#include "support/reader_data.h"
#include "support/temp_dir.h"

namespace lumivo {
namespace {

using namespace test;
namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// One command -v for all five tools; it fails if any of them is missing, and the tests then skip.
bool HaveTools() {
  return std::system("command -v convert pnmtopng pnmdepth ppmtopgm exiftool >/dev/null 2>&1") == 0;
}

// Detail in every row and column, black spots for a transparent colour key.
Bitmap Detailed(int width, int height) {
  return MakeBitmap(width, height, [](int x, int y) {
    // Black spots sit at every fifth column of every third row, e.g. (10, 6). Every other pixel
    // has each channel forced odd, so a black colour key makes exactly the spots transparent.
    if (x % 5 == 0 && y % 3 == 0) return Bgr{0, 0, 0};
    const unsigned h = static_cast<unsigned>(x * 7919 + y * 104729) * 2654435761u;
    return Bgr{static_cast<int>(h >> 24) | 1, (x * 9 + y * 3) % 256 | 1, static_cast<int>((h >> 8) & 255) | 1};
  });
}

// A binary PGM used as the alpha channel: a P5 header, then one byte per pixel ramping with x and
// y; e.g. (7, 1) gives (7·37 + 11) mod 256 = 14.
std::vector<std::uint8_t> AlphaMask(int width, int height) {
  const std::string head = "P5 " + std::to_string(width) + " " + std::to_string(height) + " 255\n";
  std::vector<std::uint8_t> pgm(head.begin(), head.end());
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) pgm.push_back(static_cast<std::uint8_t>((x * 37 + y * 11) % 256));
  return pgm;
}

std::vector<SizeRequest> Requests() {
  std::vector<SizeRequest> requests;
  // Percents on both sides of the unchanged size; 100 keeps the size, so nothing may be sampled
  // there.
  for (const int percent : {1, 9, 33, 50, 67, 99, 100, 101, 150})
    requests.push_back({-1, -1, percent});
  for (const auto& [width, height] : std::vector<std::pair<int, int>>{{1, 1}, {7, 300}, {0, 5}, {500, 0}, {3, 2}})
    requests.push_back({width, height, 0});
  requests.push_back({40, 40, 0, true});
  return requests;
}

struct Made {
  const char* name;
  std::string command;  // {ppm}, {mask} and {out} are replaced
  bool sampled;         // when the output is smaller
};

TEST(SampledPngLoading, IsTheWholePictureStretched) {
  if (!HaveTools()) GTEST_SKIP() << "netpbm, ImageMagick and exiftool make the sources";
  TempDir temp;
  // An odd width leaves sub-byte rows at 1, 2 and 4 bits; e.g. a 1-bit row holds 97 bits, 12 full
  // bytes and one bit of a thirteenth, which SameBytes compares only up to the last pixel.
  constexpr int kWidth = 97, kHeight = 61;
  const fs::path bmp = temp.Write("source.bmp", MakeBmp(Detailed(kWidth, kHeight)));
  const fs::path ppm = temp / "source.ppm", mask = temp.Write("mask.pgm", AlphaMask(kWidth, kHeight));
  // ImageMagick turns the BMP into the PPM that the netpbm commands read.
  ASSERT_EQ(std::system(("convert '" + bmp.string() + "' '" + ppm.string() + "'").c_str()), 0);
  const Made made[] = {
      {"RGB", "pnmtopng {ppm} > {out}", true},
      {"RGB 16-bit", "pnmdepth 65535 {ppm} | pnmtopng > {out}", true},
      {"RGB with a colour key", "pnmtopng -transparent black {ppm} > {out}", true},
      {"RGB 16-bit with a colour key", "pnmdepth 65535 {ppm} | pnmtopng -transparent black > {out}", true},
      {"RGBA", "pnmtopng -alpha {mask} {ppm} > {out}", true},
      {"RGBA 16-bit", "pnmtopng -alpha {mask} {ppm} > {out}.8 && convert {out}.8 PNG64:{out}", true},
      {"grey", "ppmtopgm {ppm} | pnmtopng > {out}", true},
      {"grey 1-bit", "convert {ppm} -monochrome -define png:bit-depth=1 -define png:color-type=0 {out}", true},
      {"grey 2-bit", "ppmtopgm {ppm} | pnmdepth 3 | pnmtopng > {out}", true},
      {"grey 4-bit", "ppmtopgm {ppm} | pnmdepth 15 | pnmtopng > {out}", true},
      {"grey 16-bit with a key", "ppmtopgm {ppm} | pnmdepth 65535 | pnmtopng -transparent black > {out}", true},
      {"grey with alpha", "ppmtopgm {ppm} | pnmtopng -alpha {mask} > {out}", true},
      {"palette", "convert {ppm} -colors 200 PNG8:{out}", true},
      {"palette 4-bit", "convert {ppm} -colors 12 -define png:bit-depth=4 PNG8:{out}", true},
      {"palette with tRNS", "convert {ppm} -colors 100 -transparent black PNG8:{out}", true},
      // Adam7 spreads each row over seven passes: loaded whole, then stretched.
      {"interlaced", "pnmtopng -interlace {ppm} > {out}", false},
      // The stretch applies to the upright picture: a turned one loads whole.
      {"turned by EXIF", "pnmtopng {ppm} > {out} && exiftool -q -overwrite_original -n -Orientation=6 {out}", false},
      {"mirrored by EXIF", "pnmtopng {ppm} > {out} && exiftool -q -overwrite_original -n -Orientation=2 {out}", false},
  };
  std::vector<std::pair<std::string, bool>> files;
  for (const Made& m : made) {
    const fs::path out = temp / (std::string(m.name) + ".png");
    // FillIn quotes each path and replaces every occurrence, since the 16-bit RGBA command names
    // {out} three times.
    const std::string command = FillIn(m.command, {{"{ppm}", ppm}, {"{mask}", mask}, {"{out}", out}});
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    files.emplace_back(out.string(), m.sampled);
  }
  // Golden reader files join the set, skipping those meant to fail or without an expected picture;
  // only the interlaced ones are expected to load whole.
  for (const ReaderDataCase& golden : ReaderDataCases("png")) {
    if (golden.failure || golden.expected.empty()) continue;
    files.emplace_back(golden.file.string(), golden.file.string().find("interlaced") == std::string::npos);
  }

  for (const auto& [file, samples] : files) {
    SCOPED_TRACE(file);
    Bitmap whole, scratch;
    ASSERT_TRUE(LoadUprightPicture(file, whole).ok());
    ExpectStretchedForEvery(file, whole, samples, Requests());
    // A smooth stretch folds every source row into its filter as it comes,
    // which makes the stretch of the whole picture; the stretch comes
    // before the turn, and Adam7 passes still load whole.
    const SizeRequest half{-1, -1, 50, false, false, true};
    Bitmap loaded;
    const Result<Delivery> load = LoadSizedPicture(file, half, loaded);
    ASSERT_TRUE(load.ok());
    const bool interlaced = file.find("interlaced") != std::string::npos;
    // Interlaced files still come back whole, while the EXIF-turned ones deliver the output size
    // because their stretch runs before the turn.
    EXPECT_EQ(*load, interlaced ? Delivery::Whole : Delivery::Output);
    // Files that are not sampled are turned or interlaced, so their smooth result is not compared
    // byte for byte here.
    if (!samples) continue;
    Bitmap expected = whole;
    ASSERT_TRUE(SizeWorkingPicture(expected, half, scratch).ok());
    ASSERT_EQ(loaded.width(), expected.width());
    ASSERT_EQ(loaded.height(), expected.height());
    // The smooth stretch fed row by row must equal the filter run over the whole picture, exactly,
    // across each row's rowBytes.
    for (int y = 0; y < expected.height(); ++y)
      ASSERT_EQ(std::memcmp(loaded.Row(y), expected.Row(y), expected.rowBytes()), 0) << "row " << y;
  }
}

// A bitwise CRC-32, as PNG chunks carry it, computed one bit per step without a table; callers run
// it over a chunk's type and data.
std::uint32_t Crc(const std::uint8_t* data, std::size_t size) {
  std::uint32_t crc = 0xFFFFFFFF;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

// The file with one chunk's data changed and its check sum made right again.
Bytes WithChunk(const Bytes& png, const char* type, const std::function<void(Bytes&)>& change) {
  // Keeps the 8-byte signature, then rewrites each chunk as its big-endian length, its type, its
  // data and a CRC recomputed over type and data, so the intended change is the only damage.
  Bytes out(png.begin(), png.begin() + 8);
  // The at + 12 bound makes sure the length, type and CRC fields fit; a trailing partial chunk is
  // dropped.
  for (std::size_t at = 8; at + 12 <= png.size();) {
    const std::size_t length = std::size_t{png[at]} << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3];
    Bytes data(png.begin() + static_cast<long>(at + 8), png.begin() + static_cast<long>(at + 8 + length));
    if (std::memcmp(&png[at + 4], type, 4) == 0) change(data);
    const std::size_t start = out.size();
    for (const int shift : {24, 16, 8, 0}) out.push_back(static_cast<std::uint8_t>(data.size() >> shift));
    out.insert(out.end(), png.begin() + static_cast<long>(at + 4), png.begin() + static_cast<long>(at + 8));
    out.insert(out.end(), data.begin(), data.end());
    const std::uint32_t crc = Crc(out.data() + start + 4, data.size() + 4);
    for (const int shift : {24, 16, 8, 0}) out.push_back(static_cast<std::uint8_t>(crc >> shift));
    // Advances by the original length, because the data may have been resized.
    at += length + 12;
  }
  return out;
}

TEST(SampledPngLoading, FailsAsTheWholeLoadDoes) {
  if (!HaveTools()) GTEST_SKIP() << "netpbm makes the source";
  TempDir temp;
  const fs::path bmp = temp.Write("source.bmp", MakeBmp(Detailed(97, 61)));
  const fs::path png = temp / "source.png";
  // One IDAT chunk holds the whole stream.
  ASSERT_EQ(std::system(("convert '" + bmp.string() + "' ppm:- | pnmtopng -compression 9 > '" + png.string() + "'").c_str()), 0);
  const Bytes bytes = ReadFile(png);
  // IHDR data holds the height big-endian in bytes 4 to 7; setting byte 7 alone works while the
  // height stays below 256, e.g. 61 becomes 62 or 60.
  const auto height = [](int rows) { return [rows](Bytes& ihdr) { ihdr[7] = static_cast<std::uint8_t>(rows); }; };
  // Flipping the last IDAT byte damages the zlib stream's own trailing checksum, while WithChunk
  // keeps the chunk CRC right. A row fewer than the stream holds still loads, and every other
  // damage fails.
  const struct {
    const char* what;
    Bytes file;
    bool loads;
  } damages[] = {
      {"stream cut", WithChunk(bytes, "IDAT", [](Bytes& d) { d.resize(d.size() * 2 / 3); }), false},
      {"damaged stream", WithChunk(bytes, "IDAT", [](Bytes& d) { for (std::size_t i = d.size() / 2; i < d.size() / 2 + 40; ++i) d[i] ^= 0x5A; }), false},
      {"wrong check sum", WithChunk(bytes, "IDAT", [](Bytes& d) { d.back() ^= 1; }), false},
      {"a row more than the stream holds", WithChunk(bytes, "IHDR", height(62)), false},
      {"a row less than the stream holds", WithChunk(bytes, "IHDR", height(60)), true},
  };
  for (const auto& damage : damages) {
    SCOPED_TRACE(damage.what);
    const fs::path path = temp.Write("damaged.png", damage.file);
    Bitmap picture;
    // The whole load is the reference: the sampled load must succeed exactly when it does, and
    // otherwise fail with the same message and kind.
    const Status whole = LoadPictureBytes(damage.file, path, picture);
    EXPECT_EQ(whole.ok(), damage.loads);
    // A plain 50 % route, which for this upright, non-interlaced file delivers the output size
    // whenever it loads.
    SizedRoute half({-1, -1, 50});
    const Status sampled = LoadPictureBytes(damage.file, path, picture, half);
    ASSERT_EQ(sampled.ok(), whole.ok());
    if (sampled.ok()) {
      EXPECT_EQ(half.delivery(), Delivery::Output);
      continue;
    }
    EXPECT_EQ(sampled.message(), whole.message());
    EXPECT_EQ(sampled.kind(), whole.kind());
  }
}

}  // namespace
}  // namespace lumivo
