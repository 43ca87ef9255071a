#pragma once
// Everything lumivo-batch settles before the run starts: the settings, the
// watermark picture, the list of entries and the destination folder.

#include <memory>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "core/bitmap.h"
#include "core/result.h"
#include "settings/settings_file.h"

namespace lumivo::cli {

// The settings file (or the first-start values), then the profile, then the
// options. A file or profile that was asked for and cannot be read is an error;
// values they held that were held to a limit add their warnings to `notices`.
// Where the own size's texts were last set from: the settings file or the
// profile file; empty for the first-start values and the command line.
struct OwnSizeOrigins {
  std::string width, height;
};

Result<SettingsState> LoadRunSettings(const CommandLine& line, std::vector<std::string>* notices = nullptr,
                                      OwnSizeOrigins* origins = nullptr);

// The own size a run without --fit reads: a text from a file that is no
// integer is refused naming the file and the key, as a number the store
// reads would be. (The run itself refuses such a text as the window does,
// without knowing where it came from.)
Status CheckOwnSize(const ConversionSettings& conversion, const OwnSizeOrigins& origins);

// The picture a picture watermark stamps, in BGR (transparent parts white,
// as stamped); nothing when none is drawn. A picture file named on the
// command line or in the settings must load: the logo never stands in for
// it. Its decode must fit in the run's memory budget.
Result<std::shared_ptr<const Bitmap>> LoadWatermarkPicture(const ConversionSettings& settings,
                                                           std::uint64_t memoryBudget);

// The rows of FileTypeTable whose masks folder scans take.
std::vector<int> ScannedTypeRows(const CommandLine& line, const ProgramOptions& options);

struct CollectedEntries {
  std::vector<std::string> entries;  // absolute paths, in the order of the arguments
  // Per entry: the folder above the argument it came from, so that a folder
  // argument's own tree starts below the destination (--relative); a file
  // argument's own folder, so that it lands in the destination itself.
  std::vector<std::string> roots;
  std::vector<std::string> missing;  // arguments that name nothing
};

// Files are taken as they are; a folder contributes its tree, grouped by file
// type in table order as the window's folder command does. A file reached
// twice (through two arguments, a file and its folder, or a link) is taken
// once, where it comes first.
CollectedEntries CollectEntries(const std::vector<std::string>& paths, const std::vector<int>& typeRows);

// The path made absolute, without "." and ".." parts and doubled or
// trailing slashes; ".." is resolved as the system does, below links too.
// The last name is kept as given, even when it is a link.
std::string AbsolutePath(const std::string& path);

// The destination as a normalised absolute folder, created with its parents
// when missing, unless only `planning` (a dry run) it.
Result<std::string> PrepareDestination(const std::string& folder, bool planning = false);

}  // namespace lumivo::cli
