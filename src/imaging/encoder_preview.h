#pragma once
// The window's quality preview: a picture as an output of the chosen format
// will look, and how large that output is.

#include <cstddef>

#include "core/bitmap.h"
#include "core/result.h"
#include "imaging/output_encoder.h"

namespace lumivo {

struct RenderedPreview {
  Bitmap picture;          // the output decoded back; empty for an empty source
  std::size_t bytes = 0;   // the output file's size
};

// Encodes the source as a run would and decodes the bytes back through the
// program's own readers, so the preview shows what a user will open.
Result<RenderedPreview> RenderThroughEncoder(const Bitmap& source, const EncoderSettings& settings);

}  // namespace lumivo
