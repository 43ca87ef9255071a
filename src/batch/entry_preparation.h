#pragma once
// The first stage of an entry: from source path to compressed output. A pure
// function of the source and the settings, so that it may run ahead on
// worker threads while entries are committed in list order.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/bitmap.h"
#include "core/file_descriptor.h"
#include "core/memory_budget.h"
#include "core/metadata_blocks.h"
#include "batch/picture_road.h"
#include "imaging/output_encoder.h"
#include "metadata/source_metadata.h"

namespace lumivo {

// The bitmaps and the output one preparing thread reuses for all its
// entries.
struct PreparationWorkspace {
  Bitmap working;
  Bitmap source;
  EncodedPicture output;
};

struct PreparedEntry {
  enum class Outcome {
    Ready,   // compressed output in `stream`
    Failed,  // a check or the load failed, or the output is empty: a failure line
    Error,   // an adjustment raised an error: a failure line, or the end of the run under ShowErrors
    Skipped, // not prepared: its output exists already (EntrySettings::skip)
  };
  Outcome outcome = Outcome::Failed;
  bool loaded = false;
  std::string message;
  ErrorKind kind = ErrorKind::Broken;  // of a failure
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> stream;
  double milliseconds = 0;  // the preparation's own time, from PrepareTimed
  // Read with the pixels, so that the commit never reads the source again.
  SourceMetadata metadata;
  // The ICC profile that describes the output's pixels (batch/colour_plan.h);
  // empty: none.
  std::vector<std::uint8_t> profile;
  bool srgbPixels = false;  // ColourPlan::srgbPixels
  // The source as it was read, still open for the commit's look for a lock.
  FileDescriptor source;
};

// `loaded` is called once the picture has loaded, before the adjustments.
PreparedEntry PrepareEntry(const std::string& source, const EntrySettings& settings,
                           PreparationWorkspace& workspace, const std::function<void()>& loaded = {});

// PrepareEntry with its time taken and its memory reserved in the budget,
// as the run prepares. A workspace grown beyond a small share of the
// budget is given back afterwards, so that the budget holds between
// entries too.
PreparedEntry PrepareTimed(const std::string& source, const EntrySettings& settings,
                           PreparationWorkspace& workspace, const std::function<void()>& loaded = {});

}  // namespace lumivo
