/*
 * Decides from the source profile's colour model whether rows get converted to sRGB, which profile
 * the output carries, and whether its pixels count as sRGB. TransformOf later builds the transform
 * for the row layout in use.
 */
#include "batch/colour_plan.h"

#include "colour/colour_profile.h"

namespace lumivo {

ColourPlan MakeColourPlan(std::span<const std::uint8_t> sourceProfile, bool convertToSrgb) {
  ColourPlan plan;
  const std::vector<std::uint8_t> profile(sourceProfile.begin(), sourceProfile.end());
  switch (ModelOfProfile(sourceProfile)) {
    case ColourModel::Rgb:
      // A profile lcms2 cannot read converts nothing: it travels on as the
      // source's.
      if (!convertToSrgb || !TransformToSrgb(sourceProfile, SourceSamples::Bgr))
        plan.outputProfile = profile;
      else if (!IsSrgbProfile(sourceProfile))
        plan.convertFrom = profile;
      break;
    case ColourModel::Grey:
      // Grey is converted only when a transform can be built; otherwise the rows stay and no
      // profile is carried.
      if (TransformToSrgb(sourceProfile, SourceSamples::Bgr)) plan.convertFrom = profile;
      break;
    case ColourModel::Cmyk:
    case ColourModel::Other: break;
  }
  // The model is looked up again rather than kept from the switch.
  plan.srgbPixels = plan.outputProfile.empty() && ModelOfProfile(sourceProfile) != ColourModel::Other;
  return plan;
}

std::shared_ptr<const ColourTransform> TransformOf(const ColourPlan& plan, SourceSamples samples) {
  // An empty convertFrom means no transform is built.
  if (plan.convertFrom.empty()) return nullptr;
  return TransformToSrgb(plan.convertFrom, samples);
}

}  // namespace lumivo
