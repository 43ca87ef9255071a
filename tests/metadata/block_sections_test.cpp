// A non-JPEG source's blocks as JPEG segments: chunked, bounded, patched.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/byte_reader.h"
#include "metadata/block_sections.h"
#include "metadata/exif_info.h"
#include "metadata/metadata_reader.h"
#include "readers/exif_structure.h"

namespace lumivo {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Each byte depends on its position, (i * 7 + i / 251) truncated to 8 bits, so a reordered or
// dropped chunk changes the joined result. Index 251, for example, gives 1758, which is 222.
Bytes Numbered(std::size_t size) {
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
  return bytes;
}

// A section is a 2-byte length, the 12-byte signature, a 1-based sequence byte and a count byte,
// leaving 65535 - 16 = 65519 profile bytes per chunk. The count byte caps the chunks at 255, so
// one byte more than 255 full chunks yields no sections, as does an empty profile.
TEST(IccChunkSections, SplitAtTheSegmentsLimitAndNumberTheChunks) {
  struct Case {
    std::size_t size, chunks;
  };
  for (const Case c : {Case{1, 1}, Case{65519, 1}, Case{65520, 2}, Case{2 * 65519 + 1, 3},
                       Case{255 * 65519, 255}, Case{255 * 65519 + 1, 0}, Case{0, 0}}) {
    SCOPED_TRACE(c.size);
    const Bytes profile = Numbered(c.size);
    const auto sections = IccChunkSections(profile);
    ASSERT_EQ(sections.size(), c.chunks);
    Bytes joined;
    for (std::size_t i = 0; i < sections.size(); ++i) {
      const Bytes& s = sections[i];
      ASSERT_LE(s.size(), 0xFFFFu);
      // The length field opens the section with no marker before it, and it counts itself.
      EXPECT_EQ(LoadU16BE(s.data()), s.size());
      EXPECT_EQ(Bytes(s.begin() + 2, s.begin() + 14), Bytes(kIccSignature.begin(), kIccSignature.end()));
      // Chunk numbers start at 1, and every chunk repeats the total count.
      EXPECT_EQ(s[14], i + 1);
      EXPECT_EQ(s[15], c.chunks);
      joined.insert(joined.end(), s.begin() + 16, s.end());
    }
    // With no sections the join is empty, so the comparison only holds when chunks were made.
    if (c.chunks) {
      EXPECT_EQ(joined, profile);
    }
  }
}

// A little-endian structure: IFD0 with the orientation and a link to IFD1,
// whose JPEG thumbnail of `thumbnailSize` bytes ends the structure; with
// `comment` bytes of ImageDescription before it.
Bytes StructureWithThumbnail(std::size_t comment, std::size_t thumbnailSize) {
  // "II", 42 and an IFD0 offset of 8 make a little-endian TIFF header.
  Bytes out{'I', 'I', 42, 0, 8, 0, 0, 0};
  const auto u16 = [&](std::uint16_t v) { out.insert(out.end(), {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)}); };
  const auto u32 = [&](std::uint32_t v) { u16(static_cast<std::uint16_t>(v)); u16(static_cast<std::uint16_t>(v >> 16)); };
  // IFD0 and IFD1 are each 2 + 2 * 12 + 4 = 30 bytes, so IFD1 starts at 38 and the description at
  // 68. The thumbnail follows the description's bytes.
  const std::uint32_t ifd1 = 8 + 2 + 2 * 12 + 4, commentAt = ifd1 + 2 + 2 * 12 + 4;
  const std::uint32_t thumbnailAt = commentAt + static_cast<std::uint32_t>(comment);
  u16(2);
  // ImageDescription is ASCII with count `comment`, its text stored at commentAt.
  u16(0x10E), u16(2), u32(static_cast<std::uint32_t>(comment)), u32(commentAt);
  // An orientation SHORT of 6 fits in the entry's own field.
  u16(0x112), u16(3), u32(1), u32(6);
  u32(ifd1);
  u16(2);
  // Tags 0x201 and 0x202 give the thumbnail's offset and length.
  u16(0x201), u16(4), u32(1), u32(thumbnailAt);
  u16(0x202), u16(4), u32(1), u32(static_cast<std::uint32_t>(thumbnailSize));
  // A zero link ends the directory chain after IFD1.
  u32(0);
  out.resize(out.size() + comment, 'x');
  Bytes thumbnail = Numbered(thumbnailSize);
  // The thumbnail opens with FF D8 (start of image), like a JPEG.
  thumbnail[0] = 0xFF, thumbnail[1] = 0xD8;
  out.insert(out.end(), thumbnail.begin(), thumbnail.end());
  return out;
}

