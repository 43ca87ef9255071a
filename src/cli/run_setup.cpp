/*
 * Prepares a command-line run before any conversion starts. LoadRunSettings layers the settings
 * folder's file, a named file or the defaults, then a profile, then the option overrides. It
 * records which file last set the own width and height, so that CheckOwnSize can name the file
 * whose text is no number. CollectEntries turns path arguments into deduplicated absolute entries,
 * each with its root, for the type rows ScannedTypeRows picks. PrepareDestination readies the
 * output folder, and AbsolutePath and NormalPath give paths one absolute form so that they
 * compare.
 */
#include "cli/run_setup.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>
#include <utility>

#include "core/memory_budget.h"
#include "core/text_basics.h"
#include "core/text_format.h"
#include "filelist/file_collection.h"
#include "filelist/file_type_table.h"
#include "imaging/watermark_picture.h"
#include "platform/settings_folder.h"
#include "resources/texts.h"
#include "settings/adjustment_keys.h"
#include "settings/profiles.h"
#include "settings/xml_config.h"

namespace lumivo::cli {

namespace fs = std::filesystem;

namespace {

// The path without ".." parts: lexically where that leads to the same place
// (links the user named stay), else with the links resolved as far as it exists.
std::string NormalPath(const fs::path& path) {
  std::error_code error;
  fs::path lexical = path.lexically_normal();
  // A trailing separator leaves an empty file name, so "a/b/" becomes "a/b".
  if (lexical.has_relative_path() && !lexical.has_filename()) lexical = lexical.parent_path();
  const fs::path canonical = fs::weakly_canonical(path, error);
  if (error || canonical.empty()) return lexical.string();
  // For example, /x/link/../y with link pointing to /p/q is /x/y lexically but /p/y resolved;
  // these differ, so the resolved form wins. If the lexical path does not exist, equivalent fails
  // and the resolved form is taken too.
  if (lexical == canonical || fs::equivalent(lexical, canonical, error)) return lexical.string();
  return canonical.string();
}

Status LoadSettingsFile(const std::string& file, SettingsState& state, std::vector<std::string>* notices) {
  std::error_code error;
  const fs::path path(file);
  // Any error from the existence check counts as a missing file.
  if (!fs::exists(path, error)) return Error{FormatText(texts::kCliSettingsMissing, file)};
  // The folder ends in a slash because folders here are joined to file names by plain
  // concatenation, as with the settings folder below.
  const std::string folder = AbsolutePath(path.parent_path().empty() ? "." : path.parent_path().string()) + "/";
  if (fs::is_directory(path, error)) {
    return Error{FormatText(texts::kCliSettingsUnreadable, file, FormatText(texts::kFileNotReadable, file))};
  }
  if (Status loaded = LoadSettings(folder, path.filename().string(), state, notices); !loaded) {
    return Error{FormatText(texts::kCliSettingsUnreadable, file, loaded.message())};
  }
  return Status::Ok();
}

// Files already taken, by what they are on disk rather than by their names.
class TakenFiles {
 public:
  bool FirstTime(const std::string& path) {
    struct stat status {};
    // Identity by device and inode makes two names of one file, such as a hard link, count once. A
    // path that stat cannot reach falls back to its spelling.
    if (::stat(path.c_str(), &status) == 0) return ids_.emplace(status.st_dev, status.st_ino).second;
    return paths_.insert(path).second;
  }

