/*
 * Table test for MakeLoadPlan: from the stored size, an orientation value and RoadChoices it
 * decides the output sizes, how rows are reduced and shrunk while loading, the turn to apply, and
 * whether rows stream or must be held. Each PlanCase gives the inputs and every plan field it
 * expects. Two more tests cover a road that ends in a bitmap and a picture whose alpha is kept,
 * where streaming is off.
 */
#include "batch/load_plan.h"

#include <gtest/gtest.h>

namespace lumivo {
namespace {

struct PlanCase {
  const char* name;
  PictureSize stored;
  SizeRequest size;
  // Orientation value as stored; below, 0, 1 and 9 give turn 0, while 3, 6 and 8 give themselves.
  int orientation;
  bool watermark;
  // What the plan must say.
  PictureSize output;      // as shown
  PictureSize rowsOutput;  // in the stored orientation
  Reduction reduction;
  // Factor the rows are divided by while loading, before any reduction.
  int shrink;
  int turn;
  bool streams;
  bool band;  // rows from the watermark's first one on held
};

// Positional SizeRequest values: the case labels read 50 as half, 10 as a tenth and 200 as twice,
// and a true sixth field makes the reduction smooth.
constexpr SizeRequest kOriginal{};
constexpr SizeRequest kHalf{-1, -1, 50};
constexpr SizeRequest kHalfSmooth{-1, -1, 50, false, false, true};
constexpr SizeRequest kTenthSmooth{-1, -1, 10, false, false, true};
constexpr SizeRequest kDouble{-1, -1, 200};
constexpr SizeRequest kDoubleSmooth{-1, -1, 200, false, false, true};
// 800 by 200 with a true fourth field acts as a box the upright picture fits in: 4000x3000 scaled
// by 200/3000 gives 267x200, rounded from 266.67.
constexpr SizeRequest kWideBox{800, 200, 0, true};
constexpr SizeRequest kOwnSize{300, 600};

// Shrink for the tenth: 4 loads 4000x3000 as 1000x750, still at least twice the 400x300 output,
// while 8 would give 500x375, less than twice. For half, even 2 would give 2000x1500, no more than
// the output, so shrink stays 1.
const PlanCase kCases[] = {
    {"own size, nothing to do: the rows stream", {4000, 3000}, kOriginal, 1, false,
     {4000, 3000}, {4000, 3000}, Reduction::None, 1, 0, true, false},
    {"a watermark holds the rows from its first one on", {4000, 3000}, kOriginal, 1, true,
     {4000, 3000}, {4000, 3000}, Reduction::None, 1, 0, true, true},
    {"half, nearest: rows and columns picked as they come", {4000, 3000}, kHalf, 0, false,
     {2000, 1500}, {2000, 1500}, Reduction::Nearest, 1, 0, true, false},
    {"half, smooth: libjpeg may not shrink, the filter must leave twice", {4000, 3000}, kHalfSmooth, 0, false,
     {2000, 1500}, {2000, 1500}, Reduction::Smooth, 1, 0, true, false},
    {"a tenth, smooth: shrunk on load by a quarter", {4000, 3000}, kTenthSmooth, 0, false,
     {400, 300}, {400, 300}, Reduction::Smooth, 4, 0, true, false},
    {"a tenth, smooth, watermarked: reduced on load, the mark's band held", {4000, 3000}, kTenthSmooth, 0, true,
     {400, 300}, {400, 300}, Reduction::Smooth, 4, 0, true, true},
    {"a turned photo holds its whole output, the watermark no band", {4000, 3000}, kHalfSmooth, 6, true,
     {1500, 2000}, {2000, 1500}, Reduction::Smooth, 1, 6, false, false},
    {"twice, nearest: picked on load as well", {40, 30}, kDouble, 0, false,
     {80, 60}, {80, 60}, Reduction::Nearest, 1, 0, true, false},
    {"twice, smooth: the size step after the load", {40, 30}, kDoubleSmooth, 0, false,
     {80, 60}, {80, 60}, Reduction::None, 1, 0, false, false},
    {"own size changing the proportions", {4000, 3000}, kOwnSize, 0, false,
     {300, 600}, {300, 600}, Reduction::Nearest, 1, 0, true, false},
    {"a half turn, nearest: a mirrored axis picks other rows, loaded whole", {4000, 3000}, kHalf, 3, false,
     {2000, 1500}, {2000, 1500}, Reduction::None, 1, 3, false, false},
    {"a quarter turn, smooth: reduced in the stored orientation, turned after", {4000, 3000}, kTenthSmooth, 6, false,
     {300, 400}, {400, 300}, Reduction::Smooth, 4, 6, false, false},
    {"a quarter turn into a wide box: the box holds the upright picture", {3000, 4000}, kWideBox, 8, false,
     {267, 200}, {200, 267}, Reduction::None, 1, 8, false, false},
    {"orientation values outside 2..8 turn nothing", {4000, 3000}, kHalf, 9, false,
     {2000, 1500}, {2000, 1500}, Reduction::Nearest, 1, 0, true, false},
};

TEST(LoadPlan, FollowsTheSourceAndTheSettings) {
  for (const PlanCase& c : kCases) {
    SCOPED_TRACE(c.name);
    RoadChoices choices;
    choices.size = c.size;
    choices.watermark = c.watermark;
    // In turned cases rowsOutput keeps the stored orientation, while output is the picture as
    // shown.
    const LoadPlan plan = MakeLoadPlan({c.stored, c.orientation}, choices);
    EXPECT_EQ(plan.output, c.output);
    EXPECT_EQ(plan.rows.output, c.rowsOutput);
    EXPECT_EQ(plan.rows.reduction, c.reduction);
    EXPECT_EQ(plan.rows.shrink, c.shrink);
    EXPECT_EQ(plan.turn, c.turn);
    EXPECT_EQ(plan.streams, c.streams);
    EXPECT_EQ(plan.watermarkBand, c.band);
  }
}

TEST(LoadPlan, ARoadEndingInABitmapNeverStreams) {
  RoadChoices preview;
  preview.size = kTenthSmooth;
  // encoder false ends the road in a bitmap: rows are still reduced smoothly, but nothing streams.
  preview.encoder = false;
  const LoadPlan plan = MakeLoadPlan({{4000, 3000}, 0}, preview);
  EXPECT_EQ(plan.rows.reduction, Reduction::Smooth);
  EXPECT_FALSE(plan.streams);
}

TEST(LoadPlan, APictureWhoseAlphaIsKeptLoadsWholeInItsOwnFormat) {
  RoadChoices alpha;
  alpha.size = kTenthSmooth;
  alpha.watermark = true;
  // With keepAlpha the plan drops the reduction on load and the watermark band, though a watermark
  // is asked for and the output is still a tenth.
  alpha.keepAlpha = true;
  const LoadPlan plan = MakeLoadPlan({{4000, 3000}, 0}, alpha);
  EXPECT_EQ(plan.output, (PictureSize{400, 300}));
  EXPECT_EQ(plan.rows.reduction, Reduction::None) << "rows reduced as they come are laid over white";
  EXPECT_EQ(plan.rows.shrink, 1);
  EXPECT_FALSE(plan.streams);
  EXPECT_FALSE(plan.watermarkBand);
}

}  // namespace
}  // namespace lumivo
