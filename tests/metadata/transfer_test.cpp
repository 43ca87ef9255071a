/*
 * Checks TransferExif, which takes a freshly compressed JPEG stream and the SourceMetadata read
 * from the source's bytes. It writes the stream again with the source's metadata segments between
 * SOI and the compressed body, in place of the encoder's APP0. The Transfer helper calls
 * ReadSourceMetadata and then TransferExif, as a run does, and each expected output is built from
 * SOI, the expected segments and Body of the stream. Cases cover which segments are carried and in
 * what order, EXIF sizes patched to the output, which file names are read, unchanged pixels, and
 * turned photos left with orientation 1.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "core/bitmap.h"
#include "imaging/jpeg_output.h"
#include "imaging/picture_loading.h"
#include "imaging/thumbnail_turning.h"
#include "readers/jpeg_decoding.h"
#include "support/jpeg_fixtures.h"
#include "metadata/exif_transfer.h"
#include "metadata/metadata_reader.h"
#include "metadata/source_metadata.h"
#include "support/picture_files.h"

namespace lumivo {
namespace {

using namespace test;

constexpr std::uint16_t kOrientation = 0x112, kExifImageWidth = 0xA002, kExifImageLength = 0xA003;

// A real compressed output: SOI, the encoder's own APP0, DQT ...
Bytes Compressed(int width, int height) {
  Bitmap picture = MakeBitmap(width, height, [](int x, int y) { return Bgr{x * 9, y * 5, 128}; });
  JpegImage jpeg;
  EXPECT_TRUE(CompressOutput(picture, jpeg, 75).ok());
  return jpeg.stream();
}

// The compressed output after its SOI and its APP0.
Bytes Body(const Bytes& stream) {
  // Expects the encoder's own APP0 right after SOI.
  EXPECT_EQ(stream[2], 0xFF);
  EXPECT_EQ(stream[3], 0xE0);
  // The APP0 length counts its own two bytes but not the marker: with a length of 16 the segment
  // takes 18 bytes, and the body starts at 2 + 18 = 20.
  const std::size_t app0 = 2 + (stream[4] << 8 | stream[5]);
  return Bytes(stream.begin() + 2 + static_cast<std::ptrdiff_t>(app0), stream.end());
}

Bytes Concat(Bytes head, const Bytes& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

// The header the output gets when the source has no APP0 or its metadata is not read.
const Segment kDefaultJfif{0xE0, {'J', 'F', 'I', 'F', 0, 1, 2, 1, 1, 0x2C, 1, 0x2C, 0, 0}};

// Width and height as LONG entries in the EXIF directory.
ExifLayout Sizes(std::uint32_t width, std::uint32_t height, bool big = false) {
  return {.bigEndian = big, .exif = {LongEntry(kExifImageWidth, width, big), LongEntry(kExifImageLength, height, big)}};
}

std::vector<Segment> Picture() { return {Quantisation(), Frame(), Huffman(), Scan()}; }

std::vector<Segment> Join(std::vector<Segment> head) {
  for (const Segment& s : Picture()) head.push_back(s);
  return head;
}

// The transfer as a run makes it: with the metadata read from the bytes the
// source named `name` held when its pixels were read.
std::optional<Bytes> Transfer(const Bytes& stream, int width, int height, const std::string& name,
                              const Bytes& source, const ThumbnailTurn& turn = {}) {
  return TransferExif(stream, width, height, ReadSourceMetadata(source, name), turn);
}

TEST(TransferExif, OutputLayout) {
  const int width = 800, height = 600;
  const Bytes stream = Compressed(16, 16);
  // The source stores 4000 x 3000, but the output is 800 x 600, so TransferExif must patch the
  // block into what patched holds.
  const Segment exif = ExifSegment(Sizes(4000, 3000));
  const Segment patched = ExifSegment(Sizes(800, 600));
  ExifLayout sideways{.bigEndian = true,
                      .ifd0 = {ShortEntry(kOrientation, 6, true)},
                      .exif = {ShortEntry(kExifImageWidth, 4000, true), ShortEntry(kExifImageLength, 3000, true)}};
  const Segment turned = ExifSegment(sideways);
  // The same layout reworked as the expected result: orientation 1 and the output's sizes, still
  // SHORT and big-endian.
  sideways.ifd0 = {ShortEntry(kOrientation, 1, true)};
  sideways.exif = {ShortEntry(kExifImageWidth, 800, true), ShortEntry(kExifImageLength, 600, true)};
  const Segment upright = ExifSegment(sideways);
  // The chunks are large enough that the profile needs three segments, and the output must carry
  // them as three.
  const Segment icc1 = IccChunk(1, 3, 65000), icc2 = IccChunk(2, 3, 65000), icc3 = IccChunk(3, 3, 900);

  struct Case {
    const char* name;
    std::string sourceName;
    std::vector<Segment> source;
    std::vector<Segment> expected;  // between SOI and the compressed body
  } cases[] = {
      {"EXIF replaces every APP0 and is patched", "a.jpg", Join({Jfif(72), exif}), {patched}},
      {"no metadata: the source's APP0 unchanged", "a.jpg", Join({Jfif(72)}), {Jfif(72)}},
      {"no APP0, no metadata: the default JFIF header", "a.jpg", Join({}), {kDefaultJfif}},
      {"EXIF, IPTC and comment in this order", "a.jpeg",
       Join({Comment("c"), Iptc("i"), exif}), {patched, Iptc("i"), Comment("c")}},
      {"the stored size leaves the APP1 as it was", "a.jpe", Join({ExifSegment(Sizes(800, 600))}),
       {ExifSegment(Sizes(800, 600))}},
      {"a .jfif source is not read", "a.jfif", Join({Jfif(72), exif}), {kDefaultJfif}},
      {"names in capitals are read", "A.JPG", Join({exif}), {patched}},
      {"EXIF followed by XMP keeps both", "a.jpg", Join({exif, Xmp("<x:xmpmeta/>")}), {patched, Xmp("<x:xmpmeta/>")}},
      {"XMP alone follows the APP0", "a.jpg", Join({Jfif(96), Xmp("<x/>")}), {Jfif(96), Xmp("<x/>")}},
      {"an ICC profile in three chunks arrives in three", "a.jpg",
       Join({Jfif(72), icc1, icc2, icc3}), {Jfif(72), icc1, icc2, icc3}},
      {"a sideways photo: orientation 1, the upright sizes", "a.jpg", Join({turned}), {upright}},
  };
  // The name rules these cases pin: .jpg, .jpeg and .jpe are read in either letter case, .jfif is
  // not, and an unread source gets the default JFIF header.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto output = Transfer(stream, width, height, c.sourceName, JpegHead(c.source));
    ASSERT_TRUE(output);
    EXPECT_EQ(*output, Concat(JpegHead(c.expected), Body(stream)));
  }
}

TEST(TransferExif, OnlyJpegContent) {
  const Bytes stream = Compressed(8, 8);
  // A TIFF header, a lone byte and nothing at all under JPEG names give no output. Below, a .tif
  // name over JPEG bytes gives output carrying only the default header.
  EXPECT_FALSE(Transfer(stream, 8, 8, "a.jpg", Bytes{'I', 'I', 42, 0, 8, 0, 0, 0}));
  EXPECT_FALSE(Transfer(stream, 8, 8, "b.jpg", Bytes{0xFF}));
  EXPECT_FALSE(Transfer(stream, 8, 8, "c.jpg", Bytes{}));
  // A .tif name over JPEG content: written, but nothing carried.
  const auto output = Transfer(stream, 8, 8, "c.tif", JpegHead(Join({Jfif(72), ExifSegment(Sizes(1, 2))})));
  ASSERT_TRUE(output);
  EXPECT_EQ(*output, Concat(JpegHead({kDefaultJfif}), Body(stream)));
}

// The turn the loader gives the pixels and the block the output carries come
// from one walk over the bytes the pixels were read from.
TEST(ReadSourceMetadata, OneWalkGivesTheTurnAndWhatIsCarried) {
  // The orientation comes from the EXIF block whatever the name, but the block is carried only
  // under a JPEG name. An EXIF block as the sixth section is not read at all, so the orientation
  // is 0.
  ExifLayout sideways = Sizes(20, 30);
  sideways.ifd0 = {ShortEntry(kOrientation, 6, false)};
  struct Case {
    const char* name;
    std::string sourceName;
    std::vector<Segment> source;
    int orientation;
    bool carried;
  } cases[] = {
      {"a sideways photo", "a.jpg", {ExifSegment(sideways)}, 6, true},
      {"turned under another name, nothing carried", "a.tif", {ExifSegment(sideways)}, 6, false},
      {"an EXIF block beyond the fifth section", "a.jpg",
       {Jfif(72), Comment("1"), Comment("2"), Comment("3"), Comment("4"), ExifSegment(sideways)}, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SourceMetadata metadata = ReadSourceMetadata(JpegHead(Join(c.source)), c.sourceName);
    // The reader is present in every case, even under a .tif name.
    ASSERT_TRUE(metadata.jpeg);
    EXPECT_EQ(metadata.orientation, c.orientation);
    EXPECT_EQ(metadata.jpeg->exifSection() != nullptr, c.carried);
  }
}

// Carrying every kind of metadata must not change the decoded pixels, compared row by row with the
// plain stream, and the output must still decode at 24 x 16.
TEST(TransferExif, OutputDecodes) {
  const Bytes stream = Compressed(24, 16);
  const auto output = Transfer(stream, 24, 16, "a.jpg", JpegHead(Join({ExifSegment(Sizes(48, 32)), Xmp("<x/>"),
                                                                      IccChunk(1, 1, 100), Iptc("i"), Comment("c")})));
  ASSERT_TRUE(output);
  Bitmap plain, carried;
  ASSERT_TRUE(LoadPictureBytes(stream, "plain.jpg", plain).ok());
  ASSERT_TRUE(LoadPictureBytes(*output, "carried.jpg", carried).ok());
  ASSERT_EQ(carried.width(), 24);
  ASSERT_EQ(carried.height(), 16);
  for (int y = 0; y < 16; ++y)
    EXPECT_EQ(std::memcmp(plain.Row(y), carried.Row(y), plain.rowBytes()), 0);
}

// The source is stored sideways (orientation 6, 20 x 30) and the output is 30 x 20. The XMP packet
// must therefore read width 30, and the EXIF thumbnail, stored 8 x 12, must be turned to 12 x 8 or
// dropped.
TEST(TransferExif, ATurnedPhotoLeavesNothingSideways) {
  const Bytes stream = Compressed(30, 20);
  const std::string xmp = "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF><rdf:Description "
                          "xmlns:tiff='http://ns.adobe.com/tiff/1.0/' xmlns:exif='http://ns.adobe.com/exif/1.0/'>"
                          "<tiff:Orientation>6</tiff:Orientation><exif:PixelXDimension>20</exif:PixelXDimension>"
                          "</rdf:Description></rdf:RDF></x:xmpmeta>";
  // Sets the packet's orientation element from 6 to 1.
  const auto upright = [](const std::string& packet) {
    std::string edited = packet;
    edited.replace(edited.find(">6<"), 3, ">1<");
    return edited;
  };
  // Sets the width element from 20 to 30, the output's width; with XMP alone the orientation keeps
  // its 6.
  const auto sized = [](std::string packet) { return packet.replace(packet.find(">20<"), 4, ">30<"); };
  ExifLayout sideways = Sizes(20, 30);
  sideways.ifd0 = {ShortEntry(kOrientation, 6, false)};
  sideways.thumbnail = Compressed(8, 12);
  struct Case {
    const char* name;
    std::vector<Segment> source;
    ThumbnailTurn turn;
    bool thumbnail;       // one is left, turned
    std::string packet;   // the XMP written
  } cases[] = {
      {"turned with the picture", {ExifSegment(sideways), Xmp(xmp)}, TurnJpegUpright, true, sized(upright(xmp))},
      {"dropped without a turn", {ExifSegment(sideways), Xmp(xmp)}, {}, false, sized(upright(xmp))},
      {"XMP alone: the picture was not turned", {Xmp(xmp)}, TurnJpegUpright, false, sized(xmp)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto output = Transfer(stream, 30, 20, "a.jpg", JpegHead(Join(c.source)), c.turn);
    ASSERT_TRUE(output);
    MetadataReader written;
    SpanInput input(*output);
    ASSERT_TRUE(written.WalkJpegSegments(input));
    // Exactly one other APP1, the XMP packet, since the EXIF block is held apart.
    ASSERT_EQ(written.otherApp1Sections().size(), 1u);
    EXPECT_EQ(written.otherApp1Sections()[0]->bytes, Stored(Xmp(c.packet)));
    const ExifInfo* exif = written.exifInfo();
    // The XMP-only case has no EXIF block to check.
    if (!exif) continue;
    EXPECT_EQ(exif->orientation(), 1);
    ASSERT_EQ(exif->thumbnail().has_value(), c.thumbnail);
    if (!c.thumbnail) continue;
    const JpegSection& block = *written.exifSection();
    Bitmap thumbnail;
    // The thumbnail's start and size index the stored section, length bytes included.
    ASSERT_TRUE(DecodeJpeg(std::span(block.bytes).subspan(exif->thumbnail()->start, exif->thumbnail()->size), thumbnail).ok());
    EXPECT_EQ(thumbnail.width(), 12);
    EXPECT_EQ(thumbnail.height(), 8);
  }
}

}  // namespace
}  // namespace lumivo
