#include "metadata/source_profile.h"

namespace lumivo {

std::vector<std::uint8_t> SourceProfile(const SourceMetadata& metadata) {
  return metadata.jpeg ? metadata.jpeg->profile() : metadata.blocks.icc;
}

}  // namespace lumivo
