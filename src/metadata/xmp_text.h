#pragma once
// Reading and editing an XMP packet's text without an XML parser: names,
// quoted values, namespace prefixes, and edits that keep the packet's size
// where its trailing padding allows.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lumivo::xmp {

inline constexpr std::string_view kSignature{"http://ns.adobe.com/xap/1.0/\0", 29};
// Where the packet starts in a stored section: after the length and signature.
inline constexpr std::size_t kPacketStart = 2 + kSignature.size();

bool IsSpace(char c);
bool IsDigit(char c);
bool IsNameChar(char c);
std::size_t SkipSpaces(std::string_view text, std::size_t at);
// A quoted attribute value starting at `at`: where its text begins and ends.
bool QuotedValue(std::string_view text, std::size_t at, std::size_t& begin, std::size_t& end);
// The prefixes bound to `uri` by xmlns:prefix="uri" anywhere in the packet.
std::vector<std::string> Prefixes(std::string_view text, std::string_view uri);

// `length` bytes at `at` become `text`.
struct Edit {
  std::size_t at = 0;
  std::size_t length = 0;
  std::string text;
};

// Edits removing every property under `prefix` whose local name is one of
// `names` (a name ending in '*' stands for every name it begins), written
// as an element or an attribute, each from the blanks before it to its end.
void FindProperties(std::string_view text, std::string_view prefix, std::span<const std::string_view> names,
                    std::vector<Edit>& edits);

// The edits in order, each that overlaps one before it dropped.
void SortEdits(std::vector<Edit>& edits);
// The packet with the edits (in order, not overlapping) made, its trailing
// padding taking up what the edits added or removed as far as it can.
std::string Apply(std::string_view text, std::vector<Edit> edits);

// The edits made on the section's packet (its text `text`); false when
// there are none. For edits that never lengthen it: this minds no
// segment's limit.
bool StoreEdits(std::vector<std::uint8_t>& section, std::string_view text, std::vector<Edit> edits);

// The packet text of a stored section that holds one.
std::string_view PacketText(std::span<const std::uint8_t> section);
// The section's packet replaced, its length field set.
void StorePacket(std::vector<std::uint8_t>& section, std::string_view packet);

}  // namespace lumivo::xmp
