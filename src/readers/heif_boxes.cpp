/*
 * Splits a byte span into ISO base media boxes one after another, without copying: each box's type
 * and content are views into the caller's bytes, which must outlive the result.
 */
#include "readers/heif_boxes.h"

#include "core/byte_reader.h"

namespace lumivo {

std::vector<Box> Boxes(std::span<const std::uint8_t> bytes) {
  std::vector<Box> boxes;
  ByteReader in(bytes);
  while (in.remaining() >= 8) {
    const std::size_t start = in.position();
    std::uint64_t size = in.U32BE();
    const auto type = in.Bytes(4);
    // A size of 1 means a 64-bit size follows; 0 means the box runs to the end of the bytes.
    if (size == 1) {
      if (!in.has(8)) break;
      size = std::uint64_t{in.U32BE()} << 32 | in.U32BE();
    } else if (size == 0) {
      size = bytes.size() - start;
    }
    const std::size_t header = in.position() - start;
    // A size shorter than its own header or reaching past the end stops the list; boxes found
    // before it stand.
    if (size < header || size > bytes.size() - start) break;
    boxes.push_back({{reinterpret_cast<const char*>(type.data()), 4},
                     bytes.subspan(in.position(), static_cast<std::size_t>(size) - header)});
    in.Seek(start + static_cast<std::size_t>(size));
  }
  return boxes;
}

std::optional<Box> Find(const std::vector<Box>& boxes, std::string_view type) {
  for (const Box& box : boxes)
    if (box.type == type) return box;
  return std::nullopt;
}

std::vector<Box> Children(const Box& box, bool full) {
  // A full box's first four content bytes are version and flags; shorter content has no children.
  if (full) return box.content.size() < 4 ? std::vector<Box>{} : Boxes(box.content.subspan(4));
  return Boxes(box.content);
}

}  // namespace lumivo
