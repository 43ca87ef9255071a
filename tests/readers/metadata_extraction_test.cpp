// The metadata blocks the PNG and TIFF readers hand over: the chunks and
// tags that hold them, and what is left out when they are broken.

#include <gtest/gtest.h>

#include <string>

#include "png_files.h"
#include "readers/exif_structure.h"
#include "readers/png_metadata.h"
#include "readers/registered_classes.h"
#include "readers/tiff_directory.h"
#include "readers/tiff_metadata.h"

namespace lumivo {
namespace {

using test::Bytes;
using test::Chunk;

Bytes Text(std::string_view text) { return Bytes(text.begin(), text.end()); }
Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

const Bytes kTiff = {'M', 'M', 0, 42, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0};
const std::string kPacket = "<x:xmpmeta xmlns:x='adobe:ns:meta/'/>";

Bytes Profile() {
  Bytes profile(300, 7);
  profile[0] = 0, profile[1] = 0, profile[2] = 1, profile[3] = 44;  // its size, 300
  return profile;
}

Bytes Itxt(bool compressed, const std::string& keyword = "XML:com.adobe.xmp") {
  return Join({Text(keyword), {0, compressed ? std::uint8_t{1} : std::uint8_t{0}, 0}, Text("de"), {0}, {0},
               compressed ? test::Zlib(Text(kPacket)) : Text(kPacket)});
}

Bytes Png(const std::vector<Chunk>& extra) { return test::MakePng(1, 1, 8, 0, {0, 0}, extra); }

TEST(PngMetadata, TakesEXifItxtXmpAndTheInflatedProfile) {
  const Bytes iccp = Join({Text("icc"), {0, 0}, test::Zlib(Profile())});
  struct Case {
    const char* name;
    std::vector<Chunk> chunks;
    Bytes exif, xmp, icc;
  };
  const Bytes badProfileSize = [&] {
    Bytes p = Profile();
    p[2] = 0x10;  // says 4140 bytes, holds 300
    return Join({Text("icc"), {0, 0}, test::Zlib(p)});
  }();
  const Case cases[] = {
      {"all three", {{"eXIf", kTiff}, {"iTXt", Itxt(false)}, {"iCCP", iccp}}, kTiff, Text(kPacket), Profile()},
      {"compressed XMP, Exif header", {{"eXIf", Join({Text("Exif"), {0, 0}, kTiff})}, {"iTXt", Itxt(true)}},
       kTiff, Text(kPacket), {}},
      {"other keyword", {{"iTXt", Itxt(false, "Comment")}}, {}, {}, {}},
      {"no TIFF header", {{"eXIf", Text("II*")}}, {}, {}, {}},
      {"profile shorter than it says", {{"iCCP", badProfileSize}}, {}, {}, {}},
      {"broken stream", {{"iCCP", Join({Text("icc"), {0, 0}, Text("not zlib")})}}, {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MetadataBlocks blocks = kPNGGraphic.metadata(Png(c.chunks));
    EXPECT_EQ(blocks.exif, c.exif);
    EXPECT_EQ(blocks.xmp, c.xmp);
    EXPECT_EQ(blocks.icc, c.icc);
    EXPECT_FALSE(blocks.turnedByDecoder);
  }
}

TEST(PngMetadata, LeavesOutAProfileAfterTheImageData) {
  const Bytes iccp = Join({Text("icc"), {0, 0}, test::Zlib(Profile())});
  std::vector<Chunk> chunks = test::SplitChunks(Png({{"gAMA", {0, 1, 0x86, 0xA0}}}));
  chunks.insert(chunks.end() - 1, {{"iCCP", iccp}, {"eXIf", kTiff}});
  const MetadataBlocks blocks = PngMetadata(test::JoinChunks(chunks));
  EXPECT_TRUE(blocks.icc.empty());
  EXPECT_EQ(blocks.exif, kTiff);
}

TEST(PngMetadata, LeavesOutChunksWithABadCrcAndStopsWhereTheFileIsCut) {
  Bytes file = Png({{"eXIf", kTiff}, {"iTXt", Itxt(false)}});
  const MetadataBlocks whole = PngMetadata(file);
  ASSERT_FALSE(whole.exif.empty());
  // The eXIf chunk's data starts after signature, IHDR (25) and its own head.
  file[8 + 25 + 8] ^= 1;
  EXPECT_TRUE(PngMetadata(file).exif.empty());
  EXPECT_FALSE(PngMetadata(file).xmp.empty());
  for (std::size_t size = 0; size < file.size(); size += 7) (void)PngMetadata(std::span(file).first(size));
}

// A TIFF as cameras' tools write it: the picture's tags and the photo's
// beside them in IFD0, an Exif and a GPS sub-directory, XMP and ICC.
TEST(TiffMetadata, RebuildsTheExifPartAndTakesXmpAndIcc) {
  ExifDirectories file;  // the writer makes a fine TIFF directory tree too
  file.bigEndian = false;
  const auto ascii = [](std::uint16_t tag, std::string_view text) {
    Bytes value = Text(text);
    value.push_back(0);
    return ExifField{tag, 2, static_cast<std::uint32_t>(value.size()), value};
  };
  const Bytes profile = Profile(), packet = Text(kPacket);
  file.ifd0 = {{0x100, 3, 1, {64, 0}}, {0x101, 3, 1, {48, 0}}, {0x103, 3, 1, {1, 0}}, ascii(0x10F, "Testmacher"),
               {0x112, 3, 1, {6, 0}}, {700, 1, static_cast<std::uint32_t>(packet.size()), packet},
               {34675, 7, static_cast<std::uint32_t>(profile.size()), profile}};
  file.exif = {ascii(0x9003, "2024:05:01 12:00:00"), {0x927C, 7, 4, {1, 2, 3, 4}}};
  file.gps = {ascii(1, "N")};
  const Bytes tiff = *WriteExifStructure(file);

  const MetadataBlocks blocks = kTIFFGraphic.metadata(tiff);
  EXPECT_EQ(blocks.xmp, packet);
  EXPECT_EQ(blocks.icc, profile);
  EXPECT_FALSE(blocks.turnedByDecoder);
  const auto ifd0 = TiffDirectory::Read(blocks.exif, 0);
  ASSERT_TRUE(ifd0);
  std::vector<std::uint16_t> tags;
  for (const TiffEntry& entry : ifd0->entries()) tags.push_back(entry.tag);
  // Make, Orientation and the two pointers; not how the TIFF stores its pixels.
  EXPECT_EQ(tags, (std::vector<std::uint16_t>{0x10F, 0x112, 0x8769, 0x8825}));
  EXPECT_EQ(ifd0->Integer(0x112, 0), 6u);
  const TiffDirectory exif = TiffDirectory::ReadAt(blocks.exif, ifd0->Integer(0x8769, 0), false);
  EXPECT_FALSE(exif.Find(0x927C));  // its offsets would no longer hold
  EXPECT_EQ(exif.Integer(0xA002, 0), 64u);
  EXPECT_EQ(exif.Integer(0xA003, 0), 48u);
  const auto date = exif.Values(*exif.Find(0x9003));
  EXPECT_EQ(std::string(date.begin(), date.end()), std::string("2024:05:01 12:00:00\0", 20));
  const TiffDirectory gps = TiffDirectory::ReadAt(blocks.exif, ifd0->Integer(0x8825, 0), false);
  ASSERT_TRUE(gps.Find(1));

  // Cut anywhere: whatever is left is still read without harm.
  for (std::size_t size = 0; size < tiff.size(); size += 5) (void)TiffMetadata(std::span(tiff).first(size));
}

}  // namespace
}  // namespace lumivo
