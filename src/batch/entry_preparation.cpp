#include "batch/entry_preparation.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <new>

#include "batch/metadata_carrying.h"
#include "batch/source_reading.h"
#include "metadata/source_profile.h"
#include "core/text_format.h"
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
  return workspace.working.capacity() + workspace.source.capacity() + workspace.output.capacity();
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

}  // namespace

PreparedEntry PrepareEntry(const std::string& source, const EntrySettings& settings,
                           PreparationWorkspace& workspace, const std::function<void()>& loaded) {
  if (settings.skip) {
    PreparedEntry skipped;
    skipped.outcome = PreparedEntry::Outcome::Skipped;
    return skipped;
  }
  Result<SourceFile> read = ReadSource(source);
  if (!read) return Failed(read.error());
  const std::unique_ptr<OutputEncoder> encoder = MakeOutputEncoder(settings.encoder, workspace.output);
  PictureRoad road(settings, workspace.working, workspace.source, encoder.get());
  const std::vector<std::uint8_t> profile = SourceProfile(read->metadata);
  Status load = road.Load(read->bytes, read->metadata.orientation, profile, source);
  if (read->bytes.changed()) load = Error{FormatText(texts::kFileChangedWhileRead, source), ErrorKind::Io};
  read->bytes = FileBytes();  // not held through the adjustments
  if (!load) return Failed(load.error());
  const std::vector<std::uint8_t>& outputProfile = road.colour().outputProfile;
  if (settings.keepMetadata && settings.encoder.format != OutputFormat::Jpeg) {
    const PictureSize output = road.plan().output;
    MetadataChoices choices = settings.metadataChoices;
    choices.profile = outputProfile;
    choices.srgbPixels = road.colour().srgbPixels;
    encoder->SetMetadata(
        CarryContainerMetadata(std::move(read->metadata), output.width, output.height, choices));
  } else if (settings.encoder.format != OutputFormat::Jpeg && !outputProfile.empty()) {
    MetadataBlocks colour;
    colour.icc = outputProfile;
    encoder->SetMetadata(std::move(colour));
  }
  if (loaded) loaded();
  try {
    if (Status finished = road.Finish(); !finished) return Raised(finished.error());
  } catch (const std::bad_alloc&) {
    return Raised(Error{TranslatedText(texts::kOutOfMemory), ErrorKind::TooLarge});
  } catch (const TooLarge& error) {
    return Raised(Error{error.what(), ErrorKind::TooLarge});
  } catch (const std::exception& error) {
    return Raised(Error{error.what()});
  }
  const EncodedPicture& encoded = workspace.output;
  if (encoded.width() < 1 || encoded.height() < 1) {
    PreparedEntry empty = Failed(Error{FormatText(texts::kEmptyOutputPicture, source)});
    empty.loaded = true;
    return empty;
  }
  PreparedEntry ready;
  ready.outcome = PreparedEntry::Outcome::Ready;
  ready.loaded = true;
  ready.width = encoded.width();
  ready.height = encoded.height();
  ready.stream = encoded.stream();  // a copy: the workspace keeps its buffer for the next entry
  ready.metadata = std::move(read->metadata);
  ready.profile = outputProfile;
  ready.srgbPixels = road.colour().srgbPixels;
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
      workspace.output.Clear();
    }
    if (!reserved.contended()) break;
  }
  entry.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  return entry;
}

}  // namespace lumivo
