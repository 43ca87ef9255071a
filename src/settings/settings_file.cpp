/*
 * Loads and saves "setup.xml" and other files of the same layout through TXMLConfig stores, and
 * writes or reads the autosave switch or a font alone. Loading uses one KeyReader in a fixed
 * order: window position, output folder and file types, adjustments, options. An unreadable number
 * therefore leaves everything after it untouched. Saving writes the same groups into one store and
 * ends in a single Save. The kOptionKeys table binds each option key to its ProgramOptions member
 * and to the value a missing key yields, and both reading and writing walk it.
 */
#include "settings/settings_file.h"

#include "core/text_format.h"
#include "resources/texts.h"
#include "settings/adjustment_keys.h"
#include "settings/key_reader.h"
#include "settings/profiles.h"
#include "settings/string_divider.h"
#include "settings/xml_config.h"

namespace lumivo {

namespace {

// Section and key names as the file stores them. Renaming one makes existing files read as if the
// key were missing.
constexpr std::string_view kLeft = "Left";
constexpr std::string_view kTop = "Top";
constexpr std::string_view kFolderSection = "Dummy_Pfad";
constexpr std::string_view kLastOutputFolder = "Temp_Pfad_SaveTo";
constexpr std::string_view kFileTypes = "FileTypes";
constexpr std::string_view kOptions = "Options";
constexpr std::string_view kAutoSave = "CheckBox_NoAutosave";
constexpr std::string_view kProfileSection = "Profile";
constexpr std::string_view kProfileList = "Dummy_String";

// One switch in the Options section. `field` points at the bool it loads into and saves from.
struct OptionKey {
  std::string_view key;
  bool ProgramOptions::*field;
  bool missing;  // the value a missing key yields
};

// Table order is read order: a failed read leaves every option after it unchanged.
constexpr OptionKey kOptionKeys[] = {
    {"CheckBox_Start_Vorschau", &ProgramOptions::StartPreview, true},
    {"CheckBox_MausTipps", &ProgramOptions::MouseHints, true},
    {"CheckBox_MausTipps_FileList", &ProgramOptions::FileListHints, true},
    {"CheckBox_ShowErrors", &ProgramOptions::ShowErrors, false},
    {"CheckBox_HoldFolderStrukture", &ProgramOptions::KeepFolderStructure, true},
    {"CheckBox_FileNumbers", &ProgramOptions::AlwaysNumber, true},
    {"CheckBox_OnlyShowFileNames", &ProgramOptions::OnlyFileNames, true},
    {"CheckBox_KeepEXiF", &ProgramOptions::KeepExif, true},
    // Newer than the rest: files without it read as off.
    {"CheckBox_Vorhandene_Ueberspringen", &ProgramOptions::SkipExisting, false},
    {"CheckBox_Ortsangaben_Entfernen", &ProgramOptions::RemoveLocation, false},
    {"CheckBox_In_sRGB_Umwandeln", &ProgramOptions::ConvertToSrgb, false},
};

std::filesystem::path FilePath(const std::string& folder, std::string_view fileName) {
  return std::filesystem::path(folder + std::string(fileName));
}

// status follows links. Any failure other than a missing entry gives a type other than not_found,
// so the file counts as present and Open reports the problem.
bool FileIsMissing(const std::filesystem::path& file) {
  std::error_code ec;
  return std::filesystem::status(file, ec).type() == std::filesystem::file_type::not_found;
}

void ReadFileTypesAndFolder(KeyReader& read, ProgramOptions& options) {
  read.Text(kFolderSection, kLastOutputFolder, "", options.LastOutputFolder);
  for (std::size_t row = 0; row < kFileTypeCount; ++row) {
    // Rows follow FileTypeTable and are keyed by extension. A missing key turns the type on.
    read.Switch(kFileTypes, FileTypeTable[row].extension, true, options.FileTypeChecked[row]);
  }
}

void ReadOptions(KeyReader& read, ProgramOptions& options) {
  // options.*option.field is the bool that the table row names.
  for (const OptionKey& option : kOptionKeys) read.Switch(kOptions, option.key, option.missing, options.*option.field);
}

std::string JoinProfileList(const std::vector<std::string>& profiles) {
  std::string joined;
  for (const std::string& name : profiles) {
    // Names that trim to nothing are skipped, and each kept name is followed by the separator.
    // {"A", " ", "B"} joins to A, separator, B, separator, and an empty list gives "".
    if (TrimBlanks(name).empty()) continue;
    joined += name;
    joined += kProfileListSeparator;
  }
  return joined;
}

}  // namespace

std::string_view TrimBlanks(std::string_view text) {
  // Any byte up to the space counts as blank, control characters included. The unsigned cast stops
  // bytes of multi-byte letters from counting. "\t x \n" gives "x", and text that is all blanks
  // gives an empty view.
  const auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool ApplyDefaults(SettingsState& state) {
  ProgramOptions options;
  // The folder is moved out before the options are replaced, so it survives. Profiles is never
  // assigned.
  options.LastOutputFolder = std::move(state.Options.LastOutputFolder);
  state.Options = std::move(options);
  state.Conversion = ConversionSettings{};
  state.Window = WindowPosition{};
  // Always true.
  return true;
}

Status LoadSettings(const std::string& folder, std::string_view fileName, SettingsState& state,
                    std::vector<std::string>* notices) {
  // The folder decides, whatever the file holds or whether it reads at all:
  // the stored list lags behind whenever autosave is off.
  if (fileName == kSettingsFileName) state.Profiles = ProfileNames(folder);
  const auto file = FilePath(folder, fileName);
  // A missing file is a first start. The profile list read from the folder above is kept.
  if (FileIsMissing(file)) return ApplyDefaults(state) ? Status::Ok() : Status(Error{});
  auto store = TXMLConfig::Open(file);
  // A file that does not open or parse returns here with every field unchanged apart from the
  // profile list.
  if (!store) return store.status();

  // An unreadable autosave key leaves the switch alone; the rest still loads.
  static_cast<void>(LoadAutoSaveFlag(folder, kSettingsFileName, state.Options));

  KeyReader read(*store);
  // Missing position keys give 0. This order is the read order; a failure stops every later group.
  read.Number(keys::kGeneral, kLeft, 0, state.Window.Left);
  read.Number(keys::kGeneral, kTop, 0, state.Window.Top);
  ReadFileTypesAndFolder(read, state.Options);
  ReadAdjustmentKeys(read, state.Conversion);
  ReadOptions(read, state.Options);
  // The notice names the full path of the file.
  if (read.shortened() && notices) notices->push_back(WatermarkTextShortenedNotice(file.string()));
  return read.status();
}

Status SaveSettings(const std::string& folder, std::string_view fileName, const SettingsState& state) {
  // Opens the existing file, so keys not written here keep whatever the file held.
  auto store = TXMLConfig::Open(FilePath(folder, fileName));
  if (!store) return store.status();
  // One store for all groups: the file is replaced at once or not at all.
  store->WriteBool(keys::kGeneral, keys::kSetupFileExists, true);
  store->WriteInteger(keys::kGeneral, kLeft, state.Window.Left);
  store->WriteInteger(keys::kGeneral, kTop, state.Window.Top);
  store->WriteString(kFolderSection, kLastOutputFolder, state.Options.LastOutputFolder);
  for (std::size_t row = 0; row < kFileTypeCount; ++row) {
    store->WriteBool(kFileTypes, FileTypeTable[row].extension, state.Options.FileTypeChecked[row]);
  }
  WriteAdjustmentKeys(*store, state.Conversion);
  for (const OptionKey& option : kOptionKeys) store->WriteBool(kOptions, option.key, state.Options.*option.field);
  // Still written, for older versions that take their list from here.
  if (fileName == kSettingsFileName) store->WriteString(kProfileSection, kProfileList, JoinProfileList(state.Profiles));
  // Save is the only step that touches the file.
  return store->Save();
}

Status SaveAutoSaveFlag(const std::string& folder, std::string_view fileName, bool autoSave) {
  auto store = TXMLConfig::Open(FilePath(folder, fileName));
  if (!store) return store.status();
  // Only this key changes; every other key of the document stays as it was stored.
  store->WriteBool(kOptions, kAutoSave, autoSave);
  return store->Save();
}

Status LoadAutoSaveFlag(const std::string& folder, std::string_view fileName, ProgramOptions& options) {
  auto store = TXMLConfig::Open(FilePath(folder, fileName));
  if (!store) return store.status();
  KeyReader read(*store);
  // A missing key gives true.
  read.Switch(kOptions, kAutoSave, true, options.AutoSave);
  return read.status();
}

// `section` selects where the font keys go, so one file can hold several fonts.
Status SaveFont(const std::filesystem::path& file, std::string_view section, const FontDescription& font) {
  auto store = TXMLConfig::Open(file);
  if (!store) return store.status();
  WriteFontKeys(*store, section, font);
  return store->Save();
}

Status LoadFont(const std::filesystem::path& file, std::string_view section, FontDescription& font,
                const FontDescription& defaultFont) {
  auto store = TXMLConfig::Open(file);
  if (!store) return store.status();
  KeyReader read(*store);
  // The same section name must be given as for SaveFont to find the keys.
  ReadFontKeys(read, section, font, defaultFont);
  return read.status();
}

}  // namespace lumivo