// The structure is 68 bytes plus the description plus the thumbnail. With 100 and 60000 it fits a
// segment whole. A 70000-byte thumbnail fits only once dropped, leaving 168 bytes. A 70000-byte
// description is too big either way, so TakeBlocks returns false.
TEST(TakeBlocks, AnExifBlockTooBigForItsSegmentLosesItsThumbnailOrIsLeftOut) {
  struct Case {
    const char* name;
    std::size_t comment, thumbnail;
    bool kept, thumbnailKept;
  };
  for (const Case c : {Case{"fits", 100, 60000, true, true},
                       Case{"without the thumbnail it fits", 100, 70000, true, false},
                       Case{"too big even without", 70000, 1000, false, false}}) {
    SCOPED_TRACE(c.name);
    MetadataBlocks blocks;
    blocks.exif = StructureWithThumbnail(c.comment, c.thumbnail);
    MetadataReader reader;
    EXPECT_EQ(reader.TakeBlocks(blocks), c.kept);
    ASSERT_EQ(reader.exifSection() != nullptr, c.kept);
    if (!c.kept) continue;
    const Bytes& section = reader.exifSection()->bytes;
    ASSERT_LE(section.size(), 0xFFFFu);
    EXPECT_EQ(LoadU16BE(section.data()), section.size());
    EXPECT_EQ(ExifInfo(section).thumbnail().has_value(), c.thumbnailKept);
    // The orientation of 6 survives in every kept case, so only the thumbnail is lost.
    EXPECT_EQ(ExifInfo(section).orientation(), 6);
  }
}

// What a JPEG source's EXIF gets, the block gets: its sizes, orientation 1,
// and it follows the encoder's APP0; the XMP and ICC segments after it.
TEST(TakeBlocks, TheOutputCarriesThePatchedBlocksAfterTheEncodersHeader) {
  ExifDirectories tree;
  // The count is the value's byte size divided by the type's width: 2 for SHORT, 4 for LONG, 1
  // otherwise.
  const auto field = [](std::uint16_t tag, std::uint16_t type, Bytes value) {
    return ExifField{tag, type, static_cast<std::uint32_t>(value.size() / (type == 3 ? 2 : type == 4 ? 4 : 1)), value};
  };
  tree.bigEndian = true;
  tree.ifd0 = {field(0x112, 3, {0, 6}), field(0x10F, 2, {'M', 'a', 'k', 'e', 'r', 0})};
  // These sizes, 64 x 48, differ from the 32 x 24 output, so the test shows they are rewritten.
  tree.exif = {field(0xA003, 4, {0, 0, 0, 48}), field(0xA002, 4, {0, 0, 0, 64})};
  tree.gps = {field(1, 2, {'N', 0})};
  const auto structure = WriteExifStructure(tree);
  ASSERT_TRUE(structure);
  const std::string packet = "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF/></x:xmpmeta>";
  MetadataReader reader;
  Bytes profile = Numbered(200);
  std::copy_n("RGB ", 4, profile.begin() + 16);  // a profile an RGB output may carry
  ASSERT_TRUE(reader.TakeBlocks({.exif = *structure, .xmp = Bytes(packet.begin(), packet.end()), .icc = profile}));

  // Start of image, an APP0 with length 4, a DQT with length 2, then end of image. The first 8
  // bytes are the start of image plus the APP0, so metadata must start at offset 8.
  const Bytes encoder{0xFF, 0xD8, 0xFF, 0xE0, 0, 4, 'J', 'F', 0xFF, 0xDB, 0, 2, 0xFF, 0xD9};
  const Bytes out = reader.WriteJpegWithMetadata(encoder, 32, 24, true);
  ASSERT_EQ(Bytes(out.begin(), out.begin() + 8), Bytes(encoder.begin(), encoder.begin() + 8));
  ASSERT_EQ(out[8], 0xFF);
  ASSERT_EQ(out[9], 0xE1);
  // The EXIF segment's length field at offset 10 covers itself, so these bytes form a whole
  // section.
  const Bytes exif(out.begin() + 10, out.begin() + 10 + LoadU16BE(&out[10]));
  const ExifInfo info(exif);
  EXPECT_EQ(info.problem(), ExifProblem::None);
  EXPECT_EQ(info.orientation(), 1);
  EXPECT_EQ(info.widthValue(), 32);
  EXPECT_EQ(info.heightValue(), 24);
  std::size_t at = 10 + exif.size();
  // After the EXIF segment come APP1 (the XMP) and then APP2 (the ICC profile). Each step skips
  // the 2 marker bytes and the segment's length.
  for (const std::uint8_t marker : {0xE1, 0xE2}) {
    ASSERT_EQ(out[at + 1], marker);
    at += 2 + LoadU16BE(&out[at + 2]);
  }
  // Everything from the DQT on is the encoder's own output, unchanged.
  EXPECT_EQ(Bytes(out.begin() + static_cast<std::ptrdiff_t>(at), out.end()), Bytes(encoder.begin() + 8, encoder.end()));
}

}  // namespace
}  // namespace lumivo