 private:
  std::set<std::pair<dev_t, ino_t>> ids_;
  std::set<std::string> paths_;
};

}  // namespace

Result<SettingsState> LoadRunSettings(const CommandLine& line, std::vector<std::string>* notices,
                                      OwnSizeOrigins* origins) {
  SettingsState state;
  OwnSizeOrigins from;
  // A file that changed a text is where it now comes from.
  const auto note = [&](const ConversionSettings& before, const std::string& file) {
    if (state.Conversion.OwnWidth != before.OwnWidth) from.width = file;
    if (state.Conversion.OwnHeight != before.OwnHeight) from.height = file;
  };
  const ConversionSettings firstStart = state.Conversion;
  std::string settingsFolder;
  // The folder is needed for a profile even when the settings come from a file or the defaults.
  if (line.settingsOrigin == SettingsOrigin::SettingsFolder || line.profile) {
    auto folder = platform::SettingsFolder(platform::FolderUse::ReadOnly);
    if (!folder) return folder.error();
    settingsFolder = *folder;
  }
  switch (line.settingsOrigin) {
    case SettingsOrigin::Defaults:
      break;  // a fresh state holds the first-start values
    case SettingsOrigin::File:
      if (Status status = LoadSettingsFile(line.settingsFile, state, notices); !status) return status.error();
      // Unlike the settings folder, a named file becomes the origin of both sides whether or not
      // it changed them.
      from = {AbsolutePath(line.settingsFile), AbsolutePath(line.settingsFile)};
      break;
    case SettingsOrigin::SettingsFolder:
      // A missing file is a first start; one that is there must be readable.
      if (Status loaded = LoadSettings(settingsFolder, kSettingsFileName, state, notices); !loaded) {
        return Error{FormatText(texts::kCliSettingsUnreadable, settingsFolder + std::string(kSettingsFileName),
                                loaded.message())};
      }
      // Compared with the fresh state, so a first start with no file leaves both origins empty.
      note(firstStart, settingsFolder + std::string(kSettingsFileName));
      break;
  }
  if (line.profile) {
    const ConversionSettings before = state.Conversion;
    const Status loaded = LoadWholeProfile(settingsFolder, *line.profile, state.Conversion, notices);
    // A damaged profile is named as the window names it.
    if (!loaded && loaded.kind() == ErrorKind::Broken) return loaded.error();
    // Any other failure is wrapped in a message that names the profile.
    if (!loaded) return Error{FormatText(texts::kCliProfileMissing, *line.profile, loaded.message())};
    note(before, settingsFolder + *line.profile);
  }
  const ConversionSettings beforeOptions = state.Conversion;
  ApplyOverrides(line.overrides, state);
  // An option that changes a side clears its origin, so CheckOwnSize leaves that side unchecked.
  note(beforeOptions, "");
  if (origins) *origins = from;
  if (notices) notices->insert(notices->end(), line.notices.begin(), line.notices.end());
  return state;
}

Status CheckOwnSize(const ConversionSettings& conversion, const OwnSizeOrigins& origins) {
  if (conversion.SizeMode != SizeMode::OwnSize) return Status::Ok();
  const struct {
    const std::string& text;
    const std::string& file;
    AdjustmentKey key;
  } sides[] = {{conversion.OwnWidth, origins.width, AdjustmentKey::OwnWidth},
               {conversion.OwnHeight, origins.height, AdjustmentKey::OwnHeight}};
  for (const auto& side : sides) {
    const std::string_view text = TrimBlanks(side.text);
    // A side with no origin is skipped. For example, OwnWidth " 12a " from the settings file trims
    // to "12a", fails to parse and gives an error naming that file. The width is checked before
    // the height, and only the first failure is returned.
    if (side.file.empty() || ParseDecimalInt(text)) continue;
    return Error{NotAnIntegerMessage(text, keys::kAdjustments,
                                     kAdjustmentRows[static_cast<std::size_t>(side.key)].attribute, side.file)};
  }
  return Status::Ok();
}

Result<std::shared_ptr<const Bitmap>> LoadWatermarkPicture(const ConversionSettings& settings,
                                                           std::uint64_t memoryBudget) {
  // Any mode other than picture gives a null picture as success.
  if (settings.WatermarkMode != WatermarkMode::Picture) return std::shared_ptr<const Bitmap>();
  MemoryBudget budget(memoryBudget);
  const BudgetScope scope(&budget);
  // Named by --picture or by the settings alike ("--picture logo" names none).
  auto picture = StampedWatermarkPicture(RestoreWatermarkPicture(settings.WatermarkPictureFile));
  if (!picture) return picture.error();
  if (Status made = picture->ConvertToBgr24(); !made)
    return Error{FormatText(texts::kWatermarkPictureUnloadable, settings.WatermarkPictureFile, made.message()),
                 made.kind()};
  return std::make_shared<const Bitmap>(std::move(picture).value());
}

std::vector<int> ScannedTypeRows(const CommandLine& line, const ProgramOptions& options) {
  // Table order, whatever order a list gave, as the window collects.
  std::vector<int> rows;
  for (int row = 0; row < static_cast<int>(FileTypeTable.size()); ++row) {
    // Each table row is tested once, so duplicates in a list collapse: a list of 5, 2, 5 gives
    // rows 2 and 5.
    const bool taken =
        line.types == TypeChoice::All ||
        (line.types == TypeChoice::Checked && options.FileTypeChecked[static_cast<std::size_t>(row)]) ||
        (line.types == TypeChoice::Listed && std::find(line.listedTypes.begin(), line.listedTypes.end(), row) !=
                                                 line.listedTypes.end());
    if (taken) rows.push_back(row);
  }
  return rows;
}

CollectedEntries CollectEntries(const std::vector<std::string>& paths, const std::vector<int>& typeRows) {
  CollectedEntries collected;
  TakenFiles taken;
  for (const std::string& argument : paths) {
    std::error_code error;
    const std::string path = AbsolutePath(argument);
    const fs::file_status status = fs::status(path, error);
    std::vector<std::string> found;
    if (fs::is_directory(status)) {
      for (int row : typeRows) CollectFiles(path, FileTypeTable[static_cast<std::size_t>(row)].mask, found);
    } else if (fs::exists(status)) {
      found.push_back(path);
    } else {
      collected.missing.push_back(argument);
      continue;
    }
    // The root is the argument's parent, so the folder's own name stays in the tree: /a/pics/x.jpg
    // has root /a.
    const std::string root = fs::path(path).parent_path().string();
    for (std::string& file : found) {
      // A file already found under an earlier argument keeps that argument's root. Entries and
      // roots grow together, one root per entry.
      if (!taken.FirstTime(file)) continue;
      collected.entries.push_back(std::move(file));
      collected.roots.push_back(root);
    }
  }
  return collected;
}

std::string AbsolutePath(const std::string& path) {
  std::error_code error;
  fs::path full = fs::absolute(fs::path(path), error);
  if (error) full = fs::path(path);
  fs::path clean;
  for (const fs::path& part : full)
    if (!part.empty() && part != ".") clean /= part;
  if (clean.empty()) return path;
  // The folders as they really are, so that ".." leads where the system
  // takes it even below a link; the name itself stays, link or not.
  const fs::path name = clean.filename();
  // A last part of ".." is itself a folder step, so the whole path is normalized.
  if (name == "..") return NormalPath(clean);
  return (NormalPath(clean.parent_path()) / name).string();
}

Result<std::string> PrepareDestination(const std::string& folder, bool planning) {
  const std::string absolute = AbsolutePath(folder);
  std::error_code error;
  // Creation errors are not returned here; the folder check below decides.
  if (!planning) fs::create_directories(absolute, error);
  // A dry run may plan into a folder that does not exist yet, not into a file.
  const bool usable = planning ? !fs::exists(absolute, error) || fs::is_directory(absolute, error)
                               : fs::is_directory(absolute, error);
  if (!usable) return Error{FormatText(texts::kCliDestinationNotFolder, folder), ErrorKind::Io};
  return NormalPath(absolute);
}

}  // namespace lumivo::cli
