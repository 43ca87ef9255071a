/*
 * Picks the profile the decoded pixels are in: an embedded one first, otherwise a made Adobe RGB
 * profile when the EXIF says so.
 */
#include "metadata/source_profile.h"

#include "colour/profile_making.h"
#include "metadata/block_sections.h"
#include "metadata/exif_info.h"

namespace lumivo {

std::vector<std::uint8_t> SourceProfile(const SourceMetadata& metadata) {
  if (metadata.jpeg) {
    std::vector<std::uint8_t> profile = metadata.jpeg->profile();
    const ExifInfo* exif = metadata.jpeg->exifInfo();
    return profile.empty() && exif && exif->saysAdobeRgb() ? AdobeRgbProfile() : profile;
  }
  // An embedded profile wins; with neither a profile nor EXIF there is nothing to go by, so the
  // empty profile is returned.
  if (!metadata.blocks.icc.empty() || metadata.blocks.exif.empty()) return metadata.blocks.icc;
  return ExifInfo(StoredSection(kExifSignature, metadata.blocks.exif)).saysAdobeRgb() ? AdobeRgbProfile()
                                                                                     : std::vector<std::uint8_t>();
}

}  // namespace lumivo
