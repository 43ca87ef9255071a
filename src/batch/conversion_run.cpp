#include "batch/conversion_run.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>

#include "batch/entry_preparation.h"
#include "batch/file_checks.h"
#include "batch/output_writer.h"
#include "batch/preparation_pool.h"
#include "batch/stopwatch.h"
#include "core/folder_path.h"
#include "core/text_basics.h"
#include "core/text_format.h"
#include "resources/texts.h"
#include "settings/settings_file.h"

namespace lumivo {

namespace {

// The own-size field as the run reads it: trimmed, an optionally signed
// decimal integer, or an error naming the text.
Result<int> OwnSizeValue(const std::string& field) {
  const std::string_view text = TrimBlanks(field);
  const auto value = ParseDecimalInt(text);
  if (!value) return Error{FormatText(texts::kNotAnIntegerValue, text)};
  return *value;
}

}  // namespace

Result<SizeRequest> RunSize(const ConversionSettings& settings) {
  SizeRequest request;
  if (settings.SizeMode == SizeMode::OwnSize) {
    const auto width = OwnSizeValue(settings.OwnWidth);
    if (!width) return width.error();
    const auto height = OwnSizeValue(settings.OwnHeight);
    if (!height) return height.error();
    request.width = *width;
    request.height = *height;
    request.fit = settings.OwnSizeFit;
  } else if (settings.SizeMode == SizeMode::Percent) {
    request.percent = settings.SizePercent;
  }
  request.smooth = settings.SmoothScaling;
  return request;
}

namespace {

MetadataChoices ChoicesOf(const ProgramOptions& options) {
  MetadataChoices choices;
  choices.removeLocation = options.RemoveLocation;
  return choices;
}

// The reason under a failure line, each of its lines indented, so that the
// report's lines still start with the entries.
std::string FailureReasonLines(std::string_view reason) {
  std::string lines;
  while (!reason.empty()) {
    const std::size_t end = reason.find('\n');
    const std::string_view part = reason.substr(0, end);
    if (!TrimBlanks(part).empty())
      lines += "\n" + FormatText(lines.empty() ? texts::kFailureReasonLine : texts::kFailureReasonMoreLine,
                                 EscapeControlCharacters(part));
    reason = end == std::string_view::npos ? std::string_view() : reason.substr(end + 1);
  }
  return lines;
}

// One run's state and its commit stage.
class Run {
 public:
  Run(const std::vector<std::string>& entries, DestinationMode mode, std::string baseFolder,
      SettingsSource& settings, RunObserver& observer, const RunOptions& options, std::atomic<bool>& stop)
      : entries_(entries),
        mode_(mode),
        baseFolder_(std::move(baseFolder)),
        settings_(settings),
        observer_(observer),
        options_(options),
        stop_(stop),
        output_(options.sync),
        budget_(options.memoryBudget > 0 ? options.memoryBudget : MemoryBudget::DefaultBytes()) {}

  // `watermarkBytes`: the watermark picture's memory, held for the whole
  // run; the entries share what the budget has beside it.
  RunResult Execute(SizeRequest size, EncoderSettings encoder, std::uint64_t watermarkBytes) {
    size_ = size;
    encoder_ = encoder;
    // Entries prepared at once fill the cores already; one at a time, the
    // encoder may use them.
    encoder_.threads = options_.jobs > 1 ? 1 : 0;
    auto watermark = budget_.ReserveLasting(watermarkBytes);
    if (!watermark) {
      observer_.Message(watermark.message());
      return result_;
    }
    result_.started = true;
    stopwatch_.Start();
    const int count = static_cast<int>(entries_.size());
    if (options_.jobs <= 1) {
      PreparationWorkspace workspace;
      for (int i = 0; i < count; ++i) {
        const EntrySettings settings = ReadEntrySettings(i);
        PreparedEntry prepared = PrepareTimed(entries_[i], settings, workspace, [&] { Show(i); });
        if (!Commit(i, std::move(prepared), /*shown=*/true)) break;
      }
    } else {
      PreparationPool pool(options_.jobs);
      const int window = options_.jobs + 1;  // prepared entries that may wait at once
      int submitted = 0;
      for (int i = 0; i < count; ++i) {
        for (; submitted < count && submitted < i + window; ++submitted)
          pool.Submit(submitted, entries_[submitted], ReadEntrySettings(submitted));
        if (!Commit(i, pool.Take(i), /*shown=*/false)) break;
      }
    }
    output_.Finish();
    stopwatch_.Stop();
    if (!result_.passedOnError.empty()) return result_;
    Summarise();
    return result_;
  }

