#pragma once
// ISO base media boxes as HEIF files nest them, read without libheif for the
// few things we look at before it parses the file: bounded by the bytes
// given, never past them.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace lumivo {

struct Box {
  std::string_view type;
  std::span<const std::uint8_t> content;
};

// The boxes one after another in `bytes`; a box that claims more than there
// is ends the list.
std::vector<Box> Boxes(std::span<const std::uint8_t> bytes);

std::optional<Box> Find(const std::vector<Box>& boxes, std::string_view type);

// A box's children; after the version and flags of a full box.
std::vector<Box> Children(const Box& box, bool full);

}  // namespace lumivo
