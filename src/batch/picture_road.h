#pragma once
// The road of one picture, in the order its data flows:
//  1. the source's bytes and metadata, read once;
//  2. the load plan (batch/load_plan.h), from the header and the settings;
//  3. the decode, whose rows go as the plan routes them: to 24-bit, through
//     the nearest or smooth reduction and the colouring into the encoder
//     (a watermark holds the rows from its first one on and is drawn over
//     them at the end), or into a bitmap where the output must be held
//     whole (a turn, a preview, rows that come in any order);
//  4. on a held picture: the turn, the size step for what the rows did not
//     reach, the colouring, the watermark, and the encoder.
// The window's previews take the same road with a bitmap at its end.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>

#include "batch/colour_plan.h"
#include "batch/load_plan.h"
#include "core/bitmap.h"
#include "core/memory_budget.h"
#include "core/result.h"
#include "imaging/colouring.h"
#include "imaging/output_encoder.h"
#include "imaging/sizing.h"
#include "metadata/metadata_reader.h"
#include "settings/conversion_settings.h"

namespace lumivo {

// What an entry is converted with; size and encoder are the run's.
struct EntrySettings {
  ConversionSettings conversion;
  SizeRequest size;
  EncoderSettings encoder;
  // The source's metadata goes into the output's container as it is made
  // (a JPEG output gets its metadata when it is written).
  bool keepMetadata = false;
  // What of the kept metadata is left out.
  MetadataChoices metadataChoices;
  // Every source with a colour profile of its own has its pixels turned
  // into sRGB; the output then carries no profile.
  bool convertToSrgb = false;
  // The run found the entry's output existing: it is not prepared at all.
  bool skip = false;
  // For a picture watermark; the error ends the entry.
  Result<std::shared_ptr<const Bitmap>> watermarkPicture = std::shared_ptr<const Bitmap>();
  // The run's, shared by the entries it prepares at once; none: the pixel limit alone.
  MemoryBudget* budget = nullptr;
};

// The encoder the settings ask for (format, quality, lossless, effort),
// each held inside its control's range.
EncoderSettings EncoderSettingsOf(const ConversionSettings& settings);

// The colouring of the settings (sepia, own colour or none), as every entry
// and the window's colouring preview apply it.
std::optional<RowColouring> ColouringOf(const ConversionSettings& settings);
void ApplyColouring(Bitmap& working, const ConversionSettings& settings);

// The stages after the load on a picture held whole: the size step onto
// the settings' size (none when `sized`), the colouring, the watermark.
// `scratch` lends its memory.
Status AdjustPicture(Bitmap& working, const EntrySettings& settings, Bitmap& scratch, bool sized = false);

// The same for a Bgra32 picture whose output keeps its alpha: the size step
// on premultiplied colour, the colouring on the colour alone, the watermark
// drawn over (showing with its own opacity where the picture is clear).
Status AdjustTransparentPicture(Bitmap& working, const EntrySettings& settings, bool sized = false);

class PictureRoad {
 public:
  ~PictureRoad();
  // `encoder` none: the road ends in `working` (previews). `scratch` lends
  // its memory to the size step and the turn.
  PictureRoad(const EntrySettings& settings, Bitmap& working, Bitmap& scratch, OutputEncoder* encoder);

  // Steps 2 and 3 for a source read before (batch/source_reading.h), whose
  // metadata gave the turn still to apply and the profile that describes
  // its samples (metadata/source_profile.h); `name` names it in messages.
  // A failure here is the source's: broken or too large.
  Status Load(std::span<const std::uint8_t> bytes, int orientation, std::span<const std::uint8_t> profile,
              const std::filesystem::path& name);
  // Steps 1 to 3 for a file whose metadata is not kept (previews).
  Status Load(const std::filesystem::path& file);
  // Step 4, or the end of the stream: the output is made.
  Status Finish();

  // The plan the load followed.
  const LoadPlan& plan() const { return plan_; }
  // What the load decided for the colours: the output's profile among it.
  const ColourPlan& colour() const { return colour_; }
  Delivery delivery() const { return delivery_; }

 private:
  class Route;
  class WatermarkBand;

  Status ConvertColours();

  const EntrySettings& settings_;
  Bitmap& working_;
  Bitmap& scratch_;
  OutputEncoder* encoder_;
  LoadPlan plan_;
  ColourPlan colour_;
  std::span<const std::uint8_t> sourceProfile_;  // during the load
  std::unique_ptr<WatermarkBand> band_;
  Delivery delivery_ = Delivery::Whole;
  bool keepAlpha_ = false;
};

// A source brought upright to `size` by the road with a bitmap at its end
// (no colouring, no watermark); answers whether the rows were reduced as
// they came (Delivery::Output) or the whole picture was loaded first.
Result<Delivery> LoadSizedPicture(const std::filesystem::path& file, const SizeRequest& size, Bitmap& target);
// The same at the picture's own size.
Status LoadUprightPicture(const std::filesystem::path& file, Bitmap& target);

// The picture the window previews: loaded upright and fitted into `box`
// (never enlarged), smoothly, by the same road as a run's entry, in sRGB
// as the screen shows it.
Result<Bitmap> LoadPreviewPicture(const std::filesystem::path& file, PictureSize box);
// The same for a picture in memory (an output just made).
Result<Bitmap> DecodePreviewPicture(std::span<const std::uint8_t> bytes, PictureSize box);

}  // namespace lumivo