 private:
  EntrySettings ReadEntrySettings(int index) {
    EntrySettings settings;
    const ProgramOptions options = settings_.Options();
    // Looked at again when it is committed: an output written meanwhile counts too.
    settings.skip = ExistingOutput(index, options).has_value();
    settings.conversion = settings_.Conversion();
    settings.size = size_;
    settings.encoder = encoder_;
    settings.keepMetadata = options.KeepExif && options_.transferMetadata != nullptr;
    settings.metadataChoices = ChoicesOf(options);
    settings.convertToSrgb = options.ConvertToSrgb;
    if (settings.conversion.WatermarkMode == WatermarkMode::Picture) settings.watermarkPicture = settings_.WatermarkPicture();
    settings.budget = &budget_;
    return settings;
  }

  void Show(int index) {
    observer_.EntryShown(index, static_cast<int>(entries_.size()), entries_[static_cast<std::size_t>(index)]);
  }

  // What the commit stage made of an entry.
  struct Handled {
    std::string output;
    std::string reason;
    ErrorKind kind = ErrorKind::Broken;
    bool ok = false;
    int width = 0;
    int height = 0;
    std::uint64_t bytes = 0;
    bool skipped = false;
  };

  Handled Fail(const std::string& source, const std::string& output, std::string_view reason, ErrorKind kind) {
    observer_.EntryFailed(source, reason);
    ++result_.failures;
    std::string line =
        FormatText(texts::kFailureLine, EscapeControlCharacters(source), EscapeControlCharacters(output));
    if (options_.reasonsInReport) line += FailureReasonLines(reason);
    failureLines_.push_back(std::move(line));
    return Handled{output, std::string(reason), kind};
  }

  void Done(int index, const Handled& handled, double milliseconds) {
    EntryOutcome outcome;
    outcome.index = index;
    outcome.source = entries_[static_cast<std::size_t>(index)];
    outcome.output = handled.output;
    outcome.ok = handled.ok;
    outcome.skipped = handled.skipped;
    outcome.reason = handled.reason;
    outcome.kind = handled.kind;
    outcome.width = handled.width;
    outcome.height = handled.height;
    outcome.bytes = handled.bytes;
    outcome.milliseconds = milliseconds;
    observer_.EntryDone(outcome);
  }

