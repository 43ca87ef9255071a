/*
 * Strips location properties from an XMP packet. For each namespace in the table, every prefix the
 * packet binds to it is searched for the listed names, and all the removals are stored in a single
 * rebuild.
 */
#include "metadata/xmp_location.h"

#include <string_view>

#include "metadata/xmp_packet.h"
#include "metadata/xmp_text.h"

namespace lumivo {

namespace {

using namespace xmp;

struct LocationProperties {
  std::string_view uri;
  std::vector<std::string_view> names;
};

// A name ending in '*' matches any property that starts with what comes before it, so GPS* covers
// every exif:GPS property.
const LocationProperties kLocation[] = {
    {"http://ns.adobe.com/exif/1.0/", {"GPS*"}},
    {"http://ns.adobe.com/photoshop/1.0/", {"City", "State", "Country"}},
    {"http://iptc.org/std/Iptc4xmpCore/1.0/xmlns/", {"Location", "CountryCode"}},
    {"http://iptc.org/std/Iptc4xmpExt/2008-02-29/", {"LocationShown", "LocationCreated"}},
};

}  // namespace

bool RemoveXmpLocation(std::vector<std::uint8_t>& section) {
  if (!IsXmpPacket(section)) return false;
  const std::string_view text = PacketText(section);
  std::vector<Edit> edits;
  for (const LocationProperties& properties : kLocation)
    for (const std::string& prefix : Prefixes(text, properties.uri)) FindProperties(text, prefix, properties.names, edits);
  return StoreEdits(section, text, std::move(edits));
}

}  // namespace lumivo
