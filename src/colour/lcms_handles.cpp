/*
 * Opens ICC profiles from memory, muting lcms2's error log once per process first.
 */
#include "colour/lcms_handles.h"

#include <limits>
#include <mutex>

namespace lumivo {

namespace {

void Quiet(cmsContext, cmsUInt32Number, const char*) {}

}  // namespace

ProfileHandle OpenProfile(std::span<const std::uint8_t> bytes) {
  static std::once_flag quiet;
  std::call_once(quiet, [] { cmsSetLogErrorHandler(Quiet); });
  // Empty input, or more bytes than a 32-bit length holds, gives an empty handle without calling
  // lcms2.
  if (bytes.empty() || bytes.size() > std::numeric_limits<cmsUInt32Number>::max()) return ProfileHandle();
  return ProfileHandle(cmsOpenProfileFromMem(bytes.data(), static_cast<cmsUInt32Number>(bytes.size())));
}

}  // namespace lumivo
