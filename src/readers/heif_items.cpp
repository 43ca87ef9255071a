/*
 * Counts the item info entries and the longest reference list in the top-level meta box, reading
 * only header fields. An exception while reading ends the count, and whatever was already set is
 * returned.
 */
#include "readers/heif_items.h"

#include <algorithm>

#include "core/byte_reader.h"
#include "readers/heif_boxes.h"

namespace lumivo {

namespace {

// Skips the three flag bytes; version 0 stores the entry count in 16 bits, every later version in
// 32.
std::uint64_t ItemInfoEntries(std::span<const std::uint8_t> content) {
  ByteReader reader(content);
  const std::uint8_t version = reader.U8();
  reader.Skip(3);
  return version == 0 ? reader.U16BE() : reader.U32BE();
}

std::uint64_t LongestReferenceList(const Box& iref) {
  ByteReader header(iref.content);
  const std::uint8_t version = header.U8();
  std::uint64_t longest = 0;
  for (const Box& reference : Children(iref, true)) {
    ByteReader list(reference.content);
    // The iref version decides the width of item IDs: 2 bytes for version 0, 4 otherwise; the
    // 16-bit reference count follows.
    list.Skip(version == 0 ? 2 : 4);  // from_item_ID
    longest = std::max<std::uint64_t>(longest, list.U16BE());
  }
  return longest;
}

}  // namespace

HeifItemCounts CountHeifItems(std::span<const std::uint8_t> bytes) {
  HeifItemCounts counts;
  try {
    const std::optional<Box> meta = Find(Boxes(bytes), "meta");
    if (!meta) return counts;
    const std::vector<Box> children = Children(*meta, true);
    if (const std::optional<Box> iinf = Find(children, "iinf")) counts.items = ItemInfoEntries(iinf->content);
    if (const std::optional<Box> iref = Find(children, "iref")) counts.references = LongestReferenceList(*iref);
  } catch (const std::exception&) {
    // a box cut short: what was counted stands
  }
  return counts;
}

}  // namespace lumivo
