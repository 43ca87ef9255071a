#include "metadata/exif_gps.h"

#include <algorithm>

#include "metadata/byte_order_reader.h"

namespace lumivo {

bool RemoveGpsDirectory(std::vector<std::uint8_t>& section, const ExifInfo& info) {
  const std::optional<GpsDirectory>& gps = info.gps();
  const ByteOrderReader order(section, info.bigEndian());
  if (!gps || !order.Holds(gps->ifd0Pos, 2)) return false;
  const auto at = [&](std::size_t position) { return section.begin() + static_cast<std::ptrdiff_t>(position); };
  for (const ByteRange& range : gps->ranges)
    if (range.end <= section.size() && !info.UsedOutsideGps(range)) std::fill(at(range.start), at(range.end), 0);

  // The walk found the entry inside IFD0's table, so the count and the
  // entries read; the link may be cut off by the block's end.
  const std::uint16_t count = order.U16At(gps->ifd0Pos);
  const std::size_t end = std::min(gps->ifd0Pos + 2 + 12 * std::size_t{count} + 4, section.size());
  std::copy(at(gps->entryPos + 12), at(end), at(gps->entryPos));
  std::fill(at(end - 12), at(end), 0);
  order.WriteU16(section, gps->ifd0Pos, static_cast<std::uint16_t>(count - 1));
  return true;
}

}  // namespace lumivo
