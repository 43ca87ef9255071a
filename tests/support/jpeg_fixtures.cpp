/*
 * Builds JPEG segments and EXIF blocks byte by byte for the metadata tests. Each Segment holds a
 * marker and a payload without length bytes; JpegHead and Stored add the big-endian length, which
 * counts its own two bytes. ExifSegment first calls Place to compute every directory's offset from
 * the entry counts alone. PutDirectory then writes the directories in that same order, so the
 * pointers it stores match where each part really lands. The *Pos helpers repeat the same
 * arithmetic to find bytes within the stored section.
 */
#include "support/jpeg_fixtures.h"

#include <algorithm>

namespace lumivo::test {

namespace {

// Writes v's two bytes, the high byte first when `big` and the low byte first otherwise; each cast
// keeps only the low eight bits.
void Put16(Bytes& out, std::uint16_t v, bool big) {
  out.push_back(static_cast<std::uint8_t>(big ? v >> 8 : v));
  out.push_back(static_cast<std::uint8_t>(big ? v : v >> 8));
}

void Put32(Bytes& out, std::uint32_t v, bool big) {
  // When `big`, byte i comes from shifts 24, 16, 8 and 0 in turn; otherwise the shifts run 0 to
  // 24, so the lowest byte comes first.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * (big ? 3 - i : i))));
}

Bytes Text(std::string_view text) { return Bytes(text.begin(), text.end()); }

// Appends a directory linking to `next`; long values go to `data`, whose
// offset is known.
void PutDirectory(Bytes& out, const std::vector<Entry>& entries, bool big, Bytes& data, std::uint32_t dataOffset,
                  std::uint32_t next = 0) {
  Put16(out, static_cast<std::uint16_t>(entries.size()), big);
  for (const Entry& e : entries) {
    Put16(out, e.tag, big);
    Put16(out, e.type, big);
    Put32(out, e.count, big);
    // A value of up to four bytes sits in the entry's field, left-aligned and zero-padded, so one
    // built by Short() needs no further change.
    if (e.value.size() <= 4) {
      Bytes field = e.value;
      field.resize(4);
      out.insert(out.end(), field.begin(), field.end());
    } else {
      // The entry stores an offset from the TIFF header: the data area's start plus whatever
      // earlier entries, in this directory or one written before it, have already added to `data`.
      Put32(out, dataOffset + static_cast<std::uint32_t>(data.size()), big);
      data.insert(data.end(), e.value.begin(), e.value.end());
    }
  }
  Put32(out, next, big);
}

// The count, twelve bytes per entry and the next-directory link: three entries take 2 + 36 + 4 =
// 42 bytes.
std::uint32_t DirectoryBytes(std::size_t entries) { return static_cast<std::uint32_t>(2 + 12 * entries + 4); }

}  // namespace

Bytes Stored(const Segment& segment) {
  Bytes out;
  // The length includes itself, so a 14-byte payload is stored as 00 10 followed by those 14
  // bytes.
  Put16(out, static_cast<std::uint16_t>(segment.payload.size() + 2), true);
  out.insert(out.end(), segment.payload.begin(), segment.payload.end());
  return out;
}

Bytes JpegHead(const std::vector<Segment>& segments) {
  Bytes out{0xFF, 0xD8};
  for (const Segment& s : segments) {
    out.push_back(0xFF);
    out.push_back(s.marker);
    const Bytes stored = Stored(s);
    out.insert(out.end(), stored.begin(), stored.end());
  }
  return out;
}

Segment Jfif(int dotsPerInch) {
  // The JFIF identifier with its version and units bytes, then the two densities and a zero
  // thumbnail width and height.
  Bytes p = Text(std::string_view("JFIF\0\x01\x01\x01", 8));
  Put16(p, static_cast<std::uint16_t>(dotsPerInch), true);
  Put16(p, static_cast<std::uint16_t>(dotsPerInch), true);
  p.push_back(0);
  p.push_back(0);
  return {0xE0, p};
}

Segment Quantisation() {
  // Byte 0 holds precision and table id 0, followed by 64 table entries that are all 1.
  Bytes p(65, 1);
  p[0] = 0;
  return {0xDB, p};
}

// An 8-bit, 16 by 16 frame with one component, id 1, sampling 0x11 and quantisation table 0.
Segment Frame() { return {0xC0, {8, 0, 16, 0, 16, 1, 1, 0x11, 0}}; }
Segment Huffman() {
  Bytes p(17, 0);
  // After the class and id byte come sixteen counts per code length; one code of length one is
  // declared, and its single symbol 0 is pushed next.
  p[1] = 1;
  p.push_back(0);
  return {0xC4, p};
}
// One component, id 1, with tables 0 and a spectral range of 0 to 63.
Segment Scan() { return {0xDA, {1, 1, 0, 0, 63, 0}}; }
Segment Comment(std::string_view text) { return {0xFE, Text(text)}; }
Segment Iptc(std::string_view text) {
  Bytes p = Text(std::string_view("Photoshop 3.0\0", 14));
  const Bytes t = Text(text);
  p.insert(p.end(), t.begin(), t.end());
  return {0xED, p};
}
Segment Xmp(std::string_view packet) {
  Bytes p = Text(std::string_view("http://ns.adobe.com/xap/1.0/\0", 29));
  const Bytes t = Text(packet);
  p.insert(p.end(), t.begin(), t.end());
  return {0xE1, p};
}

Segment IccChunk(int number, int total, std::size_t size) {
  Bytes p = Text(std::string_view("ICC_PROFILE\0", 12));
  p.push_back(static_cast<std::uint8_t>(number));
  p.push_back(static_cast<std::uint8_t>(total));
  // Filler bytes derived from the chunk number; i * 7 wraps modulo 256 in the cast.
  for (std::size_t i = 0; i < size; ++i) p.push_back(static_cast<std::uint8_t>(i * 7 + number));
  // The profile's header says RGB, as a profile an RGB output may carry.
  constexpr std::size_t kColourSpace = 12 + 2 + 16;
  // Offset 30 is the 12-byte identifier and the two numbering bytes, followed by offset 16 into
  // the profile itself; only chunk 1 is patched, and only when it carries at least 20 profile
  // bytes.
  if (number == 1 && p.size() >= kColourSpace + 4) std::copy_n("RGB ", 4, p.begin() + kColourSpace);
  return {0xE2, p};
}

Bytes Short(std::uint16_t value, bool bigEndian) {
  Bytes out;
  Put16(out, value, bigEndian);
  // Padded to four bytes so it fills an entry's value field; for little-endian the value comes
  // first and the zeros after it.
  out.resize(4);
  return out;
}

Bytes Long(std::uint32_t value, bool bigEndian) {
  Bytes out;
  Put32(out, value, bigEndian);
  return out;
}

Entry ShortEntry(std::uint16_t tag, std::uint16_t value, bool bigEndian) { return {tag, 3, 1, Short(value, bigEndian)}; }
Entry LongEntry(std::uint16_t tag, std::uint32_t value, bool bigEndian) { return {tag, 4, 1, Long(value, bigEndian)}; }

namespace {

// Offsets (from the TIFF header) of the directories and the data area.
struct Offsets {
  std::uint32_t exif = 0, gps = 0, ifd1 = 0, data = 0, thumbnail = 0;
  std::vector<Entry> ifd1Entries;
};

Offsets Place(const ExifLayout& layout) {
  Offsets at;
  const bool ifd1 = !layout.ifd1.empty() || !layout.thumbnail.empty();
  // IFD0 sits at byte 8 and holds its own entries plus one pointer entry for each non-empty
  // sub-directory; two entries and an Exif list put the Exif directory at 8 + (2 + 36 + 4) = 50.
  at.exif = 8 + DirectoryBytes(layout.ifd0.size() + (layout.exif.empty() ? 0 : 1) + (layout.gps.empty() ? 0 : 1));
  at.gps = layout.exif.empty() ? at.exif : at.exif + DirectoryBytes(layout.exif.size());
  at.ifd1 = layout.gps.empty() ? at.gps : at.gps + DirectoryBytes(layout.gps.size());
  at.ifd1Entries = layout.ifd1;
  // Two placeholder entries reserve room for the thumbnail's offset and length, which are known
  // only once the data area's size has been summed.
  if (!layout.thumbnail.empty()) at.ifd1Entries.resize(at.ifd1Entries.size() + 2);
  at.data = ifd1 ? at.ifd1 + DirectoryBytes(at.ifd1Entries.size()) : at.ifd1;
  std::size_t longData = 0;
  // These are the same lists PutDirectory writes; the added pointer and thumbnail entries are
  // four-byte LONGs that stay inline, so they add nothing to the data area.
  for (const auto* entries : {&layout.ifd0, &layout.exif, &layout.gps, &layout.ifd1})
    for (const Entry& e : *entries)
      if (e.value.size() > 4) longData += e.value.size();
  // The thumbnail follows the long values directly.
  at.thumbnail = at.data + static_cast<std::uint32_t>(longData);
  if (!layout.thumbnail.empty()) {
    const bool big = layout.bigEndian;
    at.ifd1Entries[at.ifd1Entries.size() - 2] = LongEntry(0x201, at.thumbnail, big);
    at.ifd1Entries.back() = LongEntry(0x202, static_cast<std::uint32_t>(layout.thumbnail.size()), big);
  }
  return at;
}

}  // namespace

Segment ExifSegment(const ExifLayout& layout) {
  const bool big = layout.bigEndian;
  const Offsets at = Place(layout);
  // Place has already made the IFD1 entries non-empty whenever there is a thumbnail, so this test
  // covers both cases.
  const bool ifd1 = !at.ifd1Entries.empty();
  std::vector<Entry> ifd0 = layout.ifd0;
  // The Exif pointer goes after IFD0's own entries, with the GPS pointer after it, matching the
  // entry count Place used.
  if (!layout.exif.empty()) ifd0.push_back(LongEntry(0x8769, at.exif, big));
  if (!layout.gps.empty()) ifd0.push_back(LongEntry(0x8825, at.gps, big));

  Bytes tiff = Text(big ? "MM" : "II");
  Put16(tiff, 42, big);
  // The header may state another offset, but IFD0 is always written at byte 8, where Place put it.
  Put32(tiff, layout.ifd0Offset, big);
  Bytes data;
  // The directories must go out in the order exif, gps, ifd1 so that Place's offsets and the
  // shared data area agree.
  PutDirectory(tiff, ifd0, big, data, at.data, ifd1 ? at.ifd1 : 0);
  if (!layout.exif.empty()) PutDirectory(tiff, layout.exif, big, data, at.data);
  if (!layout.gps.empty()) PutDirectory(tiff, layout.gps, big, data, at.data);
  if (ifd1) PutDirectory(tiff, at.ifd1Entries, big, data, at.data);
  tiff.insert(tiff.end(), data.begin(), data.end());
  tiff.insert(tiff.end(), layout.thumbnail.begin(), layout.thumbnail.end());
  tiff.insert(tiff.end(), layout.afterThumbnail.begin(), layout.afterThumbnail.end());

  Bytes p = Text(std::string_view("Exif\0\0", 6));
  p.insert(p.end(), tiff.begin(), tiff.end());
  return {0xE1, p};
}

// Eight bytes come before the TIFF header in the stored section: the two length bytes and the six
// bytes of "Exif\0\0".
std::size_t ThumbnailPos(const ExifLayout& layout) { return 8 + Place(layout).thumbnail; }

std::size_t ExifEntryPos(const ExifLayout& layout, int index) {
  // Counts IFD0 as holding the Exif pointer plus the GPS pointer if there is one, then skips the
  // Exif directory's two-byte count and `index` twelve-byte entries.
  return 8 + 8 + DirectoryBytes(layout.ifd0.size() + 1 + (layout.gps.empty() ? 0 : 1)) + 2 + 12 * static_cast<std::size_t>(index);
}

}  // namespace lumivo::test
