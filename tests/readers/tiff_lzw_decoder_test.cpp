#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "readers/tiff_lzw_decoder.h"

namespace lumivo {
namespace {

// 9-bit codes, most significant bit first (the streams below stay below
// the first width change; the real files of the reader test cross it).
std::vector<std::uint8_t> Codes(std::initializer_list<int> codes) {
  std::vector<std::uint8_t> out;
  std::uint32_t buffer = 0;
  int count = 0;
  for (int code : codes) {
    buffer = buffer << 9 | static_cast<std::uint32_t>(code);
    for (count += 9; count >= 8; count -= 8) out.push_back(static_cast<std::uint8_t>(buffer >> (count - 8)));
  }
  if (count > 0) out.push_back(static_cast<std::uint8_t>(buffer << (8 - count)));
  return out;
}

// Codes least significant bit first, as old encoders wrote them: the width
// is 9 bits until the code 511 has been defined, 10 bits from then on (the
// table gains an entry with every code after the first).
std::vector<std::uint8_t> OldStyleCodes(const std::vector<int>& codes) {
  std::vector<std::uint8_t> out;
  std::uint64_t buffer = 0;
  int count = 0, defined = 257, width = 9;
  for (std::size_t i = 0; i < codes.size(); ++i) {
    buffer |= static_cast<std::uint64_t>(codes[i]) << count;
    for (count += width; count >= 8; count -= 8, buffer >>= 8) out.push_back(static_cast<std::uint8_t>(buffer));
    if (codes[i] == 256) defined = 257, width = 9;
    else if (i > 0 && codes[i - 1] != 256 && ++defined == 511) width = 10;
  }
  if (count > 0) out.push_back(static_cast<std::uint8_t>(buffer));
  return out;
}

std::string Decoded(const std::vector<std::uint8_t>& packed, std::size_t room, bool* damaged = nullptr) {
  std::vector<std::uint8_t> out(room + 1, '#');
  TTIFFLZWDecoder decoder;
  const DecodedBlock done = decoder.DecodeBlock(packed, std::span(out.data(), room));
  EXPECT_EQ(out[room], '#') << "nothing written past the room";
  EXPECT_LE(done.consumed, packed.size());
  if (damaged) *damaged = done.damaged;
  return {out.begin(), out.begin() + static_cast<std::ptrdiff_t>(done.produced)};
}

TEST(TiffLzwDecoder, DecodesTablesOfCodes) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> packed;
    std::size_t room;
    std::string expected;
    bool damaged = false;
  };
  std::vector<int> literals = {256};
  std::string plain;
  for (int i = 0; i < 300; ++i) {
    literals.push_back((i * 7) & 0xFF);
    plain.push_back(static_cast<char>((i * 7) & 0xFF));
  }
  literals.push_back(257);
  const Case cases[] = {
      {"a code and the code being defined", Codes({256, 'a', 258, 257}), 16, "aaa"},
      {"a defined pair", Codes({256, 'a', 'b', 258, 259, 257}), 16, "ababba"},
      // Without the clear, 259 would be "bc"; after it, 259 is not defined.
      {"a clear starts the table afresh", Codes({256, 'a', 'b', 256, 'c', 259, 257}), 16, "abc", true},
      {"a code beyond the table is damage", Codes({256, 'a', 300, 'b'}), 16, "a", true},
      {"so is the code being defined right after a clear", Codes({256, 'a', 256, 258}), 16, "a", true},
      {"the output room ends it", Codes({256, 'a', 'b', 258, 258, 257}), 5, "ababa"},
      {"data cut short", std::vector<std::uint8_t>{0x80, 0x18, 0x40}, 16, "a"},
      {"bytes after the end code are left alone", [] {
         auto b = Codes({256, 'a', 257});
         b.insert(b.end(), {0xFF, 0xFF, 0xFF});
         return b;
       }(), 16, "a"},
      {"nothing at all", {}, 16, ""},
      // Old encoders: 256 'a' 'b' 258 257 low bit first, starting 00 01.
      {"old style, a few codes", {0x00, 0xC3, 0x88, 0x11, 0x18, 0x10}, 16, "abab"},
      {"old style, across the width change", OldStyleCodes(literals), 400, plain},
      {"old style, a code beyond the table", OldStyleCodes({256, 'a', 300}), 16, "a", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool damaged = false;
    EXPECT_EQ(Decoded(c.packed, c.room, &damaged), c.expected);
    EXPECT_EQ(damaged, c.damaged);
  }
  EXPECT_EQ(OldStyleCodes({256, 'a', 'b', 258, 257}), (std::vector<std::uint8_t>{0x00, 0xC3, 0x88, 0x11, 0x18, 0x10}));
}

}  // namespace
}  // namespace lumivo
