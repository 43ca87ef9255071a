#pragma once
// Photoshop's image resources, as a PSD file and a JPEG's APP13 segment
// hold them: "8BIM", the resource's number, a Pascal name and the data's
// size, then the data; name and data each padded to an even size.

#include <cstdint>
#include <span>
#include <vector>

namespace lumivo {

struct PhotoshopResource {
  std::uint16_t id = 0;
  std::span<const std::uint8_t> head;  // signature, number and padded name, as stored
  std::span<const std::uint8_t> data;  // without its padding
};

struct PhotoshopResources {
  std::vector<PhotoshopResource> list;
  // From the first bytes that start no resource on.
  std::span<const std::uint8_t> tail;
  // False when a resource ran past the bytes: `list` holds those before it.
  bool complete = true;
};

// Never throws; reads only within `bytes`.
PhotoshopResources ReadPhotoshopResources(std::span<const std::uint8_t> bytes);

}  // namespace lumivo
