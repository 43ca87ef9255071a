#include "metadata/exif_thumbnail.h"

#include <algorithm>

namespace lumivo {

namespace {

void StoreLength(std::vector<std::uint8_t>& section) {
  if (section.size() > kMaximumSectionBytes) return;
  section[0] = static_cast<std::uint8_t>(section.size() >> 8);
  section[1] = static_cast<std::uint8_t>(section.size());
}

void Clear(std::vector<std::uint8_t>& section, std::size_t start, std::size_t size) {
  std::fill_n(section.begin() + static_cast<std::ptrdiff_t>(start), size, std::uint8_t{0});
}

// Without IFD0's link there is no IFD1 for readers to find; its bytes stay
// behind as unreferenced data, the thumbnail's own cleared or cut off.
ThumbnailChange Drop(std::vector<std::uint8_t>& section, const ExifInfo& info, const ThumbnailEntry& thumb) {
  info.WriteValue(section, {thumb.linkPos, tiff_type::kLong}, 0);
  if (thumb.size != 0 && !info.StructureWithin(thumb.start, thumb.size)) {
    if (thumb.start + thumb.size == section.size())
      section.resize(thumb.start);
    else
      Clear(section, thumb.start, thumb.size);
    StoreLength(section);
  }
  return ThumbnailChange::Dropped;
}

}  // namespace

ThumbnailChange DropThumbnail(std::vector<std::uint8_t>& section, const ExifInfo& info) {
  if (!info.thumbnail()) return ThumbnailChange::None;
  return Drop(section, info, *info.thumbnail());
}

ThumbnailChange TurnThumbnail(std::vector<std::uint8_t>& section, const ExifInfo& info, int orientation,
                              const ThumbnailTurn& turn) {
  const std::optional<ThumbnailEntry>& found = info.thumbnail();
  if (!found || orientation < 2 || orientation > 8) return ThumbnailChange::None;
  const ThumbnailEntry& thumb = *found;
  if (!thumb.offsetField || !thumb.lengthField || !turn || section.size() > kMaximumSectionBytes ||
      thumb.start + thumb.size > section.size() || info.StructureWithin(thumb.start, thumb.size))
    return Drop(section, info, thumb);

  // The thumbnail usually ends the block and may grow there; elsewhere it
  // takes its old place when it fits, or moves to the end. Nothing else
  // moves, so every other offset stays right. Offsets stay even, as TIFF
  // wants its words aligned.
  const bool last = thumb.start + thumb.size == section.size();
  const std::size_t appendAt = section.size() + section.size() % 2;
  const std::size_t room = last ? kMaximumSectionBytes - thumb.start
                                : std::max(thumb.size, kMaximumSectionBytes - std::min(appendAt, kMaximumSectionBytes));
  const std::vector<std::uint8_t> stored(section.begin() + static_cast<std::ptrdiff_t>(thumb.start),
                                         section.begin() + static_cast<std::ptrdiff_t>(thumb.start + thumb.size));
  const Result<std::vector<std::uint8_t>> turned = turn(stored, orientation, room);
  if (!turned || turned->empty() || turned->size() > room) return Drop(section, info, thumb);

  const std::vector<std::uint8_t>& bytes = *turned;
  if (last) {
    section.resize(thumb.start);
    section.insert(section.end(), bytes.begin(), bytes.end());
  } else if (bytes.size() <= thumb.size) {
    std::copy(bytes.begin(), bytes.end(), section.begin() + static_cast<std::ptrdiff_t>(thumb.start));
    Clear(section, thumb.start + bytes.size(), thumb.size - bytes.size());
  } else {
    Clear(section, thumb.start, thumb.size);
    section.resize(appendAt, 0);
    section.insert(section.end(), bytes.begin(), bytes.end());
    info.WriteValue(section, *thumb.offsetField, static_cast<std::uint32_t>(appendAt - 8));  // from the TIFF header
  }
  info.WriteValue(section, *thumb.lengthField, static_cast<std::uint32_t>(bytes.size()));
  StoreLength(section);
  return ThumbnailChange::Turned;
}

}  // namespace lumivo
