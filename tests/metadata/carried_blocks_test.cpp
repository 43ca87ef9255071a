// What becomes of another container's EXIF block on its way into a JPEG:
// a block that is no TIFF structure stays out, IFD0 gets the tags a JPEG's
// needs, and the thumbnail follows the turn the picture really went through.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/byte_reader.h"
#include "metadata/exif_info.h"
#include "metadata/jpeg_ifd0.h"
#include "metadata/metadata_reader.h"
#include "support/jpeg_fixtures.h"

namespace lumivo {
namespace {

using namespace test;

constexpr std::uint16_t kOrientation = 0x112, kMake = 0x10F, kXResolution = 0x11A, kYResolution = 0x11B,
                        kResolutionUnit = 0x128, kYCbCrPositioning = 0x213;

// Drops the 6-byte "Exif\0\0" identifier, so the block begins at its TIFF header.
Bytes Structure(const ExifLayout& layout) {
  const Bytes payload = ExifSegment(layout).payload;
  return Bytes(payload.begin() + 6, payload.end());  // without "Exif\0\0"
}

// A RATIONAL (type 5) of numerator/1 with count 1. Its eight bytes hold the numerator, then 1.
Entry Rational(std::uint16_t tag, std::uint32_t numerator, bool big) {
  Bytes value = Long(numerator, big);
  const Bytes one = Long(1, big);
  value.insert(value.end(), one.begin(), one.end());
  return {tag, 5, 1, value};
}

// IFD0's entries as tag -> (type, count, first value as a number).
struct Field {
  std::uint16_t type;
  std::uint32_t count;
  // The first value goes through ConvertValue, so a rational becomes its quotient.
  double value;
};
// Offsets count from the TIFF header at byte 0, and the byte order comes from its first byte.
// RATIONAL values are read at the offset in the entry's field, other values from the field itself.
// Eight bytes are read for RATIONAL, two for SHORT and four otherwise.
std::map<std::uint16_t, Field> Ifd0(const Bytes& structure) {
  const bool big = structure[0] == 'M';
  const auto u16 = [&](std::size_t at) { return big ? LoadU16BE(&structure[at]) : LoadU16LE(&structure[at]); };
  const auto u32 = [&](std::size_t at) { return big ? LoadU32BE(&structure[at]) : LoadU32LE(&structure[at]); };
  std::map<std::uint16_t, Field> fields;
  const std::size_t table = u32(4);
  for (std::size_t i = 0; i < u16(table); ++i) {
    const std::size_t entry = table + 2 + 12 * i;
    const std::uint16_t type = u16(entry + 2);
    const std::size_t at = type == 5 ? u32(entry + 8) : entry + 8;
    fields[u16(entry)] = {type, u32(entry + 4),
                          ConvertValue(std::span(structure).subspan(at, type == 5 ? 8 : type == 3 ? 2 : 4), type, big)};
  }
  return fields;
}

// Missing resolution and positioning tags are added, and existing ones keep their values. When all
// four are present, the structure stays byte for byte.
TEST(AddJpegIfd0Tags, AddsWhatAJpegNeedsAndMovesNothingElse) {
  struct Case {
    const char* name;
    bool big;
    std::vector<Entry> own;     // besides the maker
    std::vector<std::uint16_t> added;
  };
  const Case cases[] = {
      {"little-endian, nothing of it", false, {}, {kXResolution, kYResolution, kResolutionUnit, kYCbCrPositioning}},
      {"big-endian, nothing of it", true, {}, {kXResolution, kYResolution, kResolutionUnit, kYCbCrPositioning}},
      {"resolution there", true,
       {Rational(kXResolution, 300, true), Rational(kYResolution, 300, true), ShortEntry(kResolutionUnit, 3, true)},
       {kYCbCrPositioning}},
      {"all there", false,
       {Rational(kXResolution, 96, false), Rational(kYResolution, 96, false), ShortEntry(kResolutionUnit, 2, false),
        ShortEntry(kYCbCrPositioning, 2, false)},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExifLayout layout{.bigEndian = c.big, .thumbnail = Bytes{0xFF, 0xD8, 1, 2, 3, 0xFF, 0xD9}};
    layout.ifd0 = {Entry{kMake, 2, 6, {'L', 'u', 'm', 'i', 'v', 0}}, ShortEntry(kOrientation, 6, c.big)};
    layout.ifd0.insert(layout.ifd0.end(), c.own.begin(), c.own.end());
    layout.exif = {LongEntry(0xA002, 64, c.big)};
    const Bytes before = Structure(layout);
    Bytes after = before;
    AddJpegIfd0Tags(after);
    if (c.added.empty()) {
      EXPECT_EQ(after, before);
      continue;
    }
    // What was there stays byte for byte; the new IFD0 follows it.
    ASSERT_GT(after.size(), before.size());
    // Only the header's IFD0 offset (bytes 4 to 7) may change. The old IFD0 stays where it was,
    // and the new one is appended.
    EXPECT_TRUE(std::equal(before.begin() + 8, before.end(), after.begin() + 8));
    const auto was = Ifd0(before), is = Ifd0(after);
    EXPECT_EQ(is.size(), was.size() + c.added.size());
    for (const auto& [tag, field] : was) EXPECT_EQ(is.at(tag).value, field.value) << tag;
    for (const std::uint16_t tag : c.added) {
      ASSERT_TRUE(is.contains(tag)) << tag;
      EXPECT_EQ(is.at(tag).count, 1u);
    }
    if (!was.contains(kXResolution)) {
      // Without a stored resolution, 72 per unit is written, in unit 2 (inches in TIFF).
      EXPECT_EQ(is.at(kXResolution).value, 72);
    }
    if (!was.contains(kResolutionUnit)) {
      EXPECT_EQ(is.at(kResolutionUnit).value, 2);
    }
    // An added YCbCrPositioning is 1, and an existing 2 is kept.
    EXPECT_EQ(is.at(kYCbCrPositioning).value, was.contains(kYCbCrPositioning) ? 2 : 1);
    // The walk still finds the sizes, the orientation and the thumbnail.
    const Bytes section = [&] {
      // Puts a 2-byte length and "Exif\0\0" in front, the 8-byte prefix ExifInfo's sections start
      // with.
      Bytes s{0, 0, 'E', 'x', 'i', 'f', 0, 0};
      s.insert(s.end(), after.begin(), after.end());
      return s;
    }();
    const ExifInfo info(section);
    EXPECT_EQ(info.orientation(), 6);
    EXPECT_EQ(info.widthValue(), 64);
    ASSERT_TRUE(info.thumbnail() && info.thumbnail()->offsetField);
    // Two bytes past the thumbnail's start is the 1 after FF D8, so the thumbnail's offset still
    // leads to its bytes after IFD0 was rewritten.
    EXPECT_EQ(section[info.thumbnail()->start + 2], 1);
  }
  // An IFD0 offset of 200 past the end, an entry count of 0xFFFF in a 10-byte block, and an empty
  // block are each left as they were.
  for (Bytes broken : {Bytes{'I', 'I', 42, 0, 200, 0, 0, 0}, Bytes{'M', 'M', 0, 42, 0, 0, 0, 8, 0xFF, 0xFF}, Bytes{}}) {
    const Bytes before = broken;
    AddJpegIfd0Tags(broken);
    EXPECT_EQ(broken, before);
  }
}

// The thumbnail turn the output gets, for the EXIF orientation, the turn a
// decoder applied of its own and the block's content.
TEST(TakeBlocks, TheThumbnailFollowsTheTurnThePictureWentThrough) {
  struct Case {
    const char* name;
    Bytes exif;
    bool turnedByDecoder;
    int decoderOrientation;
    int turn;         // the thumbnail's turn, 0 for none
    bool exifCarried;
  };
  // Orientation 6 with a 4-byte thumbnail. `upright` differs only in orientation 1.
  ExifLayout sideways{.ifd0 = {ShortEntry(kOrientation, 6, false)}, .thumbnail = Bytes{0xFF, 0xD8, 0xFF, 0xD9}};
  ExifLayout upright = sideways;
  upright.ifd0 = {ShortEntry(kOrientation, 1, false)};
  Bytes notTiff = Structure(sideways);
  // Overwriting the byte-order mark means the block is no TIFF structure.
  notTiff[0] = 'X', notTiff[1] = 'X';
  // Without a decoder turn, the loader turns by EXIF, so the thumbnail gets 6. A decoder that
  // reports turning sets the turn, even when it is 1 (none) or disagrees with EXIF's 1. Blocks
  // that are no TIFF structure are not carried.
  const Case cases[] = {
      {"the loader turns by the EXIF orientation", Structure(sideways), false, 1, 6, true},
      {"a decoder that turned nothing: the EXIF orientation is not applied", Structure(sideways), true, 1, 0, true},
      {"a decoder's own turn, whatever EXIF says", Structure(upright), true, 8, 8, true},
      {"a decoder's turn that EXIF repeats", Structure(sideways), true, 6, 6, true},
      {"no TIFF structure", notTiff, false, 1, 0, false},
      {"too short for one", Bytes{'I', 'I', 42, 0}, false, 1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MetadataReader reader;
    // The XMP orientation of 6 shows whether the XMP was rewritten to match the output.
    const std::string packet = "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF><rdf:Description "
                               "xmlns:tiff='http://ns.adobe.com/tiff/1.0/'><tiff:Orientation>6</tiff:Orientation>"
                               "</rdf:Description></rdf:RDF></x:xmpmeta>";
    MetadataBlocks blocks;
    blocks.exif = c.exif;
    blocks.xmp = Bytes(packet.begin(), packet.end());
    blocks.turnedByDecoder = c.turnedByDecoder;
    blocks.decoderOrientation = c.decoderOrientation;
    // TakeBlocks still succeeds when the EXIF block is left out, because the XMP is carried.
    ASSERT_TRUE(reader.TakeBlocks(blocks));
    ASSERT_EQ(reader.exifSection() != nullptr, c.exifCarried);
    int turned = 0;
    // Records the orientation it was asked to apply and returns the thumbnail unchanged. `turned`
    // stays 0 when it is never called.
    const ThumbnailTurn turn = [&](std::span<const std::uint8_t> thumbnail, int orientation, std::size_t) {
      turned = orientation;
      return Result<std::vector<std::uint8_t>>(std::vector<std::uint8_t>(thumbnail.begin(), thumbnail.end()));
    };
    const Bytes encoder{0xFF, 0xD8, 0xFF, 0xDB, 0, 2, 0xFF, 0xD9};
    const Bytes out = reader.WriteJpegWithMetadata(encoder, 30, 20, true, turn);
    EXPECT_EQ(turned, c.turn);
    MetadataReader written;
    SpanInput input(out);
    // Re-reads the output to see which segments were written.
    ASSERT_TRUE(written.WalkJpegSegments(input));
    // Whatever was turned, the output is shown as it stands.
    if (c.exifCarried) {
      EXPECT_EQ(written.exifInfo()->orientation(), 1);
    }
    // The XMP is the first APP1 section that is not EXIF.
    const std::string xmp(written.otherApp1Sections().at(0)->bytes.begin(), written.otherApp1Sections().at(0)->bytes.end());
    // The XMP orientation becomes 1 when the thumbnail was turned or the decoder turned the
    // picture. Otherwise it keeps 6, as for the block that is no TIFF structure.
    EXPECT_NE(xmp.find(c.turn || c.turnedByDecoder ? ">1<" : ">6<"), std::string::npos) << xmp;
  }
}

}  // namespace
}  // namespace lumivo
