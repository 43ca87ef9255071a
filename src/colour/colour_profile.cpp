/*
 * Reads raw ICC profile bytes for two answers: the colour model the header declares, and whether
 * an RGB profile matches sRGB closely enough that 8-bit pixels could not show a difference. The
 * model test reads only the header. The sRGB test opens the profile with lcms2 and compares it tag
 * by tag with lcms2's built-in sRGB, so a profile that fails to open, lacks a tag or is no
 * matrix-shaper is not sRGB.
 */
#include "colour/colour_profile.h"

#include <cmath>
#include <cstring>

#include "colour/lcms_handles.h"

namespace lumivo {

namespace {

constexpr std::size_t kHeaderBytes = 128;

// What 8-bit pixels cannot show: colorants within this of sRGB's, curves
// within half a level.
constexpr double kColorantTolerance = 0.002;
constexpr float kCurveTolerance = 0.5F / 255.0F;
constexpr int kCurveSteps = 64;

// A missing XYZ tag in either profile counts as a difference, and each of X, Y and Z must lie
// within kColorantTolerance.
bool SameColorant(cmsHPROFILE a, cmsHPROFILE b, cmsTagSignature tag) {
  const auto* x = static_cast<const cmsCIEXYZ*>(cmsReadTag(a, tag));
  const auto* y = static_cast<const cmsCIEXYZ*>(cmsReadTag(b, tag));
  return x && y && std::abs(x->X - y->X) < kColorantTolerance && std::abs(x->Y - y->Y) < kColorantTolerance &&
         std::abs(x->Z - y->Z) < kColorantTolerance;
}

bool SameCurve(cmsHPROFILE a, cmsHPROFILE b, cmsTagSignature tag) {
  const auto* x = static_cast<const cmsToneCurve*>(cmsReadTag(a, tag));
  const auto* y = static_cast<const cmsToneCurve*>(cmsReadTag(b, tag));
  if (!x || !y) return false;
  // Samples 65 points, 0/64 to 64/64, and stops at the first gap wider than half an 8-bit level.
  for (int step = 0; step <= kCurveSteps; ++step) {
    const float at = static_cast<float>(step) / kCurveSteps;
    if (std::abs(cmsEvalToneCurveFloat(x, at) - cmsEvalToneCurveFloat(y, at)) > kCurveTolerance) return false;
  }
  return true;
}

}  // namespace

ColourModel ModelOfProfile(std::span<const std::uint8_t> profile) {
  if (profile.size() < kHeaderBytes) return ColourModel::Other;
  // In an ICC header, bytes 16 to 19 hold the data colour space signature, and the trailing space
  // in "RGB " belongs to it.
  const auto is = [&](const char* space) { return std::memcmp(profile.data() + 16, space, 4) == 0; };
  if (is("GRAY")) return ColourModel::Grey;
  if (is("RGB ")) return ColourModel::Rgb;
  if (is("CMYK")) return ColourModel::Cmyk;
  return ColourModel::Other;
}

bool IsSrgbProfile(std::span<const std::uint8_t> profile) {
  if (ModelOfProfile(profile) != ColourModel::Rgb) return false;
  const ProfileHandle given = OpenProfile(profile);
  const ProfileHandle srgb(cmsCreate_sRGBProfile());
  if (!given || !srgb || !cmsIsMatrixShaper(given.get())) return false;
  for (const cmsTagSignature colorant : {cmsSigRedColorantTag, cmsSigGreenColorantTag, cmsSigBlueColorantTag})
    if (!SameColorant(given.get(), srgb.get(), colorant)) return false;
  for (const cmsTagSignature curve : {cmsSigRedTRCTag, cmsSigGreenTRCTag, cmsSigBlueTRCTag})
    if (!SameCurve(given.get(), srgb.get(), curve)) return false;
  return true;
}

}  // namespace lumivo
