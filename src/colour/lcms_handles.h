#pragma once
// lcms2's handles owned, and the one way a profile from a file is opened.

#include <lcms2.h>

#include <cstdint>
#include <memory>
#include <span>

namespace lumivo {

struct ProfileCloser {
  void operator()(cmsHPROFILE profile) const { cmsCloseProfile(profile); }
};
using ProfileHandle = std::unique_ptr<void, ProfileCloser>;

struct TransformDeleter {
  void operator()(cmsHTRANSFORM transform) const { cmsDeleteTransform(transform); }
};
using TransformHandle = std::unique_ptr<void, TransformDeleter>;

struct ToneCurveFree {
  void operator()(cmsToneCurve* curve) const { cmsFreeToneCurve(curve); }
};
using ToneCurveHandle = std::unique_ptr<cmsToneCurve, ToneCurveFree>;

// None for bytes lcms2 refuses; lcms2's complaints are not printed.
ProfileHandle OpenProfile(std::span<const std::uint8_t> bytes);

}  // namespace lumivo
