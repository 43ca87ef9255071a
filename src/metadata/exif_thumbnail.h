#pragma once
// The EXIF block's thumbnail after the picture was turned upright: turned
// the same way, or dropped when that cannot be done, never left sideways.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "core/result.h"
#include "metadata/exif_info.h"

namespace lumivo {

// The most a stored section can hold: its length field counts itself.
inline constexpr std::size_t kMaximumSectionBytes = 0xFFFF;

// Given a thumbnail (a complete JPEG stream) and the EXIF orientation of
// the picture it shows, the same picture turned upright and compressed
// again in at most `room` bytes. Injected by whoever links an encoder.
using ThumbnailTurn = std::function<Result<std::vector<std::uint8_t>>(std::span<const std::uint8_t> thumbnail,
                                                                      int orientation, std::size_t room)>;

enum class ThumbnailChange : std::uint8_t { None, Turned, Dropped };

// For a picture turned by `orientation` (2 to 8): the thumbnail of the
// stored EXIF section `section` (parsed as `info`) becomes the turned one,
// its offset, length and the section's length field patched; nothing else
// moves. One that cannot be turned (not JPEG, undecodable, no `turn`, no
// room) is unlinked from IFD0 and its bytes cleared.
ThumbnailChange TurnThumbnail(std::vector<std::uint8_t>& section, const ExifInfo& info, int orientation,
                              const ThumbnailTurn& turn);

// Unlinks the thumbnail directory from IFD0 and clears the thumbnail's
// bytes, or cuts them off when they end the section (its length field then
// set when it fits). None when IFD0 links to no directory.
ThumbnailChange DropThumbnail(std::vector<std::uint8_t>& section, const ExifInfo& info);

}  // namespace lumivo
