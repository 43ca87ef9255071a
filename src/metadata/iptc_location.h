#pragma once
// Removing the places from a JPEG's IPTC block: the APP13 segment
// "Photoshop 3.0" whose image resources hold the IPTC-IIM datasets.

#include <cstdint>
#include <vector>

namespace lumivo {

// For the stored APP13 section `section` (its two length bytes first): the
// datasets 2:26, 2:27, 2:90, 2:92, 2:95, 2:100 and 2:101 (location code and
// name, city, sub-location, province or state, country code and name) leave
// every IPTC resource, which shrinks with them (padded to an even size as
// before), and so does the segment's length. When anything went, the IPTC
// digest resource goes too: it would no longer match. A section that does
// not read as resources to its end stays as it was. True when something
// was removed.
bool RemoveIptcLocation(std::vector<std::uint8_t>& section);

}  // namespace lumivo
