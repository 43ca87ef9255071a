// Damaged compressed TIFF data, and data that ends before the rows of its
// strip or tile are complete, is a broken picture at the loading boundary,
// whatever the compression; data that ends after the last row, or carries
// bytes after its end, loads.
#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <vector>

#include <zlib.h>

#include "imaging/picture_loading.h"
#include "support/tiff_builder.h"

namespace lumivo {
namespace {

using test::BasicTiff;
using test::LiteralLzw;
using Bytes = std::vector<std::uint8_t>;

constexpr std::string_view kCompressionError = "Cannot load image. Compression error found in TIF/TIFF file.";
constexpr std::string_view kEndsEarly = "Die Bilddaten der TIF/TIFF-Datei enden vor dem Ende des Bildes.";

Bytes Deflated(const Bytes& bytes) {
  Bytes packed(compressBound(bytes.size()));
  uLongf size = packed.size();
  EXPECT_EQ(compress2(packed.data(), &size, bytes.data(), bytes.size(), 6), Z_OK);
  packed.resize(size);
  return packed;
}

std::uint32_t BitsFor(std::uint32_t compression) {
  if (compression == 2 || compression == 3 || compression == 4) return 1;  // fax
  return compression == 32809 ? 4 : 8;                                       // ThunderScan
}

// A 16 x 2 picture of grey (8-bit, 1-bit for fax, 4-bit for ThunderScan)
// with one strip.
test::TiffBuilder Builder(std::uint32_t compression, Bytes strip) {
  test::TiffBuilder b = BasicTiff(16, 2, 1, BitsFor(compression), compression, 2);
  b.strips = {std::move(strip)};
  return b;
}

Bytes Tiff(std::uint32_t compression, Bytes strip) { return Builder(compression, std::move(strip)).Build(); }

// The same file with its directory first, cut `cut` bytes before its end:
// the strip's byte count then points beyond the end of the file.
Bytes CutTiff(std::uint32_t compression, Bytes strip, std::size_t cut) {
  test::TiffBuilder b = Builder(compression, std::move(strip));
  b.directoryFirst = true;
  Bytes file = b.Build();
  file.resize(file.size() - cut);
  return file;
}

// 16 x 4 grey in strips of two rows.
Bytes TwoStrips(Bytes first, Bytes second) {
  test::TiffBuilder b = BasicTiff(16, 4, 1, 8, 5, 2);
  b.strips = {std::move(first), std::move(second)};
  return b.Build();
}

// 16 pixels wide and `height` high, of one LZW tile of 16 x 16.
Bytes OneTile(std::uint32_t height, const Bytes& rows) {
  test::TiffBuilder b = BasicTiff(16, height, 1, 8, 5, 0);
  std::erase_if(b.tags, [](const test::TiffTag& t) { return t.tag == 278; });
  b.tags.push_back({322, 3, {16}});
  b.tags.push_back({323, 3, {16}});
  b.underTileTags = true;
  b.strips = {LiteralLzw(rows)};
  return b.Build();
}

TEST(TiffDamage, DamagedOrShortStripsAreBrokenAndCompleteOnesLoad) {
  const Bytes plain(32, 0x41), oneRow(16, 0x41);
  const Bytes lzw = LiteralLzw(plain), deflated = Deflated(plain);
  Bytes withTail = lzw;
  withTail.insert(withTail.end(), {0xFF, 0x00, 0xFF});
  Bytes noEndCode = lzw;
  noEndCode.resize(noEndCode.size() - 1);  // the end code's last bits
  Bytes deflateFlipped = Deflated(Bytes(32, 0));
  deflateFlipped[2] |= 0x06;  // the first block's type becomes the reserved one
  Bytes padded = lzw;
  padded.resize(padded.size() + 8, 0);
  const auto half = [](const Bytes& bytes) { return Bytes(bytes.begin(), bytes.begin() + bytes.size() / 2); };
  // Two literals of 16 bytes: one row each.
  Bytes packBits = {0x0F};
  packBits.insert(packBits.end(), 16, 0x41);
  packBits.push_back(0x0F);
  packBits.insert(packBits.end(), 16, 0x41);

  struct Case {
    const char* name;
    Bytes file;
    std::optional<std::string_view> failure;  // nothing: loads
  };
  const Case cases[] = {
      // Clear, then 511 where the table holds 258 entries.
      {"LZW code beyond the table", Tiff(5, {0x80, 0x7F, 0xFF, 0xFF, 0xFF}), kCompressionError},
      {"deflate block of the reserved type", Tiff(8, deflateFlipped), kCompressionError},
      {"deflate with a wrong stream header", Tiff(8, {0x12, 0x34, 0x56, 0x78, 0x9A}), kCompressionError},
      {"PackBits run past the strip", Tiff(32773, {0x01, 0x41, 0x41, 0xE0, 0x41}), kCompressionError},
      {"PackBits literal past the strip", Tiff(32773, {0x20, 0x41, 0x41}), kCompressionError},
      {"fax code that does not exist", Tiff(2, {0x00, 0x00, 0x00, 0x00}), kCompressionError},
      {"fax run past the row", Tiff(2, {0xD8, 0x00, 0x00, 0x00}), kCompressionError},
      {"group 4 code that does not exist", Tiff(4, {0x00, 0x00, 0x00, 0x00}), kCompressionError},

      // The file ends inside the strip, before the last row.
      {"LZW strip of a cut file", CutTiff(5, lzw, lzw.size() / 2), kEndsEarly},
      {"deflate strip of a cut file", CutTiff(8, deflated, deflated.size() / 2), kEndsEarly},
      {"old deflate strip of a cut file", CutTiff(32946, deflated, deflated.size() / 2), kEndsEarly},
      {"PackBits strip of a cut file, after its first row", CutTiff(32773, packBits, 17), kEndsEarly},
      {"uncompressed strip of a cut file", CutTiff(1, plain, 8), kEndsEarly},
      // The strip's byte count ends the stream before the last row.
      {"LZW cut short", Tiff(5, half(lzw)), kEndsEarly},
      {"deflate cut short", Tiff(8, half(deflated)), kEndsEarly},
      {"deflate stream that ends after one row", Tiff(8, Deflated(oneRow)), kEndsEarly},
      {"LZW stream that ends after one row", Tiff(5, LiteralLzw(oneRow)), kEndsEarly},
      {"modified Huffman with one row of two", Tiff(2, {0xA8}), kEndsEarly},
      {"group 4 cut after its first row", Tiff(4, {0x80}), kEndsEarly},
      // A raw 5, then 15 more of it.
      {"ThunderScan with one row of two", Tiff(32809, {0xC5, 0x0F}), kEndsEarly},
      {"a strip that is not the last with one row of two", TwoStrips(LiteralLzw(oneRow), lzw), kEndsEarly},
      {"a tile that ends inside the picture", OneTile(4, plain), kEndsEarly},

      {"LZW with bytes after its end code", Tiff(5, withTail), std::nullopt},
      {"LZW that ends after the last row without an end code", Tiff(5, noEndCode), std::nullopt},
      {"PackBits that fills the strip exactly", Tiff(32773, {0xE1, 0x41}), std::nullopt},
      {"ThunderScan with both rows", Tiff(32809, {0xC5, 0x0F, 0xC5, 0x0F}), std::nullopt},
      {"a file cut in the padding after the last row", CutTiff(5, padded, 4), std::nullopt},
      {"a last strip that holds fewer rows than rows per strip says",
       [&] {
         test::TiffBuilder b = Builder(5, lzw);
         std::erase_if(b.tags, [](const test::TiffTag& t) { return t.tag == 278; });
         b.tags.push_back({278, 4, {8}});
         return b.Build();
       }(),
       std::nullopt},
      {"a bottom tile without its rows below the picture", OneTile(2, plain), std::nullopt},
      {"two complete strips", TwoStrips(lzw, lzw), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bitmap bitmap;
    const auto loaded = LoadPictureBytes(c.file, "damage.tif", bitmap);
    if (loaded.ok()) {
      EXPECT_FALSE(c.failure) << "loaded";
      continue;
    }
    EXPECT_EQ(loaded.kind(), ErrorKind::Broken);
    EXPECT_EQ(loaded.message(), c.failure.value_or("loads"));
  }
}

}  // namespace
}  // namespace lumivo
