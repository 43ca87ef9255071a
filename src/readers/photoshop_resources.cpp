/*
 * Splits a run of Photoshop image resources into spans over the input, stopping at the first
 * position that does not begin with the signature. A read past the end stops the walk and marks
 * the list incomplete. The bytes from where reading stopped become the tail.
 */
#include "readers/photoshop_resources.h"

#include <algorithm>
#include <string_view>

#include "core/byte_reader.h"

namespace lumivo {

namespace {

constexpr std::string_view kResourceSignature = "8BIM";

bool StartsResource(std::span<const std::uint8_t> bytes, std::size_t at) {
  // The length test runs first, so the comparison never reads beyond bytes.
  return bytes.size() - at >= kResourceSignature.size() &&
         std::equal(kResourceSignature.begin(), kResourceSignature.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

}  // namespace

PhotoshopResources ReadPhotoshopResources(std::span<const std::uint8_t> bytes) {
  PhotoshopResources resources;
  ByteReader read(bytes);
  try {
    while (StartsResource(bytes, read.position())) {
      const std::size_t start = read.position();
      read.Skip(kResourceSignature.size());
      PhotoshopResource resource;
      resource.id = read.U16BE();
      // A length byte and the name, padded to an even size together.
      const std::uint8_t nameLength = read.U8();
      // The length byte and the name together take an even count. A length of 0 skips one padding
      // byte; a length of 3 skips just the three name bytes.
      read.Skip(std::size_t{nameLength} + (nameLength % 2 == 0 ? 1 : 0));
      resource.head = bytes.subspan(start, read.position() - start);
      const std::uint32_t size = read.U32BE();
      resource.data = read.Bytes(size);
      // Some writers leave the last resource unpadded.
      if (size % 2 != 0 && read.has(1)) read.Skip(1);
      resources.list.push_back(resource);
    }
  } catch (const Failure&) {
    // ByteReader throws when a read runs past the bytes; resources read before that stay in the
    // list.
    resources.complete = false;
  }
  resources.tail = bytes.subspan(std::min(read.position(), bytes.size()));
  return resources;
}

}  // namespace lumivo
