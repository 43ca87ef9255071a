#pragma once
// Paint Shop Pro files made in code for the reader tests, of major version 3
// (chunk lengths in the block header) or later (chunk lengths at the start
// of each chunk).

#include <cstdint>
#include <vector>

namespace lumivo::test {

class PspFile {
 public:
  using Bytes = std::vector<std::uint8_t>;

  PspFile(int major, int width, int height, int depth, int compression);

  void AddPalette(const Bytes& bgrx);

  // One layer at (left, top) with the given channels: {channel type, packed bytes, unpacked size}.
  struct Channel {
    int type;
    Bytes packed;
    std::uint32_t size;
  };
  void AddLayer(int left, int top, int right, int bottom, const std::vector<Channel>& channels);

  const Bytes& bytes() const { return bytes_; }

 private:
  Bytes Chunk(const Bytes& fields) const;
  void AddBlock(Bytes& into, int id, const Bytes& chunk, const Bytes& rest) const;

  int major_;
  Bytes bytes_;
};

}  // namespace lumivo::test
