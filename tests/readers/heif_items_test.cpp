// A HEIF file listing more items or grid tiles than any real picture needs
// is refused before libheif builds them.
#include "readers/heif_items.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/bitmap.h"
#include "core/text_format.h"
#include "readers/registered_classes.h"
#include "resources/texts.h"

namespace lumivo {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Both helpers write big-endian, the byte order of HEIF box fields.
void Put32(Bytes& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}
void Put16(Bytes& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value >> 8));
  out.push_back(static_cast<std::uint8_t>(value));
}

// Builds a box from a 32-bit size, the 4-character type, and, for a full box (versionAndFlags ≥
// 0), the version-and-flags word, then the payload. A 2-byte pitm payload as a full box gives 2 +
// 8 + 4 = 14.
Bytes Box(const char* type, const Bytes& payload, int versionAndFlags = -1) {
  Bytes box;
  Put32(box, static_cast<std::uint32_t>(payload.size() + 8 + (versionAndFlags >= 0 ? 4 : 0)));
  box.insert(box.end(), type, type + 4);
  if (versionAndFlags >= 0) Put32(box, static_cast<std::uint32_t>(versionAndFlags));
  box.insert(box.end(), payload.begin(), payload.end());
  return box;
}

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// ftyp and a meta box whose grid item 1 lists `tiles` references to item 2.
Bytes GridFile(std::uint32_t tiles) {
  Bytes ftyp = {'h', 'e', 'i', 'c', 0, 0, 0, 0, 'm', 'i', 'f', '1', 'h', 'e', 'i', 'c'};
  Bytes pitm;
  Put16(pitm, 1);
  // Item info entry, version 2 in the top byte of the word: 16-bit id, protection index 0,
  // 4-character type and an empty zero-terminated name.
  const auto infe = [](std::uint32_t id, const char* type) {
    Bytes payload;
    Put16(payload, id);
    Put16(payload, 0);
    payload.insert(payload.end(), type, type + 4);
    payload.push_back(0);
    return Box("infe", payload, 2 << 24);
  };
  Bytes iinf;
  Put16(iinf, 2);
  iinf = Join({iinf, infe(1, "grid"), infe(2, "hvc1")});
  // A dimg reference from item 1 to `tiles` entries, each item 2, with the 16-bit id and count
  // that iref version 0 uses.
  Bytes dimg;
  Put16(dimg, 1);
  Put16(dimg, tiles);
  for (std::uint32_t i = 0; i < tiles; ++i) Put16(dimg, 2);
  const Bytes meta = Join({Box("hdlr", {0, 0, 0, 0, 'p', 'i', 'c', 't', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0),
                           Box("pitm", pitm, 0), Box("iinf", iinf, 0), Box("iref", Box("dimg", dimg), 0)});
  return Join({Box("ftyp", ftyp), Box("meta", meta, 0)});
}

TEST(HeifItems, TheLongestReferenceListAndTheItemsAreCounted) {
  const HeifItemCounts counts = CountHeifItems(GridFile(300));
  EXPECT_EQ(counts.items, 2u);
  EXPECT_EQ(counts.references, 300u);

  Bytes cut = GridFile(300);
  // Cutting 100 bytes leaves the meta box announcing more than the file holds, and no references
  // are counted.
  cut.resize(cut.size() - 100);  // the meta box announces more than there is
  EXPECT_EQ(CountHeifItems(cut).references, 0u);
  EXPECT_EQ(CountHeifItems({}).items, 0u);
}

TEST(HeifItems, AGridBeyondTheLimitIsRefusedAsTooLargeBeforeLibheifReadsIt) {
  // Just beyond the limit and a count near the 16-bit maximum must both be refused with the
  // message naming the format, the count and the limit.
  for (const std::uint32_t tiles : {kMostHeifItems + 1, std::uint64_t{65280}}) {
    Bitmap picture;
    try {
      kHEIFGraphic.load(GridFile(static_cast<std::uint32_t>(tiles)), picture);
      ADD_FAILURE() << tiles << " tiles were taken";
    } catch (const TooLarge& refused) {
      EXPECT_EQ(refused.what(), FormatText(texts::kTooManyItems, "HEIF", tiles, kMostHeifItems));
    }
  }
  // Within the limit libheif judges the file (here: tiles without data).
  Bitmap picture;
  EXPECT_THROW(kHEIFGraphic.load(GridFile(64), picture), Failure);
}

}  // namespace
}  // namespace lumivo
