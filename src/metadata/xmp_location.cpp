#include "metadata/xmp_location.h"

#include <algorithm>
#include <string_view>

#include "metadata/xmp_packet.h"
#include "metadata/xmp_text.h"

namespace lumivo {

namespace {

using namespace xmp;

struct LocationProperties {
  std::string_view uri;
  std::vector<std::string_view> names;  // empty: every name starting with "GPS"
};

const LocationProperties kLocation[] = {
    {"http://ns.adobe.com/exif/1.0/", {}},
    {"http://ns.adobe.com/photoshop/1.0/", {"City", "State", "Country"}},
    {"http://iptc.org/std/Iptc4xmpCore/1.0/xmlns/", {"Location", "CountryCode"}},
    {"http://iptc.org/std/Iptc4xmpExt/2008-02-29/", {"LocationShown", "LocationCreated"}},
};

bool IsLocation(const LocationProperties& properties, std::string_view name) {
  if (properties.names.empty()) return name.starts_with("GPS");
  return std::find(properties.names.begin(), properties.names.end(), name) != properties.names.end();
}

// Where the element whose start tag opens at `open` ends: after its "/>",
// or after the end tag of `qualified`, counting elements of that name
// nested inside it. npos when the packet ends first.
std::size_t ElementEnd(std::string_view text, std::size_t open, std::string_view qualified) {
  std::size_t close = text.find('>', open);
  if (close == std::string_view::npos) return close;
  if (text[close - 1] == '/') return close + 1;
  int depth = 1;
  for (std::size_t at = text.find(qualified, close); at != std::string_view::npos; at = text.find(qualified, at + 1)) {
    const std::size_t after = at + qualified.size();
    if (after >= text.size() || IsNameChar(text[after]) || at < 2) continue;
    if (text[at - 1] == '<') {
      const std::size_t end = text.find('>', after);
      if (end != std::string_view::npos && text[end - 1] != '/') ++depth;
    } else if (text[at - 1] == '/' && text[at - 2] == '<' && --depth == 0) {
      close = text.find('>', after);
      return close == std::string_view::npos ? close : close + 1;
    }
  }
  return std::string_view::npos;
}

// The location properties under `prefix`: each element or attribute from
// the blanks before it to its end.
void FindLocation(std::string_view text, const std::string& prefix, const LocationProperties& properties,
                  std::vector<Edit>& edits) {
  const std::string lead = prefix + ":";
  for (std::size_t at = text.find(lead, 1); at != std::string_view::npos; at = text.find(lead, at + 1)) {
    std::size_t after = at + lead.size();
    while (after < text.size() && IsNameChar(text[after]) && text[after] != ':') ++after;
    if (!IsLocation(properties, text.substr(at + lead.size(), after - at - lead.size()))) continue;
    std::size_t start = at, end = std::string_view::npos;
    if (text[at - 1] == '<') {
      start = at - 1;
      end = ElementEnd(text, at, text.substr(at, after - at));
    } else if (IsSpace(text[at - 1])) {
      const std::size_t equals = SkipSpaces(text, after);
      std::size_t begin = 0, close = 0;
      if (equals < text.size() && text[equals] == '=' && QuotedValue(text, SkipSpaces(text, equals + 1), begin, close))
        end = close + 1;
    }
    if (end == std::string_view::npos) continue;
    while (start > 0 && IsSpace(text[start - 1])) --start;
    edits.push_back({start, end - start, {}});
    at = end - 1;
  }
}

}  // namespace

bool RemoveXmpLocation(std::vector<std::uint8_t>& section) {
  if (!IsXmpPacket(section)) return false;
  const std::string_view text = PacketText(section);
  std::vector<Edit> edits;
  for (const LocationProperties& properties : kLocation)
    for (const std::string& prefix : Prefixes(text, properties.uri)) FindLocation(text, prefix, properties, edits);
  SortEdits(edits);
  if (edits.empty()) return false;
  StorePacket(section, Apply(text, std::move(edits)));
  return true;
}

}  // namespace lumivo
