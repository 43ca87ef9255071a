/*
 * Builds and reads the bodies of JPEG APPn segments: two big-endian length bytes, a signature,
 * then the payload. StoredSection reserves the length bytes and fills them through
 * StoreSectionLength. IccChunkSections splits a profile into numbered chunks built with
 * StoredSection. IccProfileOfChunks reverses this, reading each chunk's payload through
 * SectionPayload.
 */
#include "metadata/block_sections.h"

#include <algorithm>

#include "metadata/metadata_reader.h"

namespace lumivo {

std::vector<std::uint8_t> StoredSection(std::string_view signature, std::span<const std::uint8_t> payload) {
  std::vector<std::uint8_t> section;
  section.reserve(2 + signature.size() + payload.size());
  // Two zero bytes hold the length field's place until StoreSectionLength fills it once the whole
  // section is built.
  section.resize(2);
  section.insert(section.end(), signature.begin(), signature.end());
  section.insert(section.end(), payload.begin(), payload.end());
  (void)StoreSectionLength(section);
  return section;
}

std::span<const std::uint8_t> SectionPayload(std::span<const std::uint8_t> section, std::string_view signature) {
  const std::size_t start = 2 + signature.size();
  // The size is checked first so the signature comparison, which starts just past the length
  // bytes, stays inside the section.
  if (section.size() < start || !std::equal(signature.begin(), signature.end(), section.begin() + 2)) return {};
  return section.subspan(start);
}

std::vector<std::uint8_t> IccProfileOfChunks(const std::vector<const JpegSection*>& chunks) {
  std::vector<std::uint8_t> profile;
  for (const JpegSection* chunk : chunks) {
    const std::span<const std::uint8_t> part = SectionPayload(chunk->bytes, kIccSignature);
    // Each payload must at least hold its number and count bytes; one chunk failing this empties
    // the whole profile rather than leaving a gap. The number bytes are skipped, not checked.
    if (part.size() < 2) return {};
    profile.insert(profile.end(), part.begin() + 2, part.end());
  }
  return profile;
}

bool StoreSectionLength(std::vector<std::uint8_t>& section) {
  // The length counts its own two bytes; e.g. a 300-byte section stores 0x01, 0x2C.
  if (section.size() < 2 || section.size() > 0xFFFF) return false;
  section[0] = static_cast<std::uint8_t>(section.size() >> 8);
  section[1] = static_cast<std::uint8_t>(section.size());
  return true;
}

std::vector<std::vector<std::uint8_t>> IccChunkSections(std::span<const std::uint8_t> profile) {
  // Ceiling division; kMostIccChunkBytes is 65519, so a 70000-byte profile needs 2 chunks of 65519
  // and 4481 bytes, and an empty one needs 0.
  const std::size_t count = (profile.size() + kMostIccChunkBytes - 1) / kMostIccChunkBytes;
  if (count == 0 || count > kMostIccChunks) return {};
  std::vector<std::vector<std::uint8_t>> chunks;
  for (std::size_t i = 0; i < count; ++i) {
    const std::span<const std::uint8_t> part =
        profile.subspan(i * kMostIccChunkBytes, std::min(kMostIccChunkBytes, profile.size() - i * kMostIccChunkBytes));
    // Number and count are one byte each, hence the limit of 255 chunks.
    std::vector<std::uint8_t> payload{static_cast<std::uint8_t>(i + 1), static_cast<std::uint8_t>(count)};
    payload.insert(payload.end(), part.begin(), part.end());
    chunks.push_back(StoredSection(kIccSignature, payload));
  }
  return chunks;
}

}  // namespace lumivo