  // Names, writes and reports one prepared entry, then shows the progress.
  // False ends the run.
  bool Commit(int index, PreparedEntry prepared, bool shown) {
    const auto start = std::chrono::steady_clock::now();
    const auto took = [&] {
      return prepared.milliseconds +
             std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    const std::string& source = entries_[static_cast<std::size_t>(index)];
    if (prepared.loaded && !shown) Show(index);
    const ProgramOptions options = settings_.Options();
    Handled handled;
    switch (prepared.outcome) {
      case PreparedEntry::Outcome::Failed:
        handled = Fail(source, baseFolder_, prepared.message, prepared.kind);
        break;
      case PreparedEntry::Outcome::Error:
        handled = Fail(source, baseFolder_, prepared.message, prepared.kind);
        if (options.ShowErrors) {
          Done(index, handled, took());
          result_.passedOnError = prepared.message;
          result_.stopped = true;
          observer_.Message(prepared.message);
          return false;
        }
        break;
      case PreparedEntry::Outcome::Skipped:
      case PreparedEntry::Outcome::Ready:
        // One found existing when it was submitted stays skipped, even if
        // that file went away since.
        if (prepared.outcome == PreparedEntry::Outcome::Skipped)
          handled = Skip(source, PlainOutputName(index, options));
        else if (const auto existing = ExistingOutput(index, options))
          handled = Skip(source, *existing);
        else
          handled = Write(index, prepared, options);
        break;
    }
    Done(index, handled, took());
    Progress(index);
    if (stop_) {
      result_.stopped = true;
      return false;
    }
    return true;
  }

  OutputPlacement PlacementOf(int index, const ProgramOptions& options) const {
    OutputPlacement placement;
    placement.mode = mode_;
    placement.baseFolder = baseFolder_;
    placement.keepFolderStructure = options.KeepFolderStructure;
    placement.alwaysNumber = options.AlwaysNumber;
    placement.homeFolder = options_.homeFolder;
    placement.extension = OutputExtension(encoder_.format);
    if (static_cast<std::size_t>(index) < options_.structureRoots.size())
      placement.structureRoot = options_.structureRoots[static_cast<std::size_t>(index)];
    return placement;
  }

  // Under SkipExisting (without AlwaysNumber, which never meets a taken
  // name): the entry's output name before any numbering, when it is taken.
  std::optional<std::string> ExistingOutput(int index, const ProgramOptions& options) {
    if (!options.SkipExisting || options.AlwaysNumber) return std::nullopt;
    const std::string path = PlainOutputName(index, options);
    const bool taken = options_.dryRun ? planned_.contains(path) || NameTakenOnDisk(path) : NameTakenOnDisk(path);
    if (!taken) return std::nullopt;
    return path;
  }

  std::string PlainOutputName(int index, const ProgramOptions& options) const {
    const auto never = [](const std::string&) { return false; };
    return BuildOutputName(entries_[static_cast<std::size_t>(index)], PlacementOf(index, options), never).path();
  }

  Handled Skip(const std::string& source, const std::string& existing) {
    ++result_.skipped;
    observer_.ReportLine(
        FormatText(texts::kSkippedLine, EscapeControlCharacters(source), EscapeControlCharacters(existing)));
    Handled handled{existing, {}, ErrorKind::Broken, true};
    handled.skipped = true;
    return handled;
  }

  // Hands the entry's metadata over to the transfer.
  Handled Write(int index, PreparedEntry& prepared, const ProgramOptions& options) {
    const std::string& source = entries_[static_cast<std::size_t>(index)];
    const OutputPlacement placement = PlacementOf(index, options);
    // On the file that was read: the commit never opens the source again.
    if (IsLocked(prepared.source))
      return Fail(source, BuildOutputName(source, placement).path(), FormatText(texts::kSourceLocked, source),
                  ErrorKind::Io);
    std::optional<std::vector<std::uint8_t>> withMetadata;
    // Other containers got their metadata when they were made.
    if (options.KeepExif && options_.transferMetadata && encoder_.format == OutputFormat::Jpeg) {
      MetadataChoices choices = ChoicesOf(options);
      choices.profile = prepared.profile;
      choices.srgbPixels = prepared.srgbPixels;
      withMetadata = options_.transferMetadata(prepared.stream, prepared.width, prepared.height,
                                               std::move(prepared.metadata), choices);
    } else if (encoder_.format == OutputFormat::Jpeg && !prepared.profile.empty()) {
      withMetadata = JpegWithProfile(prepared.stream, prepared.profile);
    }
    const std::span<const std::uint8_t> bytes = withMetadata ? *withMetadata : prepared.stream;
    const auto written = options_.dryRun ? Plan(source, placement) : output_.WriteOutputFile(source, placement, bytes);
    if (!written) {
      // A failed write is a failure the user must see, not a silent skip.
      Handled failed = Fail(source, BuildOutputName(source, placement).path(), written.message(), written.kind());
      if (options.ShowErrors) {
        observer_.Message(FormatText(texts::kWriteFailed, prepared.width, prepared.height, source));
        stop_ = true;
      }
      return failed;
    }
    ++result_.converted;
    observer_.ReportLine(
        FormatText(texts::kReportLine, EscapeControlCharacters(source), EscapeControlCharacters(*written)));
    if (options.StartPreview) observer_.Preview(prepared.stream);
    return Handled{*written, {}, ErrorKind::Broken, true, prepared.width, prepared.height, bytes.size()};
  }

  // The path a write would take now: the folder as it is, with the names
  // planned before in this run counted as written.
  Result<std::string> Plan(const std::string& source, const OutputPlacement& placement) {
    const OutputName name = BuildOutputName(source, placement, [this](const std::string& path) {
      return planned_.contains(path) || NameTakenOnDisk(path);
    });
    planned_.insert(name.path());
    return name.path();
  }

  void Progress(int index) {
    const int done = index + 1;
    const int count = static_cast<int>(entries_.size());
    observer_.Progress(done, count, ProgressText(done, count, options_.decimalSeparator),
                       TimeLineText(stopwatch_.ElapsedSeconds(), done, count));
  }

  // Four additions to the report, each ending in a line break as every
  // addition does: two line breaks, the summary, one line break, and the
  // failure text, whose every line starts with a line break.
  void Summarise() {
    if (result_.failures == 0) return;
    observer_.ReportLine("\n\n");
    observer_.ReportLine(FormatText(texts::kFailureSummary, result_.failures,
                                    Translated(result_.failures == 1 ? texts::kOneFileFailed : texts::kFilesFailed)));
    observer_.ReportLine("\n");
    std::string failureText;
    for (const std::string& line : failureLines_) failureText += "\n" + line;
    observer_.ReportLine(failureText);
    observer_.ShowReport();
  }

  const std::vector<std::string>& entries_;
  const DestinationMode mode_;
  const std::string baseFolder_;
  SettingsSource& settings_;
  RunObserver& observer_;
  const RunOptions& options_;
  std::atomic<bool>& stop_;
  OutputSession output_;
  MemoryBudget budget_;
  SizeRequest size_;
  EncoderSettings encoder_;
  Stopwatch stopwatch_;
  RunResult result_;
  std::vector<std::string> failureLines_;
  std::set<std::string> planned_;  // a dry run's names
};

// Clears the running mark on every way out.
struct RunningMark {
  std::atomic<bool>& running;
  ~RunningMark() { running = false; }
};

}  // namespace

RunResult ConversionRun::ConvertList(const std::vector<std::string>& entries, DestinationMode mode,
                                     const std::string& folder, SettingsSource& settings, RunObserver& observer,
                                     const RunOptions& options) {
  if (running_.exchange(true)) return {};  // never two runs at once; the running one keeps its stop
  RunningMark mark{running_};
  stopRequested_ = false;
  if (entries.empty()) {
    observer.Message(Translated(texts::kNoFiles));
    return {};
  }
  std::string resultFolder;
  if (mode == DestinationMode::ChosenFolder) {
    resultFolder = folder;
    settings.SetLastOutputFolder(folder);  // as picked, before any check
  } else {
    std::error_code ignored;
    resultFolder = std::filesystem::absolute(entries.front(), ignored).parent_path().string();
  }
  std::error_code error;
  // A dry run names outputs in a folder that a real run would create.
  if (!options.dryRun && !std::filesystem::is_directory(resultFolder, error)) return {};

  const ConversionSettings conversion = settings.Conversion();
  const auto size = options.size ? Result<SizeRequest>(*options.size) : RunSize(conversion);
  if (!size) {
    observer.Message(size.message());
    return {};
  }
  // A picture that did not load refuses the run before any output: the logo
  // standing in for it on screen must never reach a file.
  std::uint64_t watermarkBytes = 0;
  if (conversion.WatermarkMode == WatermarkMode::Picture) {
    const auto picture = settings.WatermarkPicture();
    if (!picture) {
      observer.Message(picture.message());
      return {};
    }
    if (*picture) watermarkBytes = (*picture)->capacity();
  }
  SizeRequest sizing = *size;
  sizing.smooth = conversion.SmoothScaling;  // a fit of lumivo-batch keeps the setting too
  Run run(entries, mode, WithTrailingSlash(resultFolder), settings, observer, options, stopRequested_);
  return run.Execute(sizing, EncoderSettingsOf(conversion), watermarkBytes);
}

}  // namespace lumivo
