#include "metadata/xmp_text.h"

#include <algorithm>

namespace lumivo::xmp {

namespace {

constexpr std::string_view kTrailer = "<?xpacket end=";

}  // namespace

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

bool QuotedValue(std::string_view text, std::size_t at, std::size_t& begin, std::size_t& end) {
  if (at >= text.size() || (text[at] != '"' && text[at] != '\'')) return false;
  end = text.find(text[at], at + 1);
  begin = at + 1;
  return end != std::string_view::npos;
}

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

void SortEdits(std::vector<Edit>& edits) {
  std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.at < b.at; });
  edits.erase(std::unique(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return b.at < a.at + a.length; }),
              edits.end());
}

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

std::string_view PacketText(std::span<const std::uint8_t> section) {
  return {reinterpret_cast<const char*>(section.data()) + kPacketStart, section.size() - kPacketStart};
}

void StorePacket(std::vector<std::uint8_t>& section, std::string_view packet) {
  section.resize(kPacketStart);
  section.insert(section.end(), packet.begin(), packet.end());
  section[0] = static_cast<std::uint8_t>(section.size() >> 8);
  section[1] = static_cast<std::uint8_t>(section.size());
}

}  // namespace lumivo::xmp
