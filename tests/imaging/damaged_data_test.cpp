// Damaged compressed data is a broken picture in every reader that unpacks
// any, with the reader's compression error; a file that is merely cut short
// keeps what each reader does with it. Most damaged files are ImageMagick's
// golden files with one packet changed.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/byte_reader.h"
#include "imaging/picture_loading.h"
#include "support/psp_builder.h"
#include "support/reader_data.h"
#include "support/rla_builder.h"
#include "support/temp_dir.h"

namespace lumivo {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Golden(const char* path) { return test::ReadFile(test::ReaderDataFolder() / path); }

template <typename Change>
Bytes Changed(Bytes bytes, Change change) {
  change(bytes);
  return bytes;
}

Bytes Cut(Bytes bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

// Run-length Targa, 2 x 2 grey.
Bytes GreyTarga(const Bytes& packets) {
  Bytes b = {0, 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0, 8, 0};
  b.insert(b.end(), packets.begin(), packets.end());
  return b;
}

// The first packet of ImageMagick's run-length Targa becomes a run of 128
// pixels, more than the 7 x 5 picture holds.
void TargaRunPastThePicture(Bytes& b) { b.at(18 + b[0]) = 0xFF; }

// PCX packets may cross rows, but the picture is one block: runs of 63
// bytes that do not end with it run past it.
void PcxRunsPastThePicture(Bytes& b) {
  const std::size_t total = std::size_t{LoadU16LE(&b.at(66))} * b.at(65) * (LoadU16LE(&b[10]) - LoadU16LE(&b[6]) + 1u);
  ASSERT_NE(total % 63, 0u);
  b.resize(128);
  for (std::size_t run = 0; run <= total / 63; ++run) b.insert(b.end(), {0xFF, 0x2A});
}

// The first packed row's first header becomes a run of 128 bytes.
void PsdRunPastTheRow(Bytes& b) {
  ByteReader in(b);
  in.Seek(12);
  const std::size_t channels = in.U16BE(), height = in.U32BE();
  in.Seek(26);
  for (int section = 0; section < 3; ++section) in.Skip(in.U32BE());
  ASSERT_EQ(in.U16BE(), 1) << "PackBits";
  b.at(in.position() + 2 * channels * height) = 0x81;
}

// The first row's first packet becomes a run of 127 samples.
void SgiRunPastTheRow(Bytes& b) { b.at(LoadU32BE(&b.at(512))) = 0x7F; }

// The first row's red literal header becomes a run of 3 for a row of 2.
void RlaRunPastTheRow(Bytes& b) { b.at(LoadU32BE(&b.at(740)) + 2) = 0x02; }

// A 4 x 2 GIF with a two-colour table and one sub-block of 3-bit codes.
Bytes Gif(const Bytes& codes) {
  Bytes b = {'G', 'I', 'F', '8', '9', 'a', 4, 0, 2, 0, 0x80, 0, 0, 0, 0, 0, 255, 255, 255,
             0x2C, 0, 0, 0, 0, 4, 0, 2, 0, 0, 2, static_cast<std::uint8_t>(codes.size())};
  b.insert(b.end(), codes.begin(), codes.end());
  b.insert(b.end(), {0, 0x3B});
  return b;
}

// A 2 x 1 24-bit Paint Shop Pro picture whose red channel is `packed`.
Bytes Psp(int compression, const Bytes& packed) {
  test::PspFile file(5, 2, 1, 24, compression);
  file.AddLayer(0, 0, 2, 1, {{1, packed, 2}});
  return file.bytes();
}

TEST(DamagedData, IsBrokenInEveryReaderWhileCutFilesKeepTheirBehaviour) {
  const std::string cutShort = "Die Bilddaten sind beschädigt: unerwartetes Dateiende";
  const Bytes tga = Golden("targa/rgb24-rle.tga"), pcx = Golden("pcx/rgb24.pcx"), psd = Golden("psd/rgb-packbits.psd"),
              sgi = Golden("sgi/rgb-rle.sgi"), rla = test::Rla{}.Build();
  struct Case {
    const char* name;
    Bytes file;
    std::optional<std::string> failure;  // nothing: loads
  };
  const Case cases[] = {
      {"Targa run past the picture", Changed(tga, TargaRunPastThePicture),
       "Cannot load image. Compression error found in Targa file."},
      {"Targa run one pixel past the picture", GreyTarga({0x84, 9}),
       "Cannot load image. Compression error found in Targa file."},
      {"Targa run on into the next row", GreyTarga({0x83, 9}), std::nullopt},
      {"Targa cut short", Cut(tga, 40), cutShort},
      {"PCX run past the picture", Changed(pcx, PcxRunsPastThePicture),
       "Cannot load image. Compression error found in PCX file."},
      {"PCX cut short", Cut(pcx, 150), cutShort},
      {"Photoshop run past its row", Changed(psd, PsdRunPastTheRow),
       "Cannot load image. Compression error found in PSD file."},
      {"Photoshop cut short", Cut(psd, psd.size() - 10), cutShort},
      {"SGI run past its row", Changed(sgi, SgiRunPastTheRow),
       "Cannot load image. Compression error found in sgi, bw or rgb(a) file."},
      {"SGI cut short", Cut(sgi, LoadU32BE(&sgi.at(512)) + 5), cutShort},
      {"Alias/Wavefront run past its row", Changed(rla, RlaRunPastTheRow),
       "Cannot load image. Compression error found in RLA file."},
      {"Alias/Wavefront cut short", Cut(rla, rla.size() - 3), cutShort},
      // Clear, 1, then 7 where the table ends at 6.
      {"GIF code beyond the table", Gif({0xCC, 0x05}), "Cannot load image. Compression error found in GIF file."},
      // Clear, 1, end: one pixel, the rest stays at index 0.
      {"GIF data that ends early", Gif({0x4C, 0x01}), std::nullopt},
      {"GIF cut short", Cut(Gif({0x4C, 0x01}), 32), cutShort},
      {"Paint Shop Pro run past its channel", Psp(1, {0x83, 1}),
       "Cannot load image. Compression error found in Paint Shop Pro file."},
      // A zlib header, then a final block of the reserved type.
      {"Paint Shop Pro deflate error", Psp(2, {0x78, 0x9C, 0x07, 0x00}),
       "Cannot load image. Compression error found in Paint Shop Pro file."},
      // A stored block of two bytes that ends after the first.
      {"Paint Shop Pro deflate cut short", Psp(2, {0x78, 0x01, 0x01, 0x02, 0x00, 0xFD, 0xFF, 0x41}), cutShort},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bitmap bitmap;
    const auto loaded = LoadPictureBytes(c.file, "damage", bitmap);
    if (!c.failure) {
      EXPECT_TRUE(loaded.ok()) << loaded.message();
      continue;
    }
    ASSERT_FALSE(loaded.ok());
    EXPECT_EQ(loaded.kind(), ErrorKind::Broken);
    EXPECT_EQ(loaded.message(), *c.failure);
  }
}

}  // namespace
}  // namespace lumivo
