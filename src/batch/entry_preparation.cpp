#include "batch/entry_preparation.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <new>

#include "batch/source_reading.h"
#include "batch/streamed_output.h"
#include "core/rounding.h"
#include "core/text_format.h"
#include "imaging/colouring.h"
#include "imaging/text_watermark.h"
#include "imaging/watermark.h"
#include "batch/upright_loading.h"
#include "resources/texts.h"

namespace lumivo {

namespace {

// The workspace keeps its bitmaps and stream for the next entry (fresh pages
// are costly) up to a 16th of the budget, 64 megapixels at most; beyond,
// they go back with the reservation. What every preparing thread keeps
// thus stays small beside the budget.
constexpr std::uint64_t kWorkspaceKeptBytes = std::uint64_t{64} << 20 << 2;
constexpr std::uint64_t kWorkspaceShare = 16;

std::uint64_t WorkspaceBytes(const PreparationWorkspace& workspace) {
  return workspace.working.capacity() + workspace.source.capacity() + workspace.jpeg.capacity();
}

PreparedEntry Failed(Error error) {
  PreparedEntry entry;
  entry.message = std::move(error.message);
  entry.kind = error.kind;
  return entry;
}

PreparedEntry Raised(Error error) {
  PreparedEntry entry = Failed(std::move(error));
  entry.outcome = PreparedEntry::Outcome::Error;
  entry.loaded = true;
  return entry;
}

Status Adjust(Bitmap& working, const EntrySettings& settings, Bitmap& holder, bool sized) {
  const ConversionSettings& c = settings.conversion;
  if (!sized) {
    if (Status resized = SizeWorkingPicture(working, settings.size, holder); !resized) return resized;
  }
  ApplyColouring(working, c);

  // The margins are 16-bit values on the way to the placement.
  const int marginX = static_cast<std::int16_t>(c.WatermarkMarginX);
  const int marginY = static_cast<std::int16_t>(c.WatermarkMarginY);
  if (c.WatermarkMode == WatermarkMode::Picture) {
    if (!settings.watermarkPicture) return settings.watermarkPicture.error();
    const std::shared_ptr<const Bitmap>& picture = *settings.watermarkPicture;
    if (!picture || picture->empty()) return Error{TranslatedText(texts::kNotAPictureData)};
    if (Status stamped = ApplyPictureWatermark(working, *picture, c.WatermarkPosition,
                                               WatermarkScaleFactor(c.WatermarkScaleIndex),
                                               c.WatermarkTransparencyPercent, c.WatermarkTransparency, marginX,
                                               marginY);
        !stamped)
      return stamped;
  }
  if (c.WatermarkMode == WatermarkMode::Text) {
    const auto extent = MeasureWatermarkText(c.WatermarkText, c.WatermarkFont);
    if (!extent) return extent.status();
    const PixelPoint at = PlaceWatermark(c.WatermarkPosition, marginX, marginY, working.width(), working.height(),
                                         extent->width, extent->height);
    if (Status drawn = ApplyTextWatermark(working, c.WatermarkText, c.WatermarkFont, at.x, at.y); !drawn)
      return drawn;
  }
  return {};
}

}  // namespace

std::optional<RowColouring> ColouringOf(const ConversionSettings& settings) {
  if (settings.ColouringMode == ColouringMode::Sepia) return RowColouring::Sepia(settings.SepiaPercent);
  if (settings.ColouringMode == ColouringMode::OwnColour)
    return RowColouring::OwnColour(settings.OwnColour, PercentToByte(settings.OwnColourPercent), settings.WhiteFilter);
  return std::nullopt;
}

void ApplyColouring(Bitmap& working, const ConversionSettings& settings) {
  // The colourings' answers are not looked at, as in every front end.
  if (const auto colouring = ColouringOf(settings)) (void)colouring->Apply(working);
}

PreparedEntry PrepareEntry(const std::string& source, const EntrySettings& settings,
                           PreparationWorkspace& workspace, const std::function<void()>& loaded) {
  Result<SourceFile> read = ReadSource(source);
  if (!read) return Failed(read.error());
  // A JPEG is decoded straight at its output size: the full picture is
  // never made, and the sizing step has nothing left to do. A smooth
  // reduction starts from a smaller decode instead.
  JpegDecodeRequest decode;
  decode.sampleTo = [&settings](PictureSize full) { return TargetSize(settings.size, full); };
  decode.smooth = settings.size.smooth;
  // Without a watermark, a JPEG's rows go through the stretch and the
  // colouring straight into the encoder.
  StreamedOutput streamed(settings.conversion, settings.quality, workspace.jpeg);
  if (settings.conversion.WatermarkMode == WatermarkMode::None)
    decode.streamTo = [&streamed](const StreamedRows& rows) { return streamed.Begin(rows); };
  const Result<Decoded> load =
      LoadUprightBytes(read->bytes, read->metadata.orientation, source, workspace.working, workspace.source, decode);
  read->bytes = std::vector<std::uint8_t>();  // not held through the adjustments
  if (!load) return Failed(load.error());
  const bool sized = *load == Decoded::Sampled;
  if (loaded) loaded();
  try {
    if (streamed.begun()) {
      if (Status compressed = streamed.Finish(); !compressed) return Raised(compressed.error());
    } else {
      if (Status adjusted = Adjust(workspace.working, settings, workspace.source, sized); !adjusted)
        return Raised(adjusted.error());
      if (Status compressed = CompressOutput(workspace.working, workspace.jpeg, settings.quality); !compressed)
        return Raised(compressed.error());
    }
  } catch (const std::bad_alloc&) {
    return Raised(Error{TranslatedText(texts::kOutOfMemory), ErrorKind::TooLarge});
  } catch (const TooLarge& error) {
    return Raised(Error{error.what(), ErrorKind::TooLarge});
  } catch (const std::exception& error) {
    return Raised(Error{error.what()});
  }
  const JpegImage& jpeg = workspace.jpeg;
  if (jpeg.width() < 1 || jpeg.height() < 1) {
    PreparedEntry empty = Failed(Error{FormatText(texts::kEmptyOutputPicture, source)});
    empty.loaded = true;
    return empty;
  }
  PreparedEntry ready;
  ready.outcome = PreparedEntry::Outcome::Ready;
  ready.loaded = true;
  ready.width = jpeg.width();
  ready.height = jpeg.height();
  ready.stream = jpeg.stream();  // a copy: the workspace keeps its buffer for the next entry
  ready.metadata = std::move(read->metadata);
  ready.source = std::move(read->file);
  return ready;
}

PreparedEntry PrepareTimed(const std::string& source, const EntrySettings& settings,
                           PreparationWorkspace& workspace, const std::function<void()>& loaded) {
  const auto start = std::chrono::steady_clock::now();
  PreparedEntry entry;
  const std::uint64_t kept =
      settings.budget ? std::min(kWorkspaceKeptBytes, settings.budget->total() / kWorkspaceShare) : kWorkspaceKeptBytes;
  // The output waiting for its commit is not held in the budget: an entry
  // prepared ahead holding it could keep the one the commit waits for from
  // ever fitting. Those are a few compressed pictures at most.
  for (;;) {
    const BudgetScope reserved(settings.budget);
    entry = PrepareEntry(source, settings, workspace, loaded);
    // Given back while still reserved, so that no other entry counts on
    // memory this one still has. An entry refused because every entry
    // holding memory waited for more lets go of it all and starts again.
    if (reserved.contended() || WorkspaceBytes(workspace) > kept) {
      workspace.working = Bitmap();
      workspace.source = Bitmap();
      workspace.jpeg.Clear();
    }
    if (!reserved.contended()) break;
  }
  entry.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  return entry;
}

}  // namespace lumivo
