#include "metadata/xmp_packet.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "metadata/exif_thumbnail.h"

namespace lumivo {

namespace {

constexpr std::string_view kSignature{"http://ns.adobe.com/xap/1.0/\0", 29};
constexpr std::size_t kPacketStart = 2 + kSignature.size();
constexpr std::string_view kTiffNamespace = "http://ns.adobe.com/tiff/1.0/";
constexpr std::string_view kExifNamespace = "http://ns.adobe.com/exif/1.0/";
constexpr std::string_view kTrailer = "<?xpacket end=";
constexpr std::size_t kMaximumDigits = 10;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsDigit(c) || c == '_' || c == '-' || c == '.' ||
         c == ':' || static_cast<unsigned char>(c) >= 0x80;
}

std::size_t SkipSpaces(std::string_view text, std::size_t at) {
  while (at < text.size() && IsSpace(text[at])) ++at;
  return at;
}

// A quoted attribute value starting at `at`: where its text begins and ends.
bool QuotedValue(std::string_view text, std::size_t at, std::size_t& begin, std::size_t& end) {
  if (at >= text.size() || (text[at] != '"' && text[at] != '\'')) return false;
  end = text.find(text[at], at + 1);
  begin = at + 1;
  return end != std::string_view::npos;
}

// The prefixes bound to `uri` by xmlns:prefix="uri" anywhere in the packet.
std::vector<std::string> Prefixes(std::string_view text, std::string_view uri) {
  constexpr std::string_view kBinding = "xmlns:";
  std::vector<std::string> found;
  for (std::size_t at = text.find(kBinding); at != std::string_view::npos; at = text.find(kBinding, at + 1)) {
    std::size_t end = at + kBinding.size();
    while (end < text.size() && IsNameChar(text[end]) && text[end] != ':') ++end;
    const std::string prefix(text.substr(at + kBinding.size(), end - at - kBinding.size()));
    const std::size_t equals = SkipSpaces(text, end);
    std::size_t begin = 0, close = 0;
    if (prefix.empty() || equals >= text.size() || text[equals] != '=' ||
        !QuotedValue(text, SkipSpaces(text, equals + 1), begin, close))
      continue;
    if (text.substr(begin, close - begin) == uri && std::find(found.begin(), found.end(), prefix) == found.end())
      found.push_back(prefix);
  }
  return found;
}

struct Edit {
  std::size_t at = 0;
  std::size_t length = 0;
  std::string text;
};

// Every decimal value of the property `name` (qualified), as an attribute
// (name="6") or as an element's text (<name>6</name>), to become `value`.
void FindValues(std::string_view text, std::string_view name, const std::string& value, std::vector<Edit>& edits) {
  for (std::size_t at = text.find(name, 1); at != std::string_view::npos; at = text.find(name, at + 1)) {
    const std::size_t after = at + name.size();
    if (after >= text.size() || IsNameChar(text[after])) continue;
    std::size_t begin = 0, end = 0;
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
      continue;
    }
    begin = SkipSpaces(text, begin);
    while (end > begin && IsSpace(text[end - 1])) --end;
    if (begin == end || end - begin > kMaximumDigits || !std::all_of(text.begin() + begin, text.begin() + end, IsDigit))
      continue;
    if (text.substr(begin, end - begin) != value) edits.push_back({begin, end - begin, value});
  }
}

// The packet with the edits made, its trailing padding taking up what the
// edits added or removed as far as it can.
std::string Apply(std::string_view text, std::vector<Edit> edits) {
  std::string out;
  out.reserve(text.size() + 64);
  std::size_t copied = 0;
  std::ptrdiff_t growth = 0;
  for (const Edit& edit : edits) {
    out.append(text.substr(copied, edit.at - copied));
    out.append(edit.text);
    copied = edit.at + edit.length;
    growth += static_cast<std::ptrdiff_t>(edit.text.size()) - static_cast<std::ptrdiff_t>(edit.length);
  }
  out.append(text.substr(copied));
  const std::size_t edited = out.size() - (text.size() - copied);  // the last edit ends here
  const std::size_t trailer = out.rfind(kTrailer);
  if (growth == 0 || trailer == std::string::npos || trailer < edited) return out;
  std::size_t padding = trailer;
  while (padding > edited && IsSpace(out[padding - 1])) --padding;
  // The last blank before the trailer (its line end) stays.
  const std::size_t keep = trailer > padding ? 1 : 0;
  if (growth > 0 && trailer - padding >= static_cast<std::size_t>(growth) + keep)
    out.erase(trailer - keep - static_cast<std::size_t>(growth), static_cast<std::size_t>(growth));
  else if (growth < 0)
    out.insert(trailer - keep, static_cast<std::size_t>(-growth), ' ');
  return out;
}

}  // namespace

bool IsXmpPacket(std::span<const std::uint8_t> section) {
  return section.size() >= kPacketStart && std::memcmp(section.data() + 2, kSignature.data(), kSignature.size()) == 0;
}

bool UpdateXmpPacket(std::vector<std::uint8_t>& section, const XmpUpdate& update) {
  if (!IsXmpPacket(section)) return false;
  const std::string_view text(reinterpret_cast<const char*>(section.data()) + kPacketStart,
                              section.size() - kPacketStart);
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
  std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.at < b.at; });
  edits.erase(std::unique(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return b.at < a.at + a.length; }),
              edits.end());
  if (edits.empty()) return false;

  std::string packet = Apply(text, edits);
  if (kPacketStart + packet.size() > kMaximumSectionBytes) {
    // No room to grow: only what keeps or shortens its value (the orientation).
    std::erase_if(edits, [](const Edit& edit) { return edit.text.size() > edit.length; });
    if (edits.empty()) return false;
    packet = Apply(text, edits);
  }
  section.resize(kPacketStart);
  section.insert(section.end(), packet.begin(), packet.end());
  section[0] = static_cast<std::uint8_t>(section.size() >> 8);
  section[1] = static_cast<std::uint8_t>(section.size());
  return true;
}

}  // namespace lumivo
