/*
 * Checks TurnThumbnail, which turns or drops the JPEG thumbnail held in a stored EXIF section so
 * that it matches a picture turned upright from a given orientation. Each test builds the section
 * from an ExifLayout through ExifSegment and Stored, and parses it with ExifInfo. It then passes
 * the bytes, that parsed info, the orientation and a turn callback, which is either
 * TurnJpegUpright or a stub lambda. Results are read back three ways: from the two-byte length at
 * the section's front, from a fresh ExifInfo over the edited bytes, and by comparing bytes with a
 * copy of the original.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "imaging/jpeg_output.h"
#include "imaging/thumbnail_turning.h"
#include "support/jpeg_fixtures.h"
#include "metadata/exif_thumbnail.h"
#include "readers/jpeg_decoding.h"
#include "support/picture_files.h"

namespace lumivo {
namespace {

using namespace test;

constexpr std::uint16_t kOrientation = 0x112, kCompression = 0x103;

// The upright thumbnail, 3 x 2 blocks of 8 pixels; each orientation's
// stored picture as cameras write it.
const std::map<char, Bgr> kBlockColours{{'a', {0, 0, 255}},   {'b', {0, 255, 0}},   {'c', {255, 0, 0}},
                                        {'d', {0, 255, 255}}, {'e', {255, 0, 255}}, {'f', {255, 255, 0}}};
// Indexed by orientation minus one, with rows from top to bottom and one letter per 8-pixel block.
// For orientation 6 the stored picture is two blocks wide and three high ("cf", "be", "ad"), and
// the test below expects TurnJpegUpright to bring back "abc" over "def".
const std::vector<std::string> kStored[] = {
    {"abc", "def"}, {"cba", "fed"}, {"fed", "cba"}, {"def", "abc"},
    {"ad", "be", "cf"}, {"cf", "be", "ad"}, {"fc", "eb", "da"}, {"da", "eb", "fc"},
};

// Orientation must lie in 1 to 8, since it indexes kStored directly; orientation 5 gives rows
// "ad", "be", "cf", a 16 x 24 picture.
Bytes StoredThumbnail(int orientation) {
  const std::vector<std::string>& rows = kStored[orientation - 1];
  Bitmap picture = MakeBitmap(8 * static_cast<int>(rows[0].size()), 8 * static_cast<int>(rows.size()), [&](int x, int y) {
    // Each pixel takes the colour of the letter in block row y / 8, column x / 8: for orientation
    // 1, pixel (20, 10) falls in row 1, column 2, which is 'f'.
    return kBlockColours.at(rows[static_cast<std::size_t>(y / 8)][static_cast<std::size_t>(x / 8)]);
  });
  JpegImage jpeg;
  EXPECT_TRUE(CompressOutput(picture, jpeg, 95).ok());
  return jpeg.stream();
}

ExifLayout WithThumbnail(int orientation, Bytes thumbnail, bool big = false) {
  return {.bigEndian = big,
          .ifd0 = {ShortEntry(kOrientation, static_cast<std::uint16_t>(orientation), big)},
          .thumbnail = std::move(thumbnail)};
}

// The length is big-endian and counts its own two bytes, which is why the tests compare it with
// the whole section's size; bytes 0x01 0x2C read as 300.
std::size_t LengthField(const Bytes& section) { return std::size_t{section[0]} << 8 | section[1]; }

// Parses the section afresh, so it finds the thumbnail where the last edit put it. Start and size
// index the stored section including its length bytes, and a missing thumbnail or offset field
// gives an empty span.
std::span<const std::uint8_t> ThumbnailOf(const Bytes& section) {
  const ExifInfo info(section);
  if (!info.thumbnail() || !info.thumbnail()->offsetField) return {};
  return std::span(section).subspan(info.thumbnail()->start, info.thumbnail()->size);
}

TEST(TurnThumbnail, TurnsItLikeThePicture) {
  for (int orientation = 2; orientation <= 8; ++orientation) {
    SCOPED_TRACE(orientation);
    const bool big = orientation % 2 == 1;
    Bytes section = Stored(ExifSegment(WithThumbnail(orientation, StoredThumbnail(orientation), big)));
    const ExifInfo info(section);
    ASSERT_TRUE(info.thumbnail() && info.thumbnail()->offsetField);
    ASSERT_EQ(TurnThumbnail(section, info, orientation, TurnJpegUpright), ThumbnailChange::Turned);

    EXPECT_EQ(LengthField(section), section.size());
    const std::span<const std::uint8_t> turned = ThumbnailOf(section);
    ASSERT_FALSE(turned.empty());
    EXPECT_EQ(turned.data() + turned.size(), section.data() + section.size()) << "it still ends the block";
    // Byte 3 is the second byte of the marker right after SOI; 0xE0 there would mean an APP0
    // header was left inside the embedded JPEG.
    EXPECT_NE(turned[3], 0xE0) << "no JFIF header inside EXIF";
    Bitmap picture;
    ASSERT_TRUE(DecodeJpeg(turned, picture).ok());
    // Always 24 x 16, three blocks by two: for orientations 5 to 8 the stored thumbnail is 16 x
    // 24, so the turn has to swap the sides.
    ASSERT_EQ(picture.width(), 24);
    ASSERT_EQ(picture.height(), 16);
    const std::string upright = "abcdef";
    for (std::size_t i = 0; i < upright.size(); ++i) {
      // Samples each block's centre: i = 4 gives x = 4 + 8 * 1 = 12 and y = 4 + 8 * 1 = 12, the
      // 'e' block. A tolerance of 60 per channel absorbs JPEG loss.
      const Bgr pixel = PixelAt(picture, 4 + 8 * static_cast<int>(i % 3), 4 + 8 * static_cast<int>(i / 3));
      const Bgr expected = kBlockColours.at(upright[i]);
      for (int c = 0; c < 3; ++c) EXPECT_NEAR(pixel[static_cast<std::size_t>(c)], expected[static_cast<std::size_t>(c)], 60) << upright[i];
    }
  }
}

// A stub turn returns c.turned bytes of 0xAB, so only placement is tested. The new thumbnail keeps
// its old offset when it ends the block or fits its old place; otherwise it goes to the end of the
// section at an even offset.
TEST(TurnThumbnail, NothingElseMoves) {
  const Bytes old(100, 0x11);
  struct Case {
    const char* name;
    Bytes after;  // data behind the thumbnail
    std::size_t turned;
    bool moves;
  } cases[] = {
      {"at the end, growing", {}, 300, false},
      {"at the end, shrinking", {}, 40, false},
      {"in the middle, fitting its place", {'m', 'o', 'r', 'e'}, 60, false},
      {"in the middle, too long for its place: to the even end", {'m', 'o', 'r', 'e', '!'}, 120, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExifLayout layout = WithThumbnail(6, old);
    layout.afterThumbnail = c.after;
    const Bytes original = Stored(ExifSegment(layout));
    Bytes section = original;
    const ExifInfo info(section);
    const Bytes fresh(c.turned, 0xAB);
    const auto turn = [&](std::span<const std::uint8_t> thumbnail, int orientation, std::size_t room) -> Result<Bytes> {
      EXPECT_TRUE(std::equal(thumbnail.begin(), thumbnail.end(), old.begin(), old.end()));
      EXPECT_EQ(orientation, 6);
      // Every case expects the room to be at least the new size; at the end of the block that
      // means 300 bytes where the old thumbnail had 100.
      EXPECT_GE(room, c.turned);
      return fresh;
    };
    ASSERT_EQ(TurnThumbnail(section, info, 6, turn), ThumbnailChange::Turned);

    EXPECT_EQ(LengthField(section), section.size());
    const std::span<const std::uint8_t> placed = ThumbnailOf(section);
    EXPECT_TRUE(std::equal(placed.begin(), placed.end(), fresh.begin(), fresh.end()));
    const std::size_t oldStart = ThumbnailPos(layout), newStart = static_cast<std::size_t>(placed.data() - section.data());
    // A moved thumbnail starts at the old section end rounded up to even, so an original of 251
    // bytes puts it at 252.
    EXPECT_EQ(newStart, c.moves ? original.size() + original.size() % 2 : oldStart);
    EXPECT_EQ(newStart % 2, 0u) << "offsets stay even";
    // Every byte but the length field, the thumbnail's offset and length
    // and its old place is where it was.
    const std::size_t offsetPos = info.thumbnail()->offsetField->position, lengthPos = info.thumbnail()->lengthField->position;
    // Starts at 2 to skip the length field. The offset and length values are taken as 4 bytes
    // each, and the old thumbnail's place is skipped because it is rewritten or cleared.
    for (std::size_t i = 2; i < original.size(); ++i) {
      if ((i >= offsetPos && i < offsetPos + 4) || (i >= lengthPos && i < lengthPos + 4) ||
          (i >= oldStart && i < oldStart + old.size()))
        continue;
      ASSERT_EQ(section[i], original[i]) << i;
    }
    if (!c.after.empty()) {
      // Kept in place, the 60 new bytes must be followed by zeros up to the old 100; when the
      // thumbnail moved, all 100 old bytes must be zero.
      for (std::size_t i = oldStart + (c.moves ? 0 : c.turned); i < oldStart + old.size(); ++i)
        ASSERT_EQ(section[i], 0) << "the old thumbnail is cleared, " << i;
    }
  }
}

// Every case must report Dropped and keep the length field true. IFD0 must keep its orientation
// but no longer link to IFD1, and where the thumbnail ended the block its bytes are cut off.
TEST(TurnThumbnail, DropsWhatCannotBeTurned) {
  const Bytes broken{0xFF, 0xD8, 0xFF, 0xD9};
  // Always one byte more than the room offered, so the turned thumbnail can never be placed.
  const ThumbnailTurn tooLong = [](std::span<const std::uint8_t>, int, std::size_t room) -> Result<Bytes> {
    return Bytes(room + 1, 0xAB);
  };
  struct Case {
    const char* name;
    ExifLayout layout;
    ThumbnailTurn turn;
    bool cut;  // the thumbnail's bytes end the block and are cut off
  } cases[] = {
      {"no picture in the thumbnail", WithThumbnail(6, broken), TurnJpegUpright, true},
      {"not a JPEG at all", WithThumbnail(8, Bytes(64, 0x42), true), TurnJpegUpright, true},
      {"nothing to turn it with", WithThumbnail(6, StoredThumbnail(6)), {}, true},
      {"no room for the turned one", WithThumbnail(6, StoredThumbnail(6)), tooLong, true},
      {"an uncompressed thumbnail",
       {.ifd0 = {ShortEntry(kOrientation, 6, false)}, .ifd1 = {ShortEntry(kCompression, 1, false)}},
       TurnJpegUpright, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes original = Stored(ExifSegment(c.layout));
    Bytes section = original;
    const ExifInfo info(section);
    ASSERT_TRUE(info.thumbnail());
    const int orientation = info.orientation();
    ASSERT_EQ(TurnThumbnail(section, info, orientation, c.turn), ThumbnailChange::Dropped);
    EXPECT_EQ(LengthField(section), section.size());
    // A cut section ends where the thumbnail began; the uncompressed case has no thumbnail bytes
    // in its layout, so its size stays.
    EXPECT_EQ(section.size(), c.cut ? ThumbnailPos(c.layout) : original.size());
    const ExifInfo after(section);
    EXPECT_FALSE(after.thumbnail()) << "IFD0 links to no IFD1";
    EXPECT_EQ(after.orientation(), orientation);
  }
}

TEST(TurnThumbnail, LeavesAnUprightPhotoAlone) {
  // 0 and 9 lie outside 1 to 8, and 1 is already upright; each must give None and change no byte.
  for (const int orientation : {0, 1, 9}) {
    Bytes section = Stored(ExifSegment(WithThumbnail(1, StoredThumbnail(1))));
    const Bytes original = section;
    EXPECT_EQ(TurnThumbnail(section, ExifInfo(section), orientation, TurnJpegUpright), ThumbnailChange::None);
    EXPECT_EQ(section, original);
  }
}

}  // namespace
}  // namespace lumivo
