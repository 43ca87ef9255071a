// Every reader that writes its rows once, in order, may keep only the rows
// and columns a smaller nearest-neighbour output picks; what it delivers must
// be byte for byte the whole picture stretched. Readers that need the whole
// picture (passes, channels laid in one after another, a turn) keep it.
// Over every golden file, and over files made here by ImageMagick, netpbm
// and libtiff's tools and in code.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "sampled_loading_check.h"
#include "support/picture_files.h"
#include "support/psp_builder.h"
#include "support/reader_data.h"
#include "support/rla_builder.h"
#include "support/temp_dir.h"

namespace lumivo {
namespace {

using namespace test;
namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

bool HaveTools() {
  return std::system("command -v convert tiffcp pnmtoplainpnm ppmtopcx pnmtosgi heif-enc >/dev/null 2>&1") == 0;
}

std::vector<SizeRequest> Requests() {
  return {{-1, -1, 40}, {-1, -1, 50}, {3, 2, 0}, {1, 1, 0}, {-1, -1, 150},
          {-1, -1, 40, false, false, true}, {5, 3, 0, false, false, true}};
}

// Detail in every row and column, a few colours so that palettes hold it.
Bitmap Detailed(int width, int height) {
  return MakeBitmap(width, height, [](int x, int y) {
    const int level = ((x * 7 + y * 13) ^ (x * y)) % 6 * 51;
    return Bgr{level, (x * 3 + y) % 4 * 85, (y * 5) % 3 * 127};
  });
}

// A stored picture's bytes turned into a top-first Targa: its rows reversed
// and bit 5 of the descriptor set.
Bytes TopFirstTarga(const Bytes& bottomUp) {
  const int width = bottomUp[12] | bottomUp[13] << 8, height = bottomUp[14] | bottomUp[15] << 8;
  const std::size_t rowBytes = static_cast<std::size_t>(width) * (bottomUp[16] / 8);
  const std::size_t start = 18 + bottomUp[0];
  Bytes file(bottomUp.begin(), bottomUp.begin() + static_cast<long>(start));
  file[17] |= 0x20;
  for (int y = height - 1; y >= 0; --y) {
    const auto row = bottomUp.begin() + static_cast<long>(start + static_cast<std::size_t>(y) * rowBytes);
    file.insert(file.end(), row, row + static_cast<long>(rowBytes));
  }
  return file;
}

// 256 colours of 6 bits, then one index a pixel from the top row.
Bytes AutodeskFile(int width, int height) {
  Bytes b(32, 0);
  b[0] = 0x19, b[1] = 0x91, b[2] = static_cast<std::uint8_t>(width), b[4] = static_cast<std::uint8_t>(height);
  b[10] = 8;
  for (int i = 0; i < 768; ++i) b.push_back(static_cast<std::uint8_t>(i * 5 % 64));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) b.push_back(static_cast<std::uint8_t>(x * 17 + y * 3));
  return b;
}

// A 24-bit layer of three plain channels.
Bytes PspPicture(int width, int height) {
  PspFile file(5, width, height, 24, 0);
  std::vector<PspFile::Channel> channels;
  const auto size = static_cast<std::uint32_t>(width * height);
  for (int c = 1; c <= 3; ++c) {
    Bytes samples;
    for (int i = 0; i < width * height; ++i) samples.push_back(static_cast<std::uint8_t>(i * c * 7));
    channels.push_back({c, samples, size});
  }
  file.AddLayer(0, 0, width, height, channels);
  return file.bytes();
}

struct Made {
  std::string name;
  std::string command;  // {ppm} and {out} are replaced
  bool sampled;         // when the output is smaller
};

TEST(SampledReaderLoading, IsTheWholePictureStretched) {
  std::vector<std::pair<fs::path, bool>> files;
  for (const ReaderDataCase& golden : ReaderDataCases()) {
    // JPEG and PNG files have tables of their own.
    const std::string folder = golden.file.parent_path().filename().string();
    if (golden.failure || golden.expected.empty() || folder == "jpeg" || folder == "png") continue;
    // Interlaced rows come in passes; Paint Shop Pro channels one after another.
    const bool samples = golden.file.filename().string().find("interlaced") == std::string::npos && folder != "psp";
    files.emplace_back(golden.file, samples);
  }

  TempDir temp;
  const Bytes bottomUpTarga = ReadFile(ReaderDataFolder() / "targa" / "rgb24.tga");
  ASSERT_EQ(bottomUpTarga[17] & 0x20, 0) << "the golden file is stored from the bottom";
  files.emplace_back(temp.Write("top-first.tga", TopFirstTarga(bottomUpTarga)), true);
  files.emplace_back(temp.Write("bottom-up.rla", Rla{.width = 13, .height = 9}.Build()), true);
  files.emplace_back(temp.Write("top-down.rla", Rla{.width = 13, .height = 9, .bottomUp = false, .matte = true}.Build()),
                     true);
  files.emplace_back(temp.Write("autodesk.cel", AutodeskFile(23, 17)), true);
  // Its channels are laid in one after another.
  files.emplace_back(temp.Write("layer.psp", PspPicture(11, 7)), false);

  if (HaveTools()) {
    const fs::path ppm = temp / "source.ppm";
    const fs::path bmp = temp.Write("source.bmp", MakeBmp(Detailed(61, 47)));
    ASSERT_EQ(std::system(("convert '" + bmp.string() + "' '" + ppm.string() + "'").c_str()), 0);
    const Made made[] = {
        {"strips.tif", "convert {ppm} -compress lzw -define tiff:rows-per-strip=3 {out}", true},
        {"tiles.tif", "convert {ppm} -compress none TIFF:{out}.1 && tiffcp -t -w 16 -l 32 -c zip {out}.1 {out}", true},
        {"planar.tif", "convert {ppm} -compress none TIFF:{out}.1 && tiffcp -p separate -r 5 {out}.1 {out}", true},
        {"ycbcr.tif", "convert {ppm} -compress none TIFF:{out}.1 && tiffcp -c jpeg:95 -r 16 {out}.1 {out}", true},
        {"bilevel-fax.tif", "convert {ppm} -monochrome -compress group4 {out}", true},
        // The stretch applies to the upright picture: a turned one loads whole.
        {"turned.tif", "convert {ppm} -orient right-top -compress none {out}", false},
        {"plain.gif", "convert {ppm} -colors 50 {out}", true},
        {"interlaced.gif", "convert {ppm} -colors 50 -interlace gif {out}", false},
        {"bottom-up.tga", "convert {ppm} -compress rle {out}", true},
        {"palette.tga", "convert {ppm} -type palette {out}", true},
        {"plain.ppm", "pnmtoplainpnm {ppm} > {out}", true},
        {"plain.pbm", "ppmtopgm {ppm} | pgmtopbm | pnmtoplainpnm > {out}", true},
        {"raw.pbm", "ppmtopgm {ppm} | pgmtopbm > {out}", true},
        {"raw16.pgm", "ppmtopgm {ppm} | pnmdepth 1000 > {out}", true},
        {"rgb.pcx", "ppmtopcx {ppm} > {out}", true},
        {"planes4.pcx", "pnmquant 16 {ppm} | ppmtopcx -planes 4 > {out}", true},
        {"packed1.pcx", "ppmtopgm {ppm} | pgmtopbm | ppmtopcx -packed > {out}", true},
        {"rgb.sgi", "pnmtosgi -rle {ppm} > {out}", true},
        {"rgb.psd", "convert {ppm} {out}", true},
        {"cmyk.psd", "convert {ppm} -colorspace cmyk {out}", true},
        {"photo.pcd", "convert {ppm} -resize 512x768! -rotate 90 {out}", true},
        // libheif holds the whole picture; the reader hands over its rows.
        {"photo.heic", "convert {ppm} {out}.png && heif-enc -q 90 {out}.png -o {out} >/dev/null", true},
    };
    for (const Made& m : made) {
      const fs::path out = temp / m.name;
      const std::string command = FillIn(m.command, {{"{ppm}", ppm}, {"{out}", out}});
      ASSERT_EQ(std::system((command + " 2>/dev/null").c_str()), 0) << command;
      files.emplace_back(out, m.sampled);
    }
  }

  for (const auto& [file, samples] : files) ExpectStretchedForEvery(file, samples, Requests());
}

}  // namespace
}  // namespace lumivo
