#include "batch/load_plan.h"

#include <utility>

namespace lumivo {

namespace {

bool Turned(int orientation) { return orientation >= 2 && orientation <= 8; }
bool QuarterTurned(int orientation) { return orientation >= 5 && orientation <= 8; }

PictureSize Swapped(PictureSize size) { return {size.height, size.width}; }

// Both sides shrink or keep their length, and not both keep it.
bool Reduces(PictureSize output, PictureSize from) {
  return output != from && output.width >= 1 && output.height >= 1 && output.width <= from.width &&
         output.height <= from.height;
}

// libjpeg's largest reduction 1/2, 1/4 or 1/8 that leaves the picture at
// least twice `wanted` on both sides: the DCT averages at no cost, the
// filter does the rest. 1 when even 1/2 would not.
int ShrinkFor(PictureSize full, PictureSize wanted) {
  for (const int denominator : {8, 4, 2}) {
    const auto scaled = [denominator](int side) { return (std::int64_t{side} + denominator - 1) / denominator; };
    if (scaled(full.width) >= 2 * std::int64_t{wanted.width} && scaled(full.height) >= 2 * std::int64_t{wanted.height})
      return denominator;
  }
  return 1;
}

}  // namespace

LoadPlan MakeLoadPlan(const SourceFacts& source, const RoadChoices& choices) {
  LoadPlan plan;
  const bool quarter = QuarterTurned(source.orientation);
  plan.turn = Turned(source.orientation) ? source.orientation : 0;
  plan.upright = quarter ? Swapped(source.stored) : source.stored;
  plan.output = TargetSize(choices.size, plan.upright);
  plan.smooth = choices.size.smooth;
  const PictureSize storedOutput = quarter ? Swapped(plan.output) : plan.output;
  plan.rows.output = storedOutput;
  if (choices.keepAlpha) {
    // Reduced as rows, it would be laid over white.
  } else if (plan.smooth && Reduces(storedOutput, source.stored)) {
    plan.rows.reduction = Reduction::Smooth;
    plan.rows.shrink = ShrinkFor(source.stored, storedOutput);
  } else if (!plan.smooth && !plan.turn && storedOutput != source.stored) {
    // Nearest neighbour picks in the upright picture: a mirrored axis
    // would pick other rows, so a turned picture is stretched after its turn.
    plan.rows.reduction = Reduction::Nearest;
  }
  // The output is held whole for a turn, and for a smooth enlargement,
  // which the size step makes after the load; a watermark holds its band.
  plan.streams = choices.encoder && !plan.turn && !choices.keepAlpha &&
                 (plan.rows.reduction != Reduction::None || storedOutput == source.stored);
  plan.watermarkBand = plan.streams && choices.watermark;
  return plan;
}

}  // namespace lumivo
