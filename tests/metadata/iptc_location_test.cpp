// The places leave a JPEG's IPTC block, built here byte by byte: the
// resource and the segment shrink, the digest goes, and a block that does
// not read to its end stays as it was.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "metadata/iptc_location.h"

namespace lumivo {
namespace {

using Bytes = std::vector<std::uint8_t>;

void Put(Bytes& out, const std::string& text) { out.insert(out.end(), text.begin(), text.end()); }
void PutU16(Bytes& out, std::size_t value) {
  out.push_back(static_cast<std::uint8_t>(value >> 8));
  out.push_back(static_cast<std::uint8_t>(value));
}

Bytes Dataset(std::uint8_t record, std::uint8_t number, const std::string& value) {
  Bytes out{0x1C, record, number};
  PutU16(out, value.size());
  Put(out, value);
  return out;
}

// An 8BIM resource without a name, padded to an even size; `size` stands
// in for the true size where a test lies about it.
Bytes Resource(std::uint16_t id, const Bytes& data, std::size_t size = SIZE_MAX) {
  Bytes out;
  Put(out, "8BIM");
  PutU16(out, id);
  out.insert(out.end(), {0, 0});
  if (size == SIZE_MAX) size = data.size();
  PutU16(out, size >> 16);
  PutU16(out, size & 0xFFFF);
  out.insert(out.end(), data.begin(), data.end());
  if (data.size() % 2 != 0) out.push_back(0);
  return out;
}

// A stored APP13 section: its length, the signature, then `resources`.
Bytes Section(const std::vector<Bytes>& resources) {
  Bytes out{0, 0};
  Put(out, std::string("Photoshop 3.0\0", 14));
  for (const Bytes& resource : resources) out.insert(out.end(), resource.begin(), resource.end());
  out[0] = static_cast<std::uint8_t>(out.size() >> 8);
  out[1] = static_cast<std::uint8_t>(out.size());
  return out;
}

Bytes Joined(const std::vector<Bytes>& parts) {
  Bytes out;
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

const Bytes kKeywords = Dataset(2, 25, "See");
const Bytes kByLine = Dataset(2, 80, "Ada");
const Bytes kDigest = Resource(0x0425, Bytes(16, 0xAB));
const Bytes kUrl = Resource(0x040B, {'h', 't', 't', 'p', ':'});

TEST(IptcLocation, EveryPlaceLeavesAndTheRestStaysInOrder) {
  std::vector<Bytes> datasets = {Dataset(2, 0, std::string("\x00\x04", 2)), kKeywords};
  for (const std::uint8_t place : {26, 27, 90, 92, 95, 100, 101}) datasets.push_back(Dataset(2, place, "Berlin"));
  datasets.push_back(kByLine);
  datasets.push_back(Dataset(1, 90, "\x1B%G"));  // the envelope's character set shares a number with City
  const Bytes kept = Joined({Dataset(2, 0, std::string("\x00\x04", 2)), kKeywords, kByLine, Dataset(1, 90, "\x1B%G")});

  Bytes section = Section({kDigest, Resource(0x0404, Joined(datasets)), kUrl});
  ASSERT_TRUE(RemoveIptcLocation(section));
  EXPECT_EQ(section, Section({Resource(0x0404, kept), kUrl})) << "the digest would no longer match";
  EXPECT_FALSE(RemoveIptcLocation(section)) << "nothing left to remove";
}

TEST(IptcLocation, ALengthInFourBytesAndAnUnpaddedLastResourceRead) {
  Bytes longCity{0x1C, 2, 90, 0x80, 4, 0, 0, 0, 4};
  Put(longCity, "Roma");
  Bytes section = Section({Resource(0x0404, Joined({longCity, kKeywords}))});
  section.pop_back();  // the padding of the odd-sized resource
  section[1] = static_cast<std::uint8_t>(section[1] - 1);
  ASSERT_TRUE(RemoveIptcLocation(section));
  EXPECT_EQ(section, Section({Resource(0x0404, kKeywords)}));
}

TEST(IptcLocation, ABlockThatDoesNotReadToItsEndStaysAsItWas) {
  const Bytes city = Dataset(2, 90, "Berlin");
  Bytes cutDataset = city;
  cutDataset.resize(cutDataset.size() - 2);
  Bytes hugeLength{0x1C, 2, 90, 0x80, 5, 0, 0, 0, 0, 1};
  const struct {
    const char* name;
    Bytes section;
  } cases[] = {
      {"a resource longer than the block", Section({Resource(0x0404, city, 400)})},
      {"a dataset longer than its resource", Section({Resource(0x0404, Joined({city, cutDataset}))})},
      {"a length in five bytes", Section({Resource(0x0404, Joined({city, hugeLength}))})},
      {"another signature", [&] {
         Bytes other = Section({Resource(0x0404, city)});
         other[2] = 'X';
         return other;
       }()},
      {"only the signature, cut", Bytes{0, 8, 'P', 'h', 'o', 't', 'o', 's'}},
  };
  for (const auto& c : cases) {
    Bytes section = c.section;
    EXPECT_FALSE(RemoveIptcLocation(section)) << c.name;
    EXPECT_EQ(section, c.section) << c.name;
  }
}

TEST(IptcLocation, BytesAfterTheResourcesAndAfterTheDatasetsStay) {
  const Bytes trailing{0, 0, 0};
  Bytes section = Section({Resource(0x0404, Joined({Dataset(2, 101, "Italien"), kKeywords, Bytes{0, 0}})), trailing});
  ASSERT_TRUE(RemoveIptcLocation(section));
  EXPECT_EQ(section, Section({Resource(0x0404, Joined({kKeywords, Bytes{0, 0}})), trailing}));
}

}  // namespace
}  // namespace lumivo
