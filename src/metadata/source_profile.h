#pragma once
// The ICC profile that describes a source's samples as decoded.

#include <cstdint>
#include <vector>

#include "metadata/source_metadata.h"

namespace lumivo {

// Empty when nothing describes them.
std::vector<std::uint8_t> SourceProfile(const SourceMetadata& metadata);

}  // namespace lumivo
