/*
 * Builds an RLA picture: a zero-filled 740-byte header with big-endian fields, a table of
 * big-endian four-byte row offsets, and then, for each row, every channel as a two-byte length
 * followed by literal packets.
 */
#include "support/rla_builder.h"

#include <algorithm>
#include <cstring>

namespace lumivo::test {

namespace {

void PutU16(std::vector<std::uint8_t>& b, std::size_t at, int v) {
  b[at] = static_cast<std::uint8_t>(v >> 8), b[at + 1] = static_cast<std::uint8_t>(v);
}

}  // namespace

std::vector<std::uint8_t> Rla::Build() const {
  std::vector<std::uint8_t> b(740, 0);
  // Bottom-up pictures store the bottom row as 0 and the top row as height - 1; otherwise the two
  // are swapped.
  const int bottom = bottomUp ? 0 : height - 1, top = bottomUp ? height - 1 : 0;
  PutU16(b, 10, width - 1), PutU16(b, 12, bottom), PutU16(b, 14, top);
  PutU16(b, 20, 3), PutU16(b, 22, matte ? 1 : 0), PutU16(b, 26, 0xFFFE), PutU16(b, 658, 8);
  std::memcpy(&b[28], gamma.data(), gamma.size());
  std::memcpy(&b[580], space.data(), space.size());
  const int channels = matte ? 4 : 3;
  // Each channel takes two length bytes, one byte per pixel and one count byte per packet of up to
  // 128: a width of 2 with three channels gives 3 * (2 + 2 + 1) = 15.
  const std::size_t rowSize = static_cast<std::size_t>(channels * (2 + width + (width + 127) / 128));
  for (int n = 0; n < height; ++n) {
    const auto offset = static_cast<std::uint32_t>(740 + 4 * height + n * static_cast<int>(rowSize));
    for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<std::uint8_t>(offset >> s));
  }
  for (int n = 0; n < height; ++n)
    for (int c = 0; c < channels; ++c) {
      const int packets = (width + 127) / 128;
      const int length = width + packets;
      b.insert(b.end(), {static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length)});
      for (int x = 0; x < width; ++x) {
        // Each packet starts with -n as a byte, meaning n literal bytes follow; two pixels give
        // 0xFE.
        if (x % 128 == 0) b.push_back(static_cast<std::uint8_t>(-std::min(128, width - x)));
        b.push_back(static_cast<std::uint8_t>(10 * n + 40 * c + x));
      }
    }
  return b;
}

}  // namespace lumivo::test
