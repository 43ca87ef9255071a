#pragma once
// The one decision of how a picture reaches its output: made once per
// entry from what the source's header says and what the settings ask, a
// plain value that the road of one picture (batch/picture_road.h) follows.

#include <cstdint>

#include "core/bitmap.h"
#include "core/output_route.h"
#include "imaging/sizing.h"

namespace lumivo {

// What the source says of itself before any row is decoded.
struct SourceFacts {
  PictureSize stored;    // as the file stores it
  int orientation = 0;   // the EXIF turn still to apply, 2..8; else none
};

// What the settings ask of the road.
struct RoadChoices {
  SizeRequest size;
  bool watermark = false;  // a watermark is drawn over the output
  bool encoder = true;     // false: the road ends in a bitmap (previews)
  // The encoder keeps alpha and the source may have some: the picture is
  // loaded whole in its own format, so that its alpha reaches the output.
  bool keepAlpha = false;
};

struct LoadPlan {
  PictureSize upright;   // the picture as shown
  PictureSize output;    // the output, as shown
  bool smooth = false;   // the filter: smooth, or nearest neighbour
  // What the decoder's rows go through as they come, in the stored
  // orientation (a turned picture is reduced before it is turned): the
  // reader's part of the plan.
  RowsPlan rows;
  int turn = 0;          // the orientation turned after the load, 2..8; else none
  // The rows may go on to the encoder as they are made (when the reader
  // hands them over from the top); otherwise the output is held whole in a
  // bitmap. What the rows did not reach (a smooth enlargement, rows that
  // come in any order) the size step makes after the load.
  bool streams = false;
  // On a streaming road, the rows from the watermark's first one on are
  // held until it is drawn over them.
  bool watermarkBand = false;
  friend bool operator==(const LoadPlan&, const LoadPlan&) = default;
};

LoadPlan MakeLoadPlan(const SourceFacts& source, const RoadChoices& choices);

}  // namespace lumivo
