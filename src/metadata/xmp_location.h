#pragma once
// Removing the location from an XMP packet, in place like UpdateXmpPacket.

#include <cstdint>
#include <vector>

namespace lumivo {

// Takes out of the stored section's XMP packet every exif:GPS* property,
// photoshop:City, photoshop:State and photoshop:Country,
// Iptc4xmpCore:Location and Iptc4xmpCore:CountryCode, and the structures
// Iptc4xmpExt:LocationShown and Iptc4xmpExt:LocationCreated, written as
// attributes or as elements under whatever prefixes the packet binds to
// their namespaces, each with the blanks before it. The trailing padding
// grows by what was removed, so the packet keeps its size; one without
// padding gets shorter. True when something was removed.
bool RemoveXmpLocation(std::vector<std::uint8_t>& section);

}  // namespace lumivo
