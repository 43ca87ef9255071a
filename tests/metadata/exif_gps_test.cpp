/*
 * Tests RemoveGpsDirectory on stored EXIF sections. It drops the GPSInfo entry from IFD0 while the
 * other entries keep their order and IFD1 stays linked, and it zeroes the byte ranges ExifInfo
 * reports for the GPS directory. Bytes that another tag's value shares are spared, and a GPS
 * pointer that leads nowhere sensible is still unlinked. Sections come from the fixture builders.
 * Local helpers re-read IFD0 raw, as 12-byte entries plus the link, so it can be compared before
 * and after.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "metadata/byte_order_reader.h"
#include "metadata/exif_gps.h"
#include "support/jpeg_fixtures.h"

namespace lumivo {
namespace {

using namespace test;

constexpr std::uint16_t kMake = 0x10F, kOrientation = 0x112, kExposureTime = 0x829A, kGpsInfo = 0x8825;

Bytes Text(std::string_view text) { return Bytes(text.begin(), text.end()); }

// Writes each number as a 4-byte LONG, so consecutive pairs form RATIONAL values such as {1, 250}
// for 1/250.
Bytes Rationals(std::initializer_list<std::uint32_t> numbers, bool big) {
  Bytes out;
  for (const std::uint32_t n : numbers) {
    const Bytes value = Long(n, big);
    out.insert(out.end(), value.begin(), value.end());
  }
  return out;
}

// IFD0 (a maker stored apart, the orientation, the Exif and GPS links),
// an Exif directory, a GPS directory with values inside its entries and
// apart, and IFD1 after them.
Bytes CameraSection(bool big) {
  // The 14-byte maker and the GPS latitude (3 rationals, 24 bytes) are too big for an entry's
  // field and are stored apart. The version (4 bytes) and the "N\0" reference fit inline. The GPS
  // directory's ranges are therefore its table and the latitude.
  return Stored(ExifSegment({.bigEndian = big,
                             .ifd0 = {{kMake, 2, 14, Text(std::string_view("Lumivo-Kamera\0", 14))},
                                      ShortEntry(kOrientation, 6, big)},
                             .exif = {{kExposureTime, 5, 1, Rationals({1, 250}, big)}},
                             .gps = {{0, 1, 4, {2, 3, 0, 0}},
                                     {1, 2, 2, Text(std::string_view("N\0", 2))},
                                     {2, 5, 3, Rationals({50, 1, 30, 1, 0, 1}, big)}},
                             .ifd1 = {ShortEntry(0x103, 6, big)}}));
}

struct Directory {
  std::vector<std::array<std::uint8_t, 12>> entries;
  std::uint32_t link = 0;
};

// IFD0's table lies at 8 plus the offset read at section byte 12, since the length and identifier
// take 8 bytes and the offset sits 4 bytes into the TIFF header. The link follows the last entry.
Directory Ifd0(const Bytes& section, bool big) {
  const ByteOrderReader order(section, big);
  const std::size_t table = 8 + order.U32At(12);
  Directory directory;
  const std::size_t count = order.U16At(table);
  for (std::size_t i = 0; i < count; ++i) {
    auto& entry = directory.entries.emplace_back();
    std::copy_n(section.begin() + static_cast<std::ptrdiff_t>(table + 2 + 12 * i), 12, entry.begin());
  }
  directory.link = order.U32At(table + 2 + 12 * count);
  return directory;
}

std::uint16_t Tag(const std::array<std::uint8_t, 12>& entry, bool big) {
  return static_cast<std::uint16_t>(big ? entry[0] << 8 | entry[1] : entry[1] << 8 | entry[0]);
}

TEST(RemoveGpsDirectory, UnlinksAndClearsItAndNothingElseMoves) {
  for (const bool big : {false, true}) {
    SCOPED_TRACE(big ? "MM" : "II");
    Bytes section = CameraSection(big);
    const Bytes before = section;
    const ExifInfo info(section);
    ASSERT_TRUE(info.gps());
    const std::vector<ByteRange> gps = info.gps()->ranges;
    ASSERT_EQ(gps.size(), 2u) << "its table and its latitude";
    ASSERT_TRUE(RemoveGpsDirectory(section, info));

    // Removal works in place and never shrinks or moves the section.
    ASSERT_EQ(section.size(), before.size());
    const Directory was = Ifd0(before, big), is = Ifd0(section, big);
    std::vector<std::array<std::uint8_t, 12>> kept = was.entries;
    std::erase_if(kept, [&](const auto& entry) { return Tag(entry, big) == kGpsInfo; });
    EXPECT_EQ(is.entries, kept) << "the other entries unchanged, in order";
    EXPECT_EQ(is.link, was.link) << "IFD1 still linked";

    // Bytes outside IFD0 and the GPS directory stay; the GPS bytes are zero.
    const std::size_t ifd0 = 8 + 8, ifd0End = ifd0 + 2 + 12 * was.entries.size() + 4;
    for (std::size_t i = 0; i < section.size(); ++i) {
      const bool inGps = std::any_of(gps.begin(), gps.end(), [i](const ByteRange& r) { return r.start <= i && i < r.end; });
      if (inGps) {
        EXPECT_EQ(section[i], 0) << i;
      } else if (i < ifd0 || i >= ifd0End) {
        EXPECT_EQ(section[i], before[i]) << i;
      }
    }
    const ExifInfo after(section);
    EXPECT_EQ(after.problem(), ExifProblem::None);
    EXPECT_FALSE(after.gps());
    EXPECT_EQ(after.orientation(), 6);
    ASSERT_TRUE(after.thumbnail());
    // With the GPSInfo entry gone, a second removal finds nothing and returns false.
    EXPECT_FALSE(RemoveGpsDirectory(section, after)) << "nothing left to remove";
  }
}

TEST(RemoveGpsDirectory, KeepsBytesAnotherTagUses) {
  Bytes section = CameraSection(false);
  const ExifInfo found(section);
  ASSERT_TRUE(found.gps());
  // The latitude stored where the maker's name is, as a careless writer might.
  const ByteOrderReader order(section, false);
  // 8 + 8 + 2 + 8 is the value field of IFD0's first entry, the maker: IFD0 at 16, past its 2-byte
  // count, 8 bytes into the entry.
  const std::uint32_t makeOffset = order.U32At(8 + 8 + 2 + 8);
  // The latitude is the third GPS entry, so its value field lies 2 + 24 + 8 bytes into the GPS
  // table.
  const std::size_t latitude = found.gps()->ranges[0].start + 2 + 12 * 2 + 8;
  order.WriteU32(section, latitude, makeOffset);
  const Bytes before = section;
  const ExifInfo info(section);
  ASSERT_TRUE(RemoveGpsDirectory(section, info));
  // The maker's 14 bytes, at section byte 8 + makeOffset, must survive even though the GPS
  // latitude now points at them.
  EXPECT_TRUE(std::equal(section.begin() + 8 + makeOffset, section.begin() + 8 + makeOffset + 14,
                         before.begin() + 8 + makeOffset));
}

TEST(RemoveGpsDirectory, ABrokenGpsDirectoryIsStillUnlinked) {
  // One offset lies far outside the section, and the other points at IFD0 itself. Either way the
  // GPSInfo entry must still be removed.
  for (const std::uint32_t offset : {0xFFFFFFF0u, 8u /* IFD0 itself */}) {
    SCOPED_TRACE(offset);
    Bytes section = Stored(ExifSegment({.ifd0 = {ShortEntry(kOrientation, 3, false), LongEntry(kGpsInfo, offset, false)}}));
    const Bytes before = section;
    const ExifInfo info(section);
    ASSERT_TRUE(info.gps());
    ASSERT_TRUE(RemoveGpsDirectory(section, info));
    const Directory is = Ifd0(section, false);
    // Only the orientation remains, and it still reads as 3.
    ASSERT_EQ(is.entries.size(), 1u);
    EXPECT_EQ(Tag(is.entries[0], false), kOrientation);
    EXPECT_EQ(ExifInfo(section).orientation(), 3);
  }
}

}  // namespace
}  // namespace lumivo
