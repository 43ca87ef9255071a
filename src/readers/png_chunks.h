#pragma once
// A PNG file's chunks, walked in order; every read bounded by the file.

#include <libdeflate.h>

#include <cstdint>
#include <span>

#include "core/byte_reader.h"
#include "core/result.h"
#include "core/text_format.h"
#include "resources/texts.h"

namespace lumivo {

inline constexpr std::uint8_t kPngSignature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};

constexpr std::uint32_t ChunkType(const char (&name)[5]) {
  return static_cast<std::uint32_t>(name[0]) << 24 | static_cast<std::uint32_t>(name[1]) << 16 |
         static_cast<std::uint32_t>(name[2]) << 8 | static_cast<std::uint32_t>(name[3]);
}

struct Chunk {
  std::uint32_t type = 0;
  std::span<const std::uint8_t> typeBytes;
  std::span<const std::uint8_t> data;
};

// Walks the chunks after the signature; a chunk's data is checked against
// its CRC only when the reader uses it. Next throws Failure past the end.
class ChunkWalker {
 public:
  explicit ChunkWalker(std::span<const std::uint8_t> bytes) : reader_(bytes) {}

  bool AtEnd() const { return reader_.remaining() == 0; }
  std::size_t remaining() const { return reader_.remaining(); }

  Chunk Next() {
    const std::uint32_t length = reader_.U32BE();
    Chunk chunk;
    chunk.typeBytes = reader_.Bytes(4);
    chunk.type = LoadU32BE(chunk.typeBytes.data());
    chunk.data = reader_.Bytes(length);
    crc_ = reader_.Bytes(4);
    return chunk;
  }

  // The CRC covers the type and the data; `chunk` is the one Next gave last.
  bool CrcMatches(const Chunk& chunk) const {
    std::uint32_t crc = libdeflate_crc32(0, chunk.typeBytes.data(), 4);
    crc = libdeflate_crc32(crc, chunk.data.data(), chunk.data.size());
    return crc == LoadU32BE(crc_.data());
  }
  void Check(const Chunk& chunk) const {
    if (!CrcMatches(chunk)) throw Failure(FormatText(texts::kCrcError, "PNG"));
  }

 private:
  ByteReader reader_;
  std::span<const std::uint8_t> crc_;
};

}  // namespace lumivo
