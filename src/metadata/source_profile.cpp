#include "metadata/source_profile.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <span>
#include <string_view>

#include "colour/profile_making.h"
#include "metadata/block_sections.h"
#include "readers/tiff_directory.h"

namespace lumivo {

namespace {

constexpr std::uint16_t kExifPointer = 0x8769, kInteroperabilityPointer = 0xA005, kInteroperabilityIndex = 0x0001;

// The directory a LONG pointer of `parent` leads to.
std::optional<TiffDirectory> Linked(std::span<const std::uint8_t> tiff, const TiffDirectory& parent,
                                    std::uint16_t pointer) {
  const std::uint32_t offset = parent.Integer(pointer, 0);
  if (offset == 0) return std::nullopt;
  return TiffDirectory::ReadAt(tiff, offset, parent.bigEndian());
}

// Whether the EXIF block (a TIFF structure) names Adobe RGB: "R03" in the
// interoperability directory under the Exif one.
bool SaysAdobeRgb(std::span<const std::uint8_t> tiff) {
  try {
    const std::optional<TiffDirectory> ifd0 = TiffDirectory::Read(tiff, 0);
    const std::optional<TiffDirectory> exif = ifd0 ? Linked(tiff, *ifd0, kExifPointer) : std::nullopt;
    const std::optional<TiffDirectory> interoperability =
        exif ? Linked(tiff, *exif, kInteroperabilityPointer) : std::nullopt;
    const TiffEntry* index = interoperability ? interoperability->Find(kInteroperabilityIndex) : nullptr;
    if (!index) return false;
    const std::span<const std::uint8_t> value = interoperability->Values(*index);
    constexpr std::string_view kAdobeRgb = "R03";
    return value.size() >= kAdobeRgb.size() && std::equal(kAdobeRgb.begin(), kAdobeRgb.end(), value.begin());
  } catch (const std::exception&) {
    return false;  // a directory outside the block names nothing
  }
}

}  // namespace

std::vector<std::uint8_t> SourceProfile(const SourceMetadata& metadata) {
  std::vector<std::uint8_t> profile = metadata.blocks.icc;
  std::span<const std::uint8_t> exif = metadata.blocks.exif;
  if (metadata.jpeg) {
    profile = metadata.jpeg->profile();
    const JpegSection* section = metadata.jpeg->exifSection();
    exif = section ? SectionPayload(section->bytes, kExifSignature) : std::span<const std::uint8_t>();
  }
  if (profile.empty() && SaysAdobeRgb(exif)) return AdobeRgbProfile();
  return profile;
}

}  // namespace lumivo
