#include "metadata/iptc_location.h"

#include <algorithm>
#include <exception>
#include <span>
#include <string_view>

#include "core/byte_reader.h"

namespace lumivo {

namespace {

constexpr std::string_view kPhotoshopSignature{"Photoshop 3.0\0", 14};
constexpr std::string_view kResourceSignature = "8BIM";
constexpr std::uint16_t kIptcResource = 0x0404;
constexpr std::uint16_t kIptcDigestResource = 0x0425;
constexpr std::uint8_t kDatasetTag = 0x1C;
constexpr std::uint8_t kApplicationRecord = 2;
constexpr std::uint8_t kPlaceDatasets[] = {26, 27, 90, 92, 95, 100, 101};

using Bytes = std::span<const std::uint8_t>;

struct Resource {
  std::uint16_t id = 0;
  Bytes head;  // signature, id and padded name, as stored
  Bytes data;  // without its padding
};

struct Resources {
  std::vector<Resource> list;
  Bytes tail;  // from the first bytes that start no resource on
};

bool StartsResource(Bytes bytes, std::size_t at) {
  return bytes.size() - at >= kResourceSignature.size() &&
         std::equal(kResourceSignature.begin(), kResourceSignature.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

// Throws when a resource runs past the bytes.
Resources ReadResources(Bytes bytes) {
  Resources resources;
  ByteReader read(bytes);
  while (StartsResource(bytes, read.position())) {
    const std::size_t start = read.position();
    read.Skip(kResourceSignature.size());
    Resource resource;
    resource.id = read.U16BE();
    // A length byte and the name, padded to an even size together.
    const std::uint8_t nameLength = read.U8();
    read.Skip(std::size_t{nameLength} + (nameLength % 2 == 0 ? 1 : 0));
    resource.head = bytes.subspan(start, read.position() - start);
    const std::uint32_t size = read.U32BE();
    resource.data = read.Bytes(size);
    // Some writers leave the last resource unpadded.
    if (size % 2 != 0 && read.has(1)) read.Skip(1);
    resources.list.push_back(resource);
  }
  resources.tail = bytes.subspan(read.position());
  return resources;
}

// Two bytes, or with the top bit set the count of the bytes that hold it.
std::size_t DatasetLength(ByteReader& read) {
  const std::uint16_t first = read.U16BE();
  if ((first & 0x8000) == 0) return first;
  const std::size_t count = first & 0x7FFFu;
  // More than four bytes announce more than any segment holds.
  if (count == 0 || count > 4) ThrowDataEnd();
  std::size_t length = 0;
  for (std::size_t i = 0; i < count; ++i) length = length << 8 | read.U8();
  return length;
}

// The datasets of an IPTC resource without the places; bytes after the
// last dataset stay as they were.
std::vector<std::uint8_t> WithoutPlaces(Bytes data, bool& removed) {
  std::vector<std::uint8_t> kept;
  kept.reserve(data.size());
  ByteReader read(data);
  while (read.has(1) && data[read.position()] == kDatasetTag) {
    const std::size_t start = read.position();
    read.Skip(1);
    const std::uint8_t record = read.U8();
    const std::uint8_t dataset = read.U8();
    read.Skip(DatasetLength(read));
    if (record == kApplicationRecord && std::ranges::find(kPlaceDatasets, dataset) != std::end(kPlaceDatasets)) {
      removed = true;
      continue;
    }
    const Bytes whole = data.subspan(start, read.position() - start);
    kept.insert(kept.end(), whole.begin(), whole.end());
  }
  const Bytes rest = data.subspan(read.position());
  kept.insert(kept.end(), rest.begin(), rest.end());
  return kept;
}

void AppendResource(std::vector<std::uint8_t>& out, const Resource& resource) {
  out.insert(out.end(), resource.head.begin(), resource.head.end());
  const std::size_t size = resource.data.size();
  for (const int shift : {24, 16, 8, 0}) out.push_back(static_cast<std::uint8_t>(size >> shift));
  out.insert(out.end(), resource.data.begin(), resource.data.end());
  if (size % 2 != 0) out.push_back(0);
}

}  // namespace

bool RemoveIptcLocation(std::vector<std::uint8_t>& section) {
  const std::size_t start = 2 + kPhotoshopSignature.size();
  if (section.size() < start || !std::equal(kPhotoshopSignature.begin(), kPhotoshopSignature.end(), section.begin() + 2))
    return false;
  try {
    Resources resources = ReadResources(Bytes(section).subspan(start));
    bool removed = false;
    std::vector<std::vector<std::uint8_t>> filtered;  // owns what the IPTC resources' spans point to
    filtered.reserve(resources.list.size());
    for (Resource& resource : resources.list) {
      if (resource.id != kIptcResource) continue;
      resource.data = filtered.emplace_back(WithoutPlaces(resource.data, removed));
    }
    if (!removed) return false;

    std::vector<std::uint8_t> out(section.begin(), section.begin() + static_cast<std::ptrdiff_t>(start));
    for (const Resource& resource : resources.list)
      if (resource.id != kIptcDigestResource) AppendResource(out, resource);
    out.insert(out.end(), resources.tail.begin(), resources.tail.end());
    if (out.size() > 0xFFFF) return false;
    out[0] = static_cast<std::uint8_t>(out.size() >> 8);
    out[1] = static_cast<std::uint8_t>(out.size());
    section = std::move(out);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace lumivo
