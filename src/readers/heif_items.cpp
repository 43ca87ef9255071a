#include "readers/heif_items.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "core/byte_reader.h"

namespace lumivo {

namespace {

struct Box {
  char type[4];
  std::span<const std::uint8_t> payload;
};

// The next box of `reader`, its payload bounded by the bytes there are.
std::optional<Box> NextBox(ByteReader& reader) {
  if (!reader.has(8)) return std::nullopt;
  std::uint64_t size = reader.U32BE();
  Box box{};
  reader.Read(box.type, 4);
  std::size_t header = 8;
  if (size == 1) {
    if (!reader.has(8)) return std::nullopt;
    size = std::uint64_t{reader.U32BE()} << 32;
    size |= reader.U32BE();
    header = 16;
  } else if (size == 0) {
    size = header + reader.remaining();
  }
  if (size < header || size - header > reader.remaining()) return std::nullopt;
  box.payload = reader.Bytes(static_cast<std::size_t>(size - header));
  return box;
}

bool Is(const Box& box, const char* type) { return std::memcmp(box.type, type, 4) == 0; }

std::uint64_t ItemInfoEntries(std::span<const std::uint8_t> payload) {
  ByteReader reader(payload);
  const std::uint8_t version = reader.U8();
  reader.Skip(3);
  return version == 0 ? reader.U16BE() : reader.U32BE();
}

std::uint64_t LongestReferenceList(std::span<const std::uint8_t> payload) {
  ByteReader reader(payload);
  const std::uint8_t version = reader.U8();
  reader.Skip(3);
  std::uint64_t longest = 0;
  while (const auto reference = NextBox(reader)) {
    ByteReader list(reference->payload);
    list.Skip(version == 0 ? 2 : 4);  // from_item_ID
    longest = std::max<std::uint64_t>(longest, list.U16BE());
  }
  return longest;
}

}  // namespace

HeifItemCounts CountHeifItems(std::span<const std::uint8_t> bytes) {
  HeifItemCounts counts;
  try {
    ByteReader file(bytes);
    while (const auto box = NextBox(file)) {
      if (!Is(*box, "meta")) continue;
      ByteReader meta(box->payload);
      meta.Skip(4);  // version and flags
      while (const auto child = NextBox(meta)) {
        if (Is(*child, "iinf")) counts.items = ItemInfoEntries(child->payload);
        if (Is(*child, "iref")) counts.references = LongestReferenceList(child->payload);
      }
      break;
    }
  } catch (const std::exception&) {
    // a box cut short: what was counted stands
  }
  return counts;
}

}  // namespace lumivo
