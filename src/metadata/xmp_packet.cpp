/*
 * Edits an XMP packet's text so that its orientation, pixel dimensions and colour space match the
 * output picture. Each function collects edits under every prefix bound to the right namespace,
 * either replacing a decimal value or removing a property. The edits are then sorted and applied
 * in one rebuild, which takes up length changes in the trailing padding where it can, before the
 * section's length field is rewritten.
 */
#include "metadata/xmp_packet.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "metadata/exif_thumbnail.h"
#include "metadata/xmp_text.h"

namespace lumivo {

namespace {

using namespace xmp;

constexpr std::string_view kTiffNamespace = "http://ns.adobe.com/tiff/1.0/";
constexpr std::string_view kExifNamespace = "http://ns.adobe.com/exif/1.0/";
constexpr std::string_view kPhotoshopNamespace = "http://ns.adobe.com/photoshop/1.0/";
// Ten digits are as many as a positive int needs; longer runs are not treated as a size or an
// orientation.
constexpr std::size_t kMaximumDigits = 10;

// Every decimal value of the property `name` (qualified), as an attribute
// (name="6") or as an element's text (<name>6</name>), to become `value`.
void FindValues(std::string_view text, std::string_view name, const std::string& value, std::vector<Edit>& edits) {
  // The search starts at 1 so that text[at - 1] can always be read; a match followed by a name
  // character is a longer name, such as tiff:OrientationX, and is skipped.
  for (std::size_t at = text.find(name, 1); at != std::string_view::npos; at = text.find(name, at + 1)) {
    const std::size_t after = at + name.size();
    if (after >= text.size() || IsNameChar(text[after])) continue;
    std::size_t begin = 0, end = 0;
    // After '<' the name opens an element, whose value is the text up to the next '<'; an empty
    // element ending in "/>" has no value.
    if (text[at - 1] == '<') {
      const std::size_t close = text.find('>', after);
      if (close == std::string_view::npos || text[close - 1] == '/') continue;
      begin = close + 1;
      end = text.find('<', begin);
      if (end == std::string_view::npos) continue;
    } else if (IsSpace(text[at - 1])) {
      const std::size_t equals = SkipSpaces(text, after);
      if (equals >= text.size() || text[equals] != '=' || !QuotedValue(text, SkipSpaces(text, equals + 1), begin, end))
        continue;
    } else {
      // Anything else, such as the name inside an end tag after '/', is not a property to edit.
      continue;
    }
    // Blanks around the value stay and only the digits are replaced, so " 6 " becomes " 1 ".
    begin = SkipSpaces(text, begin);
    while (end > begin && IsSpace(text[end - 1])) --end;
    if (begin == end || end - begin > kMaximumDigits || !std::all_of(text.begin() + begin, text.begin() + end, IsDigit))
      continue;
    // A value already equal to the new one makes no edit, so a packet that is already correct
    // returns false.
    if (text.substr(begin, end - begin) != value) edits.push_back({begin, end - begin, value});
  }
}

}  // namespace

bool IsXmpPacket(std::span<const std::uint8_t> section) {
  // The signature follows the two length bytes; a section shorter than the packet start holds no
  // packet.
  return section.size() >= kPacketStart && std::memcmp(section.data() + 2, kSignature.data(), kSignature.size()) == 0;
}

bool UpdateXmpPacket(std::vector<std::uint8_t>& section, const XmpUpdate& update) {
  if (!IsXmpPacket(section)) return false;
  const std::string_view text = PacketText(section);
  std::vector<Edit> edits;
  for (const std::string& prefix : Prefixes(text, kTiffNamespace)) {
    if (update.upright) FindValues(text, prefix + ":Orientation", "1", edits);
    if (update.width > 0) FindValues(text, prefix + ":ImageWidth", std::to_string(update.width), edits);
    if (update.height > 0) FindValues(text, prefix + ":ImageLength", std::to_string(update.height), edits);
  }
  for (const std::string& prefix : Prefixes(text, kExifNamespace)) {
    if (update.width > 0) FindValues(text, prefix + ":PixelXDimension", std::to_string(update.width), edits);
    if (update.height > 0) FindValues(text, prefix + ":PixelYDimension", std::to_string(update.height), edits);
  }
  // Sorting also drops overlapping edits, which Apply needs in order to copy the text in one
  // forward pass.
  SortEdits(edits);
  if (edits.empty()) return false;

  std::string packet = Apply(text, edits);
  // Apply has already taken any growth out of the padding where it could, so the limit is only
  // passed when the padding was too short.
  if (kPacketStart + packet.size() > kMaximumSectionBytes) {
    // No room to grow: only what keeps or shortens its value (the orientation).
    std::erase_if(edits, [](const Edit& edit) { return edit.text.size() > edit.length; });
    if (edits.empty()) return false;
    // With only same-length or shorter values left, the packet cannot grow, so this result fits.
    packet = Apply(text, edits);
  }
  StorePacket(section, packet);
  return true;
}

bool MarkXmpSrgb(std::vector<std::uint8_t>& section) {
  if (!IsXmpPacket(section)) return false;
  const std::string_view text = PacketText(section);
  std::vector<Edit> edits;
  // Every plain-number exif:ColorSpace other than 1 becomes 1.
  for (const std::string& prefix : Prefixes(text, kExifNamespace)) FindValues(text, prefix + ":ColorSpace", "1", edits);
  constexpr std::string_view kProfileName[] = {"ICCProfile"};
  // photoshop:ICCProfile is removed whole, as an attribute or an element, together with the blanks
  // before it.
  for (const std::string& prefix : Prefixes(text, kPhotoshopNamespace)) FindProperties(text, prefix, kProfileName, edits);
  return StoreEdits(section, text, std::move(edits));
}

}  // namespace lumivo
