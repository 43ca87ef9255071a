/*
 * Completes IFD0 of a TIFF structure with the resolution and YCbCrPositioning entries a JPEG
 * needs. AddJpegIfd0Tags reads every 12-byte IFD0 entry and the next-directory link, and adds
 * default entries for the tags that are missing. It then writes a new sorted table at the
 * structure's end and points the header's IFD0 offset at it. The old table stays behind
 * unreferenced. A failure while reading the old table returns early with structure unchanged.
 */
#include "metadata/jpeg_ifd0.h"

#include <algorithm>
#include <array>

#include "core/result.h"
#include "metadata/byte_order_reader.h"
#include "metadata/exif_info.h"

namespace lumivo {

namespace {

constexpr std::uint16_t kXResolution = 0x11A, kYResolution = 0x11B, kResolutionUnit = 0x128,
                        kYCbCrPositioning = 0x213;
// The EXIF standard's values for a picture whose resolution is unknown.
constexpr std::uint32_t kDefaultDotsPerInch = 72;
constexpr std::uint16_t kInches = 2, kCentred = 1;
// Directories beyond this many entries are not rebuilt.
constexpr std::size_t kMostEntries = 1024;

// An IFD entry as stored (tag, type, count and value field) in the structure's byte order; tag is
// held apart for lookup and sorting.
struct Entry {
  std::uint16_t tag = 0;
  std::array<std::uint8_t, 12> bytes{};
};

}  // namespace

void AddJpegIfd0Tags(std::vector<std::uint8_t>& structure) {
  // At least the 8-byte header is needed; the first two bytes, II or MM, select little- or
  // big-endian order.
  if (structure.size() < 8 || (structure[0] != 'I' && structure[0] != 'M') || structure[1] != structure[0]) return;
  const ByteOrderReader order(structure, structure[0] == 'M');
  std::vector<Entry> entries;
  std::uint32_t next = 0;
  try {
    // Bytes 4 to 7 hold IFD0's offset from the structure's start.
    const std::size_t table = order.U32At(4);
    const std::size_t count = order.U16At(table);
    if (count > kMostEntries) return;
    for (std::size_t i = 0; i < count; ++i) {
      Entry entry;
      const std::size_t at = table + 2 + 12 * i;
      // An entry past the structure's end abandons the rebuild.
      if (!order.Holds(at, 12)) return;
      entry.tag = order.U16At(at);
      std::copy_n(structure.begin() + static_cast<std::ptrdiff_t>(at), 12, entry.bytes.begin());
      entries.push_back(entry);
    }
    // next is IFD0's link to the following directory, carried over into the new table.
    next = order.U32At(table + 2 + 12 * count);
  } catch (const Failure&) {
    return;
  }
  const auto has = [&](std::uint16_t tag) {
    return std::any_of(entries.begin(), entries.end(), [tag](const Entry& e) { return e.tag == tag; });
  };

  // Each new entry: tag, type, count 1, and its value or where it lies.
  std::vector<std::uint8_t> out = structure;
  const auto put16 = [&](std::span<std::uint8_t> bytes, std::size_t at, std::uint16_t v) { order.WriteU16(bytes, at, v); };
  const auto put32 = [&](std::span<std::uint8_t> bytes, std::size_t at, std::uint32_t v) { order.WriteU32(bytes, at, v); };
  const auto add = [&](std::uint16_t tag, std::uint16_t type, std::uint32_t value) {
    Entry entry;
    entry.tag = tag;
    put16(entry.bytes, 0, tag);
    put16(entry.bytes, 2, type);
    put32(entry.bytes, 4, 1);
    if (type == tiff_type::kShort)
      put16(entry.bytes, 8, static_cast<std::uint16_t>(value));
    else
      put32(entry.bytes, 8, value);
    entries.push_back(entry);
  };
  // Appends an 8-byte RATIONAL numerator/1 at an even offset and returns that offset for the
  // entry's value field: if out has 299 bytes, a pad byte is added and 72/1 lands at offset 300.
  const auto rational = [&](std::uint32_t numerator) {
    if (out.size() % 2) out.push_back(0);
    const std::size_t at = out.size();
    out.resize(at + 8);
    put32(out, at, numerator);
    put32(out, at + 4, 1);
    return static_cast<std::uint32_t>(at);
  };
  const std::size_t before = entries.size();
  if (!has(kXResolution)) add(kXResolution, tiff_type::kRational, rational(kDefaultDotsPerInch));
  if (!has(kYResolution)) add(kYResolution, tiff_type::kRational, rational(kDefaultDotsPerInch));
  if (!has(kResolutionUnit)) add(kResolutionUnit, tiff_type::kShort, kInches);
  if (!has(kYCbCrPositioning)) add(kYCbCrPositioning, tiff_type::kShort, kCentred);
  // When no tag was missing, structure stays as it was.
  if (entries.size() == before) return;

  // Entries go in ascending tag order; the stable sort keeps repeated tags in their old order.
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.tag < b.tag; });
  if (out.size() % 2) out.push_back(0);
  const std::size_t table = out.size();
  // IFD offsets are 32 bits wide, so a table placed beyond that could not be linked.
  if (table > 0xFFFFFFFFu) return;
  // The table is the 2-byte count, 12 bytes per entry, then the 4-byte link: 4 entries take 2 + 48
  // + 4 = 54 bytes.
  out.resize(table + 2 + 12 * entries.size() + 4);
  put16(out, table, static_cast<std::uint16_t>(entries.size()));
  for (std::size_t i = 0; i < entries.size(); ++i)
    std::copy(entries[i].bytes.begin(), entries[i].bytes.end(), out.begin() + static_cast<std::ptrdiff_t>(table + 2 + 12 * i));
  put32(out, table + 2 + 12 * entries.size(), next);
  // Only now does the header point to the new table; the old one is left where it was.
  put32(out, 4, static_cast<std::uint32_t>(table));
  structure = std::move(out);
}

}  // namespace lumivo
