/*
 * Tests the PSD reader through kPSDGraphic. Psd and Resource build small PSD files in memory: a
 * header, mode data, image resources, an empty layer section, then the merged planes raw or
 * PackBits-compressed. The tests check the ICC, Exif and XMP blocks taken from the resources, the
 * first pixel of each colour mode over white, the PackBits row-size table, files that are refused,
 * and the allocation limit.
 */
#include <gtest/gtest.h>

#include "readers/reader_test_support.h"
#include "readers/registered_classes.h"
#include "support/picture_files.h"

namespace lumivo::test {
namespace {

void PutBE(Bytes& b, std::uint32_t v, int bytes) {
  // Writes the low bytes of v, most significant first; bytes 2 writes only the low 16 bits.
  for (int s = 8 * (bytes - 1); s >= 0; s -= 8) b.push_back(static_cast<std::uint8_t>(v >> s));
}

// The defaults make a raw 8-bit RGB file of 1 × 1 pixel, so a case sets only the fields it tests.
struct Psd {
  int channels = 3, width = 1, height = 1, depth = 8, mode = 3, compression = 0;
  Bytes modeData = {}, data = {};
  Bytes resources = {1, 2, 3, 4};

  Bytes Build() const {
    // Signature, version 1 and six reserved zero bytes, the fixed start of a PSD header.
    Bytes b = {'8', 'B', 'P', 'S', 0, 1, 0, 0, 0, 0, 0, 0};
    PutBE(b, static_cast<std::uint32_t>(channels), 2);
    PutBE(b, static_cast<std::uint32_t>(height), 4);
    PutBE(b, static_cast<std::uint32_t>(width), 4);
    PutBE(b, static_cast<std::uint32_t>(depth), 2);
    PutBE(b, static_cast<std::uint32_t>(mode), 2);
    // The mode data, the resources and the layer section each follow a 4-byte length.
    PutBE(b, static_cast<std::uint32_t>(modeData.size()), 4);
    b.insert(b.end(), modeData.begin(), modeData.end());
    PutBE(b, static_cast<std::uint32_t>(resources.size()), 4);
    b.insert(b.end(), resources.begin(), resources.end());
    PutBE(b, 0, 4);  // no layers
    // 0 stores the planes raw; 1 is PackBits with a row-size table first, as the PackBits test
    // uses.
    PutBE(b, static_cast<std::uint32_t>(compression), 2);
    b.insert(b.end(), data.begin(), data.end());
    return b;
  }
};

// An image resource: "8BIM", its number, a Pascal name and the data, each padded to even bytes.
Bytes Resource(std::uint16_t id, std::string_view name, const Bytes& data) {
  Bytes b = {'8', 'B', 'I', 'M'};
  PutBE(b, id, 2);
  b.push_back(static_cast<std::uint8_t>(name.size()));
  b.insert(b.end(), name.begin(), name.end());
  // The length byte plus an even-length name is odd, so one pad byte follows. An empty name takes
  // two bytes.
  if (name.size() % 2 == 0) b.push_back(0);
  PutBE(b, static_cast<std::uint32_t>(data.size()), 4);
  b.insert(b.end(), data.begin(), data.end());
  if (data.size() % 2) b.push_back(0);
  return b;
}

TEST(PsdReader, TakesProfileExifAndXmpFromTheImageResources) {
  const Bytes icc(131, 0x11), exif = {'M', 'M', 0, 42, 0, 0, 0, 8, 0, 0}, xmp = {'<', 'x', '/', '>', ' '};
  Psd psd{.data = {10, 20, 30}, .resources = {}};
  // The first resource has an odd name and odd data, so the walk must skip both pads to reach the
  // resources the blocks come from.
  for (const Bytes& resource : {Resource(0x03ED, "odd", Bytes(3, 1)), Resource(0x040F, "", icc),
                                Resource(0x0422, "ex", exif), Resource(0x0424, "", xmp)})
    psd.resources.insert(psd.resources.end(), resource.begin(), resource.end());
  const Bytes file = psd.Build();
  const MetadataBlocks blocks = kPSDGraphic.metadata(file);
  EXPECT_EQ(blocks.icc, icc);
  EXPECT_EQ(blocks.exif, exif);
  EXPECT_EQ(blocks.xmp, xmp);
  // A resource that claims more than the section holds ends the walk; what came before stays.
  Psd cut = psd;
  // The XMP resource holds 5 bytes and a pad. Cutting 3 leaves it claiming more than the section
  // holds.
  cut.resources.resize(cut.resources.size() - 3);
  const MetadataBlocks kept = kPSDGraphic.metadata(cut.Build());
  EXPECT_EQ(kept.icc, icc);
  EXPECT_TRUE(kept.xmp.empty());
}

TEST(PsdReader, ReadsTheMergedPictureOfEveryMode) {
  struct Case {
    const char* what;
    Psd file;
    Bgr pixel;  // the first pixel over white
  };
  Bytes indexedTable(768, 0);
  // Mode data is 256 red values, then 256 green, then 256 blue. Index 2 is (10, 20, 30), so the
  // expected BGR is 30, 20, 10.
  indexedTable[2] = 10, indexedTable[256 + 2] = 20, indexedTable[512 + 2] = 30;
  // With width 2 the planes are R, G, B, A of two bytes each, so the first pixel has alpha 0 and
  // shows white. CMYK value 255 means no ink. Bitmap data 0x40 holds bits 0 then 1.
  const Case cases[] = {
      {"RGB of 3 channels", {.data = {10, 20, 30}}, {30, 20, 10}},
      {"RGB of 4 channels, the fourth alpha", {.channels = 4, .width = 2, .data = {0, 0, 0, 0, 0, 0, 0, 255}},
       {255, 255, 255}},
      {"CMYK without ink is white", {.channels = 4, .mode = 4, .data = {255, 255, 255, 255}}, {255, 255, 255}},
      {"CMYK full black ink", {.channels = 4, .mode = 4, .data = {255, 255, 255, 0}}, {0, 0, 0}},
      {"indexed: the mode data is three planes", {.channels = 1, .mode = 2, .modeData = indexedTable, .data = {2}},
       {30, 20, 10}},
      {"bitmap mode: bit 1 is black", {.channels = 1, .width = 2, .depth = 1, .mode = 0, .data = {0x40}},
       {255, 255, 255}},
      {"duotone is grey, its mode data skipped", {.channels = 1, .mode = 8, .modeData = Bytes(10, 7), .data = {90}},
       {90, 90, 90}},
      {"16-bit grey keeps the high byte", {.channels = 1, .depth = 16, .mode = 1, .data = {0x80, 0x00}},
       {128, 128, 128}},
      {"extra channels are skipped", {.channels = 5, .mode = 3, .data = {1, 2, 3, 0, 9}}, {3, 2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(PixelAt(LoadAsBgr(c.file.Build()), 0, 0), c.pixel);
  }
}

TEST(PsdReader, PackBitsRowsFollowTheirSizeTable) {
  // 2 channels (grey and a spot channel) of 4 rows: a table of 8 sizes.
  Psd file{.channels = 2, .width = 3, .height = 4, .mode = 1, .compression = 1};
  // Grey rows come first, then spot rows: 2 channels × 4 rows give 8 sizes of 2 bytes each.
  for (int i = 0; i < 8; ++i) PutBE(file.data, 2, 2);
  // The PackBits header 0xFE repeats the next byte 3 times, filling a row 3 wide. Grey row 3 is
  // therefore 30, 30, 30.
  for (int i = 0; i < 8; ++i) file.data.insert(file.data.end(), {0xFE, static_cast<std::uint8_t>(10 * i)});
  const Bitmap picture = LoadBytes(file.Build());
  ASSERT_EQ(picture.format(), PixelFormat::Indexed8);
  EXPECT_EQ(Bytes(picture.Row(3), picture.Row(3) + 3), (Bytes{30, 30, 30}));
}

TEST(PsdReader, RefusesWhatItCannotShow) {
  const Psd cases[] = {
      {.mode = 5, .data = {1, 2, 3}},        // no layout for this mode
      {.depth = 32, .data = Bytes(12, 0)},   // samples of 32 bits
      {.channels = 3, .mode = 4, .data = {1, 2, 3}},  // CMYK needs four channels
      {.width = 2, .data = {1, 2, 3}},       // planes shorter than announced
  };
  for (const Psd& c : cases) {
    Bitmap picture;
    EXPECT_THROW(kPSDGraphic.load(c.Build(), picture), Failure);
  }
}

TEST(PsdReader, PlanesBeyondTheAllocationLimitAreTooLarge) {
  // 144 million pixels are within the pixel limit, but four planes of 16-bit
  // samples would take 1.15 GB at once.
  Psd file{.channels = 4, .width = 12000, .height = 12000, .depth = 16, .compression = 1};
  // The first term is the row-size table: 12000 rows × 4 channels × 2 bytes. The planes would take
  // 12000 × 12000 × 4 × 2 bytes, about 1.15 GB.
  file.data.assign(12000 * 4 * 2 + 12000 * 2 * 12000 * 4 / 64, 0);
  Bitmap picture;
  EXPECT_THROW(kPSDGraphic.load(file.Build(), picture), TooLarge);
}

}  // namespace
}  // namespace lumivo::test
