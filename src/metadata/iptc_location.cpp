/*
 * Strips the location datasets from the IPTC records inside a stored APP13 section and rebuilds
 * the section from its Photoshop resources. RemoveIptcLocation reads the resources after the
 * signature and passes each IPTC resource's data through WithoutPlaces, which walks the datasets
 * with DatasetLength. It then writes every resource except the digest back with AppendResource and
 * rewrites the length field. A read that throws a std::exception, an incomplete resource list or a
 * failed length store leaves the section untouched.
 */
#include "metadata/iptc_location.h"

#include <algorithm>
#include <exception>
#include <span>
#include <string_view>

#include "core/byte_reader.h"
#include "metadata/block_sections.h"
#include "readers/photoshop_resources.h"

namespace lumivo {

namespace {

constexpr std::string_view kPhotoshopSignature{"Photoshop 3.0\0", 14};
constexpr std::uint16_t kIptcResource = 0x0404;
constexpr std::uint16_t kIptcDigestResource = 0x0425;
constexpr std::uint8_t kDatasetTag = 0x1C;
constexpr std::uint8_t kApplicationRecord = 2;
constexpr std::uint8_t kPlaceDatasets[] = {26, 27, 90, 92, 95, 100, 101};

using Bytes = std::span<const std::uint8_t>;

// Two bytes, or with the top bit set the count of the bytes that hold it.
std::size_t DatasetLength(ByteReader& read) {
  const std::uint16_t first = read.U16BE();
  if ((first & 0x8000) == 0) return first;
  // For example, 0x8002 announces two length bytes.
  const std::size_t count = first & 0x7FFFu;
  // More than four bytes announce more than any segment holds.
  if (count == 0 || count > 4) ThrowDataEnd();
  // The length bytes are big-endian: count 2 with bytes 0x01 0x2C gives 0x012C, which is 300.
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
  // The walk stops at the first byte that is not the 0x1C tag; from there on, everything is copied
  // unchanged as the rest.
  while (read.has(1) && data[read.position()] == kDatasetTag) {
    const std::size_t start = read.position();
    read.Skip(1);
    const std::uint8_t record = read.U8();
    const std::uint8_t dataset = read.U8();
    // DatasetLength has already consumed the length bytes, so after this skip read.position()
    // marks the dataset's end.
    read.Skip(DatasetLength(read));
    // A removed dataset is only noted, and its bytes are never copied into kept.
    if (record == kApplicationRecord && std::ranges::find(kPlaceDatasets, dataset) != std::end(kPlaceDatasets)) {
      removed = true;
      continue;
    }
    // whole spans the tag, record, dataset number, length field and data.
    const Bytes whole = data.subspan(start, read.position() - start);
    kept.insert(kept.end(), whole.begin(), whole.end());
  }
  const Bytes rest = data.subspan(read.position());
  kept.insert(kept.end(), rest.begin(), rest.end());
  return kept;
}

// Writes the head bytes as read, then the data size as four big-endian bytes, the data, and a pad
// byte when the size is odd: 5 data bytes take 4 + 5 + 1 after the head.
void AppendResource(std::vector<std::uint8_t>& out, const PhotoshopResource& resource) {
  out.insert(out.end(), resource.head.begin(), resource.head.end());
  const std::size_t size = resource.data.size();
  for (const int shift : {24, 16, 8, 0}) out.push_back(static_cast<std::uint8_t>(size >> shift));
  out.insert(out.end(), resource.data.begin(), resource.data.end());
  if (size % 2 != 0) out.push_back(0);
}

}  // namespace

bool RemoveIptcLocation(std::vector<std::uint8_t>& section) {
  // A section without the Photoshop signature payload is left alone.
  if (SectionPayload(section, kPhotoshopSignature).empty()) return false;
  try {
    PhotoshopResources resources =
        ReadPhotoshopResources(Bytes(section).subspan(2 + kPhotoshopSignature.size()));
    if (!resources.complete) return false;
    bool removed = false;
    std::vector<std::vector<std::uint8_t>> filtered;  // owns what the IPTC resources' spans point to
    filtered.reserve(resources.list.size());
    for (PhotoshopResource& resource : resources.list) {
      if (resource.id != kIptcResource) continue;
      // Every IPTC resource is filtered, and removed becomes true once any of them lost a dataset.
      resource.data = filtered.emplace_back(WithoutPlaces(resource.data, removed));
    }
    // When nothing was removed, the section stays as it was, digest included.
    if (!removed) return false;

    // The rebuilt section reuses the old length bytes and signature; StoreSectionLength then
    // rewrites the length.
    std::vector<std::uint8_t> out(section.begin(), section.begin() + 2 + static_cast<std::ptrdiff_t>(kPhotoshopSignature.size()));
    // The resources keep their order.
    for (const PhotoshopResource& resource : resources.list)
      if (resource.id != kIptcDigestResource) AppendResource(out, resource);
    // resources.tail is appended unchanged after the last resource.
    out.insert(out.end(), resources.tail.begin(), resources.tail.end());
    // When the length cannot be stored, section keeps its old bytes.
    if (!StoreSectionLength(out)) return false;
    section = std::move(out);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace lumivo
