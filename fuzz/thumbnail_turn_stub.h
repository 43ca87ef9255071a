#pragma once
// A thumbnail turn for the metadata harnesses that costs no decode: the
// thumbnail's size and the orientation pick whether it fails, shrinks,
// keeps its size, grows or passes the room it was given, so every patch
// path is reached.

#include <cstdint>
#include <span>
#include <vector>

#include "core/result.h"

inline lumivo::Result<std::vector<std::uint8_t>> StubThumbnailTurn(std::span<const std::uint8_t> thumbnail,
                                                                   int orientation, std::size_t room) {
  const std::size_t pick = (thumbnail.size() + static_cast<std::size_t>(orientation)) % 5;
  if (pick == 0) return lumivo::Error{"undecodable"};
  const std::size_t size = pick == 4 ? room + 1 : thumbnail.size() * pick / 2 + 1;
  return std::vector<std::uint8_t>(size, 0xA5);
}
