#pragma once
// lumivo-batch's command line as plain values: what to convert, where to,
// and which settings the options change. Parsing touches no file.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/bitmap.h"
#include "core/font_description.h"
#include "core/language.h"
#include "core/result.h"
#include "settings/adjustment_keys.h"
#include "settings/conversion_settings.h"
#include "settings/settings_file.h"

namespace lumivo::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailures = 1;  // some entry failed, or nothing could be converted
inline constexpr int kExitUsage = 2;
inline constexpr int kExitInterrupted = 130;  // stopped by Ctrl+C, as shells count it

// What the options set, each the last value given. Applying only the last
// write of every field gives the same settings as applying the options one
// by one in their order.
struct SettingsOverrides {
  // By adjustment row, in its stored form; of a group's switches only the one
  // chosen last is held, as on.
  std::array<std::optional<StoredValue>, kAdjustmentKeyCount> adjustments;
  std::optional<bool> KeepFolderStructure;
  std::optional<bool> AlwaysNumber;
  std::optional<bool> KeepExif;
  std::optional<bool> RemoveLocation;
  std::optional<bool> ConvertToSrgb;
  std::optional<bool> SkipExisting;

  const std::optional<StoredValue>& operator[](AdjustmentKey key) const {
    return adjustments[static_cast<std::size_t>(key)];
  }
  void SetNumber(AdjustmentKey key, int number);  // also a Switch (0 or 1) or a Colour's bits
  void SetText(AdjustmentKey key, std::string text);
  void SetFont(AdjustmentKey key, FontDescription font);
  // Makes a Choice row's value its group's.
  void Choose(AdjustmentKey key);

  friend bool operator==(const SettingsOverrides&, const SettingsOverrides&) = default;
};

void ApplyOverrides(const SettingsOverrides& overrides, SettingsState& state);

enum class Action { Run, Help, Version, ListProfiles, ShowSettings };
enum class SettingsOrigin { SettingsFolder, File, Defaults };
enum class TypeChoice { All, Checked, Listed };

// The smallest budget --memory takes.
inline constexpr std::uint64_t kMinimumMemoryBudget = std::uint64_t{16} << 20;

struct CommandLine {
  Action action = Action::Run;
  std::vector<std::string> paths;
  std::optional<std::string> destination;  // none: beside each source
  std::optional<int> jobs;                 // none: one per core
  std::optional<std::uint64_t> memory;     // --memory in bytes; none: half the physical memory
  SettingsOrigin settingsOrigin = SettingsOrigin::SettingsFolder;
  std::string settingsFile;                // for SettingsOrigin::File
  std::optional<std::string> profile;
  SettingsOverrides overrides;
  TypeChoice types = TypeChoice::All;
  std::vector<int> listedTypes;  // rows of FileTypeTable, for TypeChoice::Listed
  bool quiet = false;
  bool sync = true;  // each output on the disk before it gets its name
  std::optional<PictureSize> fit;  // the box of --fit, which also sets the own size to it
  bool enlarge = false;
  bool relative = false;  // each folder argument's tree below the destination
  bool dryRun = false;
  std::optional<std::string> reportFile;  // JSON Lines
  std::optional<Language> language;       // --language; none: from the environment
  bool verbose = false;
  // Warnings about values held to a limit (--text), for standard error.
  std::vector<std::string> notices;

  friend bool operator==(const CommandLine&, const CommandLine&) = default;
};

// The arguments without the program name. An error is a usage error; its
// message is German and names the offending argument.
Result<CommandLine> ParseCommandLine(const std::vector<std::string>& arguments);

// The language of messages and help: the last valid --language before "--",
// else LUMIVO_LANGUAGE or the locale (see LanguageFromEnvironment). Known
// before parsing, so that parsing's own messages speak it.
Language ChosenLanguage(const std::vector<std::string>& arguments, const EnvironmentLookup& environment);

// Every option as "--name".
std::vector<std::string> OptionNames();

// The value of --picture that stands for the program's own logo.
inline constexpr std::string_view kLogoPicture = "logo";

}  // namespace lumivo::cli
