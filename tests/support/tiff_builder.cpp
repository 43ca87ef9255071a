/*
 * Builds a little- or big-endian TIFF with one directory. Writer holds the bytes and writes
 * numbers in the chosen order. Build writes the header with a zero directory offset, then the
 * strips and the directory in either order. WriteDirectory sorts the tags, places any long values
 * before the directory and patches the header to point at it. The strip offset and count tags are
 * derived from `strips` and the position where they start.
 */
#include "support/tiff_builder.h"

#include <algorithm>

namespace lumivo::test {

namespace {

struct Writer {
  bool big;
  std::vector<std::uint8_t> out;
  void U16(std::uint32_t v) {
    if (big) out.insert(out.end(), {std::uint8_t(v >> 8), std::uint8_t(v)});
    else out.insert(out.end(), {std::uint8_t(v), std::uint8_t(v >> 8)});
  }
  void U32(std::uint32_t v) {
    if (big) { U16(v >> 16); U16(v & 0xFFFF); }
    else { U16(v & 0xFFFF); U16(v >> 16); }
  }
  void Value(std::uint16_t type, std::uint32_t v) {
    // A SHORT takes two bytes and a LONG four; every other type is written as a single byte.
    if (type == 3) U16(v);
    else if (type == 4) U32(v);
    else out.push_back(static_cast<std::uint8_t>(v));
  }
};

std::size_t TypeSize(std::uint16_t type) { return type == 3 ? 2 : type == 4 ? 4 : 1; }

// The directory and the values that do not fit its entries, written at the
// end of `w`, with the header pointing at the directory.
void WriteDirectory(Writer& w, std::vector<TiffTag> all) {
  // The sort keeps duplicate tags in the order they were given.
  std::stable_sort(all.begin(), all.end(), [](const TiffTag& a, const TiffTag& b) { return a.tag < b.tag; });
  std::vector<std::uint32_t> valueAt(all.size(), 0);
  for (std::size_t i = 0; i < all.size(); ++i) {
    // Only values longer than four bytes go before the directory; the rest stay in their entries.
    if (all[i].values.size() * TypeSize(all[i].type) <= 4) continue;
    // Keeps each value on an even offset, as TIFF word alignment expects.
    if (w.out.size() % 2) w.out.push_back(0);
    // A recorded offset of 0 means "inline", which works because the eight header bytes always
    // come before any value.
    valueAt[i] = static_cast<std::uint32_t>(w.out.size());
    for (std::uint32_t v : all[i].values) w.Value(all[i].type, v);
  }
  if (w.out.size() % 2) w.out.push_back(0);
  const auto directory = static_cast<std::uint32_t>(w.out.size());
  w.U16(static_cast<std::uint32_t>(all.size()));
  for (std::size_t i = 0; i < all.size(); ++i) {
    w.U16(all[i].tag);
    w.U16(all[i].type);
    w.U32(static_cast<std::uint32_t>(all[i].values.size()));
    if (valueAt[i] != 0) {
      w.U32(valueAt[i]);
    } else {
      const std::size_t start = w.out.size();
      for (std::uint32_t v : all[i].values) w.Value(all[i].type, v);
      // Inline values are zero-padded to the four-byte field.
      w.out.resize(start + 4, 0);
    }
  }
  w.U32(0);
  Writer header{w.big, {}};
  header.U32(directory);
  // Overwrites the placeholder at bytes 4 to 7 with the directory's offset.
  std::copy(header.out.begin(), header.out.end(), w.out.begin() + 4);
}

}  // namespace

std::vector<std::uint8_t> TiffBuilder::Build() const {
  const auto start = [this] {
    Writer w{bigEndian, {}};
    w.out.insert(w.out.end(), bigEndian ? std::initializer_list<std::uint8_t>{'M', 'M'}
                                        : std::initializer_list<std::uint8_t>{'I', 'I'});
    w.U16(42);
    w.U32(0);  // the directory's offset, patched when it is written
    return w;
  };
  // Every tag, with the strips' offsets counted from `stripsAt`.
  const auto allTags = [this](std::size_t stripsAt) {
    std::vector<TiffTag> all = tags;
    if (!withStrips) return all;
    std::vector<std::uint32_t> offsets, counts;
    for (const auto& strip : strips) {
      offsets.push_back(static_cast<std::uint32_t>(stripsAt));
      counts.push_back(static_cast<std::uint32_t>(strip.size()));
      stripsAt += strip.size();
    }
    // Offsets and counts are LONGs with one value per strip, so their size does not depend on
    // their values.
    all.push_back({static_cast<std::uint16_t>(underTileTags ? 324 : 273), 4, offsets});
    all.push_back({static_cast<std::uint16_t>(underTileTags ? 325 : 279), 4, counts});
    return all;
  };
  const auto putStrips = [this](Writer& w) {
    for (const auto& strip : strips) w.out.insert(w.out.end(), strip.begin(), strip.end());
  };
  Writer w = start();
  if (directoryFirst) {
    // The directory's size does not depend on where the strips are.
    Writer probe = start();
    WriteDirectory(probe, allTags(0));
    WriteDirectory(w, allTags(probe.out.size()));
    putStrips(w);
  } else {
    putStrips(w);
    // The strips follow the eight-byte header directly.
    WriteDirectory(w, allTags(8));
  }
  return w.out;
}

TiffBuilder BasicTiff(std::uint32_t width, std::uint32_t height, std::uint32_t samples, std::uint32_t bits,
                      std::uint32_t compression, std::uint32_t rowsPerStrip) {
  TiffBuilder b;
  b.tags = {{256, 4, {width}},
            {257, 4, {height}},
            {258, 3, std::vector<std::uint32_t>(samples, bits)},
            {259, 3, {compression}},
            {262, 3, {samples >= 3 ? 2u : 1u}},
            {277, 3, {samples}},
            {278, 4, {rowsPerStrip}}};
  return b;
}

std::vector<std::uint8_t> LiteralLzw(const std::vector<std::uint8_t>& bytes) {
  std::vector<std::uint8_t> out;
  std::uint32_t buffer = 0;
  int count = 0;
  const auto put = [&](std::uint32_t code) {
    // Codes are packed most significant bit first; only the low `count` bits of `buffer` are still
    // pending.
    buffer = buffer << 9 | code;
    count += 9;
    while (count >= 8) {
      out.push_back(static_cast<std::uint8_t>(buffer >> (count - 8)));
      count -= 8;
    }
  };
  int sinceClear = 0;
  // The stream begins with the clear code 256.
  put(256);
  for (std::uint8_t b : bytes) {
    // After 250 literals the next table code is 258 + 249 = 507, so clearing here keeps every code
    // nine bits wide.
    if (sinceClear == 250) {
      put(256);
      sinceClear = 0;
    }
    put(b);
    ++sinceClear;
  }
  // Ends with code 257, after which leftover bits are zero-filled on the right: 256 alone emits
  // 0x80, then 257 leaves bits that end the stream.
  put(257);
  if (count > 0) out.push_back(static_cast<std::uint8_t>(buffer << (8 - count)));
  return out;
}

}  // namespace lumivo::test
