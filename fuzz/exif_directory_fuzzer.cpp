// The directory walk over an EXIF block (the TIFF part: "II" or "MM" first),
// then the patches a transfer makes, a turned thumbnail's included.
// Accepted: the walk found the block readable and met a width, height or
// orientation entry.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzz_harness.h"
#include "metadata/exif_info.h"
#include "metadata/exif_thumbnail.h"
#include "thumbnail_turn_stub.h"

bool LumivoFuzzAccepts(std::span<const std::uint8_t> bytes) {
  if (bytes.size() > 65535 - 8) return false;  // a segment holds no more
  const std::size_t length = bytes.size() + 8;
  std::vector<std::uint8_t> section(length);
  constexpr std::uint8_t kHead[] = {'E', 'x', 'i', 'f', 0, 0};
  section[0] = static_cast<std::uint8_t>(length >> 8);
  section[1] = static_cast<std::uint8_t>(length);
  std::copy(std::begin(kHead), std::end(kHead), section.begin() + 2);
  std::copy(bytes.begin(), bytes.end(), section.begin() + 8);
  const lumivo::ExifInfo info(section);
  info.UpdateDimensionTags(section, 600, 800);
  info.MarkUpright(section);
  const int orientation = info.orientation() >= 2 && info.orientation() <= 8 ? info.orientation() : 6;
  (void)lumivo::TurnThumbnail(section, info, orientation, StubThumbnailTurn);
  // The length field still counts the section, which a segment can hold.
  if (section.size() > 0xFFFF || (std::size_t{section[0]} << 8 | section[1]) != section.size()) std::abort();
  const lumivo::ExifInfo again(section);
  (void)again.thumbnail();
  return info.problem() == lumivo::ExifProblem::None &&
         (info.widthPos() || info.heightValue() != 0 || info.orientation() != 0);
}
