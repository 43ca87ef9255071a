/*
 * Scans XMP as plain text rather than parsing the XML. It finds the prefixes bound to a namespace,
 * locates properties written as attributes or elements, and describes each change as an Edit
 * giving a position, a length and replacement text. SortEdits orders the edits and drops overlaps;
 * Apply rebuilds the text in one pass and balances the length change against the blanks before the
 * trailer; StorePacket writes the result back under a new big-endian length.
 */
#include "metadata/xmp_text.h"

#include <algorithm>

namespace lumivo::xmp {

namespace {

constexpr std::string_view kTrailer = "<?xpacket end=";

bool IsWanted(std::span<const std::string_view> names, std::string_view name) {
  return std::any_of(names.begin(), names.end(), [&](std::string_view wanted) {
    // For example, "GPS*" matches "GPSLatitude", while "City" matches only "City".
    return wanted.ends_with('*') ? name.starts_with(wanted.substr(0, wanted.size() - 1)) : name == wanted;
  });
}

// Where the element whose start tag opens at `open` ends: after its "/>",
// or after the end tag of `qualified`, counting elements of that name
// nested inside it. npos when the packet ends first.
std::size_t ElementEnd(std::string_view text, std::size_t open, std::string_view qualified) {
  // A start tag ending in "/>" is an empty element, which ends right there.
  std::size_t close = text.find('>', open);
  if (close == std::string_view::npos) return close;
  if (text[close - 1] == '/') return close + 1;
  int depth = 1;
  for (std::size_t at = text.find(qualified, close); at != std::string_view::npos; at = text.find(qualified, at + 1)) {
    const std::size_t after = at + qualified.size();
    // With at < 2 there is no room for "</" before the name; a longer name that merely starts with
    // the qualified one is skipped.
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

}  // namespace

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Bytes from 0x80 up count as name characters so UTF-8 names are not split; ':' counts too, so
// callers that want the prefix or the local name stop at it themselves.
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
  // The value ends at the next quote of the same kind, so a double-quoted value may contain single
  // quotes; begin and end bracket the value without its quotes.
  end = text.find(text[at], at + 1);
  begin = at + 1;
  return end != std::string_view::npos;
}

std::vector<std::string> Prefixes(std::string_view text, std::string_view uri) {
  constexpr std::string_view kBinding = "xmlns:";
  std::vector<std::string> found;
  // Each "xmlns:" is read as a prefix, optional blanks, '=' and a quoted URI; a prefix bound to
  // `uri` is kept only once, even when several elements declare it.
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

void FindProperties(std::string_view text, std::string_view prefix, std::span<const std::string_view> names,
                    std::vector<Edit>& edits) {
  const std::string lead = std::string(prefix) + ":";
  for (std::size_t at = text.find(lead, 1); at != std::string_view::npos; at = text.find(lead, at + 1)) {
    std::size_t after = at + lead.size();
    while (after < text.size() && IsNameChar(text[after]) && text[after] != ':') ++after;
    // For prefix exif with names {GPS*}, exif:GPSAltitude is taken and exif:ColorSpace is not.
    if (!IsWanted(names, text.substr(at + lead.size(), after - at - lead.size()))) continue;
    std::size_t start = at, end = std::string_view::npos;
    // An element is removed from its '<' through its end, nested elements of the same name
    // included.
    if (text[at - 1] == '<') {
      start = at - 1;
      end = ElementEnd(text, at, text.substr(at, after - at));
    } else if (IsSpace(text[at - 1])) {
      const std::size_t equals = SkipSpaces(text, after);
      std::size_t begin = 0, close = 0;
      if (equals < text.size() && text[equals] == '=' && QuotedValue(text, SkipSpaces(text, equals + 1), begin, close))
        end = close + 1;
    }
    // A match after any other character, or one without a complete end, makes no edit.
    if (end == std::string_view::npos) continue;
    while (start > 0 && IsSpace(text[start - 1])) --start;
    // The blanks before the property go with it, and the empty replacement deletes the whole span.
    edits.push_back({start, end - start, {}});
    // The search resumes after the removed span, so properties inside a removed structure make no
    // second edit.
    at = end - 1;
  }
}

void SortEdits(std::vector<Edit>& edits) {
  std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.at < b.at; });
  // The predicate compares each edit with the last one kept, so an edit starting inside it is
  // dropped and the kept edits never overlap.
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
  // The bytes after the last edit are unchanged, so the edit ends that far before the end of
  // `out`.
  const std::size_t edited = out.size() - (text.size() - copied);  // the last edit ends here
  const std::size_t trailer = out.rfind(kTrailer);
  // Padding only counts when it lies after the last edit; with no net change, no trailer, or the
  // trailer before an edit, the rebuilt text stays as it is.
  if (growth == 0 || trailer == std::string::npos || trailer < edited) return out;
  std::size_t padding = trailer;
  while (padding > edited && IsSpace(out[padding - 1])) --padding;
  // The last blank before the trailer (its line end) stays.
  const std::size_t keep = trailer > padding ? 1 : 0;
  // Growth is taken out only when the blanks besides the kept one suffice: growth 2 with 10 blanks
  // erases the 2 just before the kept blank. Shrinkage is always made up with spaces, so the
  // packet keeps its size.
  if (growth > 0 && trailer - padding >= static_cast<std::size_t>(growth) + keep)
    out.erase(trailer - keep - static_cast<std::size_t>(growth), static_cast<std::size_t>(growth));
  else if (growth < 0)
    out.insert(trailer - keep, static_cast<std::size_t>(-growth), ' ');
  return out;
}

std::string_view PacketText(std::span<const std::uint8_t> section) {
  // The returned view points into the section's bytes, so it is only valid until the section
  // changes.
  return {reinterpret_cast<const char*>(section.data()) + kPacketStart, section.size() - kPacketStart};
}

void StorePacket(std::vector<std::uint8_t>& section, std::string_view packet) {
  section.resize(kPacketStart);
  section.insert(section.end(), packet.begin(), packet.end());
  // The size counts the two length bytes themselves, as a JPEG segment length does; 1031 bytes are
  // stored as 04 07.
  section[0] = static_cast<std::uint8_t>(section.size() >> 8);
  section[1] = static_cast<std::uint8_t>(section.size());
}

bool StoreEdits(std::vector<std::uint8_t>& section, std::string_view text, std::vector<Edit> edits) {
  SortEdits(edits);
  if (edits.empty()) return false;
  // Apply finishes before StorePacket resizes the section, so `text`, which views the old bytes,
  // is still valid while it is read.
  StorePacket(section, Apply(text, std::move(edits)));
  return true;
}

}  // namespace lumivo::xmp
