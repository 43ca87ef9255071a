#pragma once
// A source's metadata blocks as the JPEG segments that carry them: EXIF and
// XMP in APP1, the ICC profile in numbered APP2 chunks.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace lumivo {

struct JpegSection;

inline constexpr std::string_view kExifSignature{"Exif\0\0", 6};
inline constexpr std::string_view kXmpSignature{"http://ns.adobe.com/xap/1.0/\0", 29};
inline constexpr std::string_view kIccSignature{"ICC_PROFILE\0", 12};
// Profile bytes in one APP2 chunk: the segment's most, less its length,
// signature, number and count.
inline constexpr std::size_t kMostIccChunkBytes = 0xFFFF - 2 - 12 - 2;
inline constexpr std::size_t kMostIccChunks = 255;

// A stored section: two length bytes, the signature, the payload. The
// length field is right only when the section fits a segment (0xFFFF).
std::vector<std::uint8_t> StoredSection(std::string_view signature, std::span<const std::uint8_t> payload);

// What follows the signature in a stored section; empty when the section
// does not carry the signature.
std::span<const std::uint8_t> SectionPayload(std::span<const std::uint8_t> section, std::string_view signature);

// Sets the length field; false when the section is too long for one.
bool StoreSectionLength(std::vector<std::uint8_t>& section);

// The profile as stored APP2 sections, numbered from 1; none when it is
// empty or needs more than 255 chunks.
std::vector<std::vector<std::uint8_t>> IccChunkSections(std::span<const std::uint8_t> profile);

// The profile the APP2 chunks carry, joined in the order given (past
// each chunk's signature, number and count); empty when a chunk is no ICC
// chunk.
std::vector<std::uint8_t> IccProfileOfChunks(const std::vector<const JpegSection*>& chunks);

}  // namespace lumivo
