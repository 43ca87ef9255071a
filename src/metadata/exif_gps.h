#pragma once
// Removing the location from an EXIF block: the GPS directory goes, every
// other tag stays where it was.

#include <cstdint>
#include <vector>

#include "metadata/exif_info.h"

namespace lumivo {

// For the stored EXIF section `section` (parsed as `info`): IFD0's GPSInfo
// entry is taken out (the entries after it and IFD0's link move up, the
// freed bytes cleared), and the GPS directory's table and the values it
// stores apart are cleared where nothing else uses their bytes. Nothing
// else moves, so every other offset stays right; positions in `info` after
// the entry do not. True when IFD0 linked to a GPS directory.
bool RemoveGpsDirectory(std::vector<std::uint8_t>& section, const ExifInfo& info);

}  // namespace lumivo
