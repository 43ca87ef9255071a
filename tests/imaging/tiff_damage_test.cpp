// Damaged compressed TIFF data is a broken picture at the loading boundary,
// while data that merely ends early or carries bytes after its end loads.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include <zlib.h>

#include "imaging/picture_loading.h"
#include "support/tiff_builder.h"

namespace lumivo {
namespace {

using test::BasicTiff;
using test::LiteralLzw;
using Bytes = std::vector<std::uint8_t>;

Bytes Deflated(const Bytes& bytes) {
  Bytes packed(compressBound(bytes.size()));
  uLongf size = packed.size();
  EXPECT_EQ(compress2(packed.data(), &size, bytes.data(), bytes.size(), 6), Z_OK);
  packed.resize(size);
  return packed;
}

// A 16 x 2 picture of 8-bit grey (or 1-bit for fax) with one strip.
Bytes Tiff(std::uint32_t compression, Bytes strip) {
  const bool fax = compression == 2 || compression == 3 || compression == 4;
  test::TiffBuilder b = BasicTiff(16, 2, 1, fax ? 1 : 8, compression, 2);
  b.strips = {std::move(strip)};
  return b.Build();
}

TEST(TiffDamage, DamagedStripsAreBrokenAndCutOnesLoad) {
  const Bytes plain(32, 0x41);
  Bytes withTail = LiteralLzw(plain);
  withTail.insert(withTail.end(), {0xFF, 0x00, 0xFF});
  Bytes noEndCode = LiteralLzw(plain);
  noEndCode.resize(noEndCode.size() - 1);  // the end code's last bits
  Bytes deflateCut = Deflated(plain);
  deflateCut.resize(deflateCut.size() / 2);
  Bytes deflateFlipped = Deflated(Bytes(32, 0));
  deflateFlipped[2] |= 0x06;  // the first block's type becomes the reserved one

  struct Case {
    const char* name;
    Bytes file;
    std::optional<ErrorKind> failure;  // nothing: loads
  };
  const Case cases[] = {
      // Clear, then 511 where the table holds 258 entries.
      {"LZW code beyond the table", Tiff(5, {0x80, 0x7F, 0xFF, 0xFF, 0xFF}), ErrorKind::Broken},
      {"deflate block of the reserved type", Tiff(8, deflateFlipped), ErrorKind::Broken},
      {"deflate with a wrong stream header", Tiff(8, {0x12, 0x34, 0x56, 0x78, 0x9A}), ErrorKind::Broken},
      {"PackBits run past the strip", Tiff(32773, {0x01, 0x41, 0x41, 0xE0, 0x41}), ErrorKind::Broken},
      {"PackBits literal past the strip", Tiff(32773, {0x20, 0x41, 0x41}), ErrorKind::Broken},
      {"fax code that does not exist", Tiff(2, {0x00, 0x00, 0x00, 0x00}), ErrorKind::Broken},
      {"fax run past the row", Tiff(2, {0xD8, 0x00, 0x00, 0x00}), ErrorKind::Broken},
      {"group 4 code that does not exist", Tiff(4, {0x00, 0x00, 0x00, 0x00}), ErrorKind::Broken},
      {"LZW with bytes after its end code", Tiff(5, withTail), std::nullopt},
      {"LZW that ends after the last row without an end code", Tiff(5, noEndCode), std::nullopt},
      {"deflate cut short", Tiff(8, deflateCut), std::nullopt},
      {"PackBits that fills the strip exactly", Tiff(32773, {0xE1, 0x41}), std::nullopt},
      {"group 4 cut after its first row", Tiff(4, {0x80}), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bitmap bitmap;
    const auto loaded = LoadPictureBytes(c.file, "damage.tif", bitmap);
    if (!c.failure) {
      EXPECT_TRUE(loaded.ok()) << loaded.message();
      continue;
    }
    ASSERT_FALSE(loaded.ok());
    EXPECT_EQ(loaded.kind(), *c.failure);
    EXPECT_EQ(loaded.message(), "Cannot load image. Compression error found in TIF/TIFF file.");
  }
}

}  // namespace
}  // namespace lumivo
