#include "readers/heif_transforms.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "core/byte_reader.h"
#include "core/result.h"
#include "readers/heif_boxes.h"

namespace lumivo {

namespace {

// Boxes nest a few levels here; a file with more of them is not walked.
constexpr std::size_t kMostProperties = 4096;
constexpr std::size_t kMostAssociations = 65536;

// A turn or mirror as the 2 x 2 matrix that maps a stored pixel's place
// (from the picture's centre, y down) to its shown place.
using Matrix = std::array<int, 4>;

// Indexed by EXIF orientation less one.
constexpr std::array<Matrix, 8> kOrientations = {{
    {1, 0, 0, 1},    // 1
    {-1, 0, 0, 1},   // 2: left and right trade places
    {-1, 0, 0, -1},  // 3: half turn
    {1, 0, 0, -1},   // 4: top and bottom trade places
    {0, 1, 1, 0},    // 5: transposed
    {0, -1, 1, 0},   // 6: a quarter turn clockwise
    {0, -1, -1, 0},  // 7: transversed
    {0, 1, -1, 0},   // 8: a quarter turn anticlockwise
}};

Matrix Then(const Matrix& first, const Matrix& next) {
  return {next[0] * first[0] + next[1] * first[2], next[0] * first[1] + next[1] * first[3],
          next[2] * first[0] + next[3] * first[2], next[2] * first[1] + next[3] * first[3]};
}

// irot turns anticlockwise in quarters; imir's axis 1 trades left and right
// and 0 top and bottom, as libheif (and avifenc's --imir) take it.
std::optional<Matrix> Transform(const Box& property) {
  if (property.content.empty()) return std::nullopt;
  const std::uint8_t value = property.content[0];
  if (property.type == "irot") {
    static constexpr int kByQuarters[] = {1, 8, 3, 6};
    return kOrientations[static_cast<std::size_t>(kByQuarters[value & 3] - 1)];
  }
  if (property.type == "imir") return kOrientations[(value & 1) ? 1 : 3];
  return std::nullopt;
}

std::uint32_t PrimaryItem(const std::vector<Box>& meta) {
  const std::optional<Box> pitm = Find(meta, "pitm");
  if (!pitm) ThrowDataEnd();
  ByteReader in(pitm->content);
  const std::uint8_t version = in.U8();
  in.Skip(3);
  return version == 0 ? in.U16BE() : in.U32BE();
}

// The 1-based property indexes associated with `item`, in file order.
std::vector<std::size_t> Associations(const Box& ipma, std::uint32_t item) {
  std::vector<std::size_t> found;
  ByteReader in(ipma.content);
  const std::uint8_t version = in.U8();
  in.Skip(2);
  const bool wide = (in.U8() & 1) != 0;
  const std::uint32_t entries = in.U32BE();
  std::size_t seen = 0;
  for (std::uint32_t e = 0; e < entries; ++e) {
    const std::uint32_t id = version < 1 ? in.U16BE() : in.U32BE();
    const std::uint8_t count = in.U8();
    for (std::uint8_t a = 0; a < count; ++a) {
      if (++seen > kMostAssociations) ThrowDataEnd();
      const std::size_t index = wide ? (in.U16BE() & 0x7FFFu) : (in.U8() & 0x7Fu);
      if (id == item && index != 0) found.push_back(index);
    }
  }
  return found;
}

}  // namespace

int HeifPrimaryOrientation(std::span<const std::uint8_t> file) {
  try {
    const std::optional<Box> metaBox = Find(Boxes(file), "meta");
    if (!metaBox) return 1;
    const std::vector<Box> meta = Children(*metaBox, true);
    const std::uint32_t primary = PrimaryItem(meta);
    const std::optional<Box> iprp = Find(meta, "iprp");
    if (!iprp) return 1;
    const std::vector<Box> properties = Children(*iprp, false);
    const std::optional<Box> ipco = Find(properties, "ipco");
    if (!ipco) return 1;
    const std::vector<Box> listed = Children(*ipco, false);
    if (listed.size() > kMostProperties) return 1;
    Matrix turn = kOrientations[0];
    for (const Box& ipma : properties) {
      if (ipma.type != "ipma") continue;
      for (const std::size_t index : Associations(ipma, primary)) {
        if (index > listed.size()) continue;
        if (const std::optional<Matrix> step = Transform(listed[index - 1])) turn = Then(turn, *step);
      }
    }
    for (std::size_t i = 0; i < kOrientations.size(); ++i)
      if (kOrientations[i] == turn) return static_cast<int>(i) + 1;
  } catch (const Failure&) {
    // Boxes that end early carry no turn we could name.
  }
  return 1;
}

}  // namespace lumivo
