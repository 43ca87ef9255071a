/*
 * Finds, checks, lists, reads and writes profile files in a settings folder. ProfileFileState is
 * the one gate: it tests the name text, refuses anything that is not a regular file, looks at the
 * first bytes, parses the document and test-reads every adjustment into scratch settings, giving
 * None, Readable or Damaged. Listing, name checks, loading, creating and deleting all ask it,
 * directly or through IsProfileFile, before they touch a file. FoldCase and SortKey supply the
 * case-blind comparison and the dictionary order of the list. Every write goes through one
 * TXMLConfig store per file and ends in that store's Save.
 */
#include "settings/profiles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/temporary_file.h"
#include "core/text_basics.h"
#include "core/text_format.h"
#include "resources/texts.h"
#include "settings/adjustment_keys.h"
#include "settings/key_reader.h"
#include "settings/settings_file_name.h"
#include "settings/string_divider.h"
#include "settings/xml_config.h"

namespace lumivo {

namespace {

// The header's limits: characters are counted as UTF-8 code points and bytes separately, so both
// limits apply at once.
constexpr std::size_t kMaxNameCharacters = 254;
constexpr std::size_t kMaxNameBytes = 255;
constexpr std::string_view kForbiddenCharacters = "\"&*/:<>?\\^|\x7f";

// Plain concatenation, so `folder` must already end in "/": "prof" in "cfg/" gives "cfg/prof".
std::filesystem::path ProfilePath(const std::string& folder, std::string_view name) {
  return std::filesystem::path(folder + std::string(name));
}

// symlink_status describes a link itself and not its target, so a link never reports regular. A
// missing entry reports not_found, and any other failure to query reports none, with the error
// left in ec.
std::filesystem::file_type EntryType(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::symlink_status(path, ec).type();
}

// Lower case for ASCII and for the Latin-1 capitals U+00C0..U+00DE (not ×).
std::string FoldCase(std::string_view text) {
  // ASCII capitals go through AsciiLower. For a pair led by 0xC3, a second byte in 0x80..0x9E
  // other than 0x97 is raised by 0x20, which is the distance from those capitals to their small
  // letters. All other bytes stay as they are, and a lone 0xC3 at the end is kept.
  std::string folded(text);
  for (std::size_t i = 0; i < folded.size(); ++i) {
    auto& c = folded[i];
    if (c >= 'A' && c <= 'Z') {
      c = AsciiLower(c);
    } else if (static_cast<unsigned char>(c) == 0xC3 && i + 1 < folded.size()) {
      auto& next = folded[i + 1];
      const auto value = static_cast<unsigned char>(next);
      if (value >= 0x80 && value <= 0x9E && value != 0x97) next = static_cast<char>(value + 0x20);
      // The second byte of a pair is skipped whether or not it changed, so it is never taken for a
      // lead byte.
      ++i;
    }
  }
  return folded;
}

// The order of the list: ä, ö, ü beside a, o, u and ß as ss, as German
// dictionaries sort, so that "Ärger" stands among the A's.
std::string SortKey(std::string_view name) {
  // Folding comes first, so capitals sort with small letters. Then each matched pair is replaced
  // by plain letters, so the key of "Ärger" starts with "arger" and ß adds two letters. Any other
  // pair falls through and is copied byte by byte.
  std::string folded = FoldCase(name);
  std::string key;
  key.reserve(folded.size());
  for (std::size_t i = 0; i < folded.size(); ++i) {
    if (static_cast<unsigned char>(folded[i]) == 0xC3 && i + 1 < folded.size()) {
      const auto next = static_cast<unsigned char>(folded[i + 1]);
      const char* plain = next == 0xA4 ? "a" : next == 0xB6 ? "o" : next == 0xBC ? "u" : next == 0x9F ? "ss" : nullptr;
      if (plain) {
        key += plain;
        ++i;
        continue;
      }
    }
    key += folded[i];
  }
  return key;
}

// Enough for a byte order mark, an XML declaration and the document element's name.
constexpr std::size_t kHeadBytes = 256;

// Reads at most kHeadBytes. A shorter file gives its whole content. A file that cannot be opened
// gives an empty string, because gcount is 0, and MayBeMarkup then rejects it.
std::string ReadHead(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string head(kHeadBytes, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<std::size_t>(in.gcount()));
  return head;
}

std::string_view SkipBlanks(std::string_view text) {
  // find_first_not_of returns npos for text that is all blanks. min clamps that to the size, so
  // substr gives an empty view instead of throwing.
  return text.substr(std::min(text.find_first_not_of(" \t\r\n"), text.size()));
}

std::string_view SkipUtf8Mark(std::string_view text) {
  constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
  if (text.starts_with(kUtf8Mark)) text.remove_prefix(kUtf8Mark.size());
  return text;
}

// Worth parsing: text that starts with markup (or a UTF-16 byte order mark).
// Saves reading whole executables and pictures in the folder.
bool MayBeMarkup(std::string_view head) {
  // Either UTF-16 mark returns true before any other check, so such a file always goes on to the
  // parser.
  if (head.starts_with("\xFF\xFE") || head.starts_with("\xFE\xFF")) return true;
  head = SkipBlanks(SkipUtf8Mark(head));
  return head.starts_with('<');
}

// A file that does not parse is ours when it starts as the files we write:
// the document element "Configuration", perhaps after an XML declaration.
bool StartsAsConfiguration(std::string_view head) {
  head = SkipBlanks(SkipUtf8Mark(head));
  // The declaration is skipped up to its "?>". A declaration that is not closed within the head
  // fails the test.
  if (head.starts_with("<?xml")) {
    const std::size_t end = head.find("?>");
    if (end == std::string_view::npos) return false;
    head = SkipBlanks(head.substr(end + 2));
  }
  constexpr std::string_view kElement = "<Configuration";
  if (!head.starts_with(kElement)) return false;
  head.remove_prefix(kElement.size());
  // The character after the element name must end the name: "<Configuration>" and
  // "<Configuration/>" count, "<Configurations>" does not. A head that ends right after the name
  // counts.
  return head.empty() || std::string_view(">/ \t\r\n").find(head.front()) != std::string_view::npos;
}

// Takes the Open or Parse result as it is, so a failed open or parse is returned unchanged. The
// marker key and then the adjustment keys go into the same store, and only Save touches the file.
Status WriteProfile(Result<TXMLConfig> store, const ConversionSettings& settings) {
  if (!store) return store.status();
  store->WriteBool(keys::kGeneral, keys::kSetupFileExists, true);
  WriteAdjustmentKeys(*store, settings);
  return store->Save();
}

}  // namespace

// Bytes are compared after folding both sides. "ÄPFEL" and "äpfel" match, but "Apfel" and "Äpfel"
// do not, because folding keeps umlauts.
bool SameProfileName(std::string_view a, std::string_view b) { return FoldCase(a) == FoldCase(b); }

bool IsValidProfileNameText(std::string_view name) {
  // Byte length is tested before UTF-8 validity and the character count. A name of 200 two-byte
  // letters is 400 bytes and fails the first test.
  if (name.empty() || name.size() > kMaxNameBytes) return false;
  if (!IsValidUtf8(name) || Utf8CharacterCount(name) > kMaxNameCharacters) return false;
  const bool badCharacter = std::any_of(name.begin(), name.end(), [](char c) {
    // The unsigned cast keeps the bytes of multi-byte letters (0x80 and up) out of the control
    // range below 32.
    return static_cast<unsigned char>(c) < 32 || kForbiddenCharacters.find(c) != std::string_view::npos;
  });
  if (badCharacter) return false;
  if (name == "." || name == "..") return false;
  if (name.find(kProfileListSeparator) != std::string_view::npos) return false;
  if (IsTemporaryFileName(name)) return false;
  // The comparison is folded, so "SETUP.XML" is refused as well as "setup.xml".
  return !SameProfileName(name, kSettingsFileName);
}

ProfileFile ProfileFileState(const std::string& folder, std::string_view name) {
  // Each step is cheaper than the next: name text, entry type, head bytes, parse, root name, test
  // read.
  if (!IsValidProfileNameText(name)) return ProfileFile::None;
  const auto file = ProfilePath(folder, name);
  if (EntryType(file) != std::filesystem::file_type::regular) return ProfileFile::None;
  const std::string head = ReadHead(file);
  if (!MayBeMarkup(head)) return ProfileFile::None;
  auto store = TXMLConfig::Open(file);
  // A parse failure counts as Damaged only when the head starts as our files do. Other unparseable
  // markup is no profile.
  if (!store) return StartsAsConfiguration(head) ? ProfileFile::Damaged : ProfileFile::None;
  if (store->RootName() != "Configuration") return ProfileFile::None;
  // The test read goes into a throwaway object, so it never changes the caller's settings and only
  // shows whether every key read.
  ConversionSettings scratch;
  KeyReader read(*store);
  ReadAdjustmentKeys(read, scratch);
  return read.ok() ? ProfileFile::Readable : ProfileFile::Damaged;
}

bool IsProfileFile(const std::string& folder, std::string_view name) {
  return ProfileFileState(folder, name) != ProfileFile::None;
}

std::vector<ProfileEntry> ListProfiles(const std::string& folder) {
  std::vector<ProfileEntry> profiles;
  std::error_code ec;
  // On a folder that cannot be opened, ec is set and the loop never runs, so the list is empty. An
  // error while advancing ends the loop with what was gathered so far.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    const ProfileFile state = ProfileFileState(folder, name);
    if (state != ProfileFile::None) profiles.push_back({std::move(name), state == ProfileFile::Damaged});
  }
  std::sort(profiles.begin(), profiles.end(), [](const ProfileEntry& a, const ProfileEntry& b) {
    const std::string keyA = SortKey(a.name), keyB = SortKey(b.name);
    // Equal keys fall back to byte order, so the order is total. "anna" and "Anna" share a key,
    // and "Anna" comes first. Both keys are rebuilt for every comparison.
    return keyA != keyB ? keyA < keyB : a.name < b.name;
  });
  return profiles;
}

std::string ProfileListText(const ProfileEntry& profile) {
  // The translated mark follows the name. A readable entry shows the name alone.
  return profile.damaged ? profile.name + TranslatedText(texts::kProfileDamagedMark) : profile.name;
}

std::vector<std::string> ProfileNames(const std::string& folder) {
  std::vector<std::string> names;
  // Keeps the order of ListProfiles and drops the damage flag.
  for (ProfileEntry& entry : ListProfiles(folder)) names.push_back(std::move(entry.name));
  return names;
}

bool IsValidProfileName(const std::string& folder, std::string_view name) {
  if (!IsValidProfileNameText(name)) return false;
  const auto type = EntryType(ProfilePath(folder, name));
  // A directory, a link or a non-profile file under the name refuses it. A missing entry or a
  // profile file, readable or damaged, allows it.
  return type == std::filesystem::file_type::not_found || IsProfileFile(folder, name);
}

Status SaveProfile(const std::string& folder, std::string_view name, const ConversionSettings& settings) {
  if (!IsValidProfileName(folder, name)) return Error{TranslatedText(texts::kProfileNameNotAllowed)};
  // Opens the existing file, so keys that are not written keep their stored values. A file that
  // does not parse fails here.
  return WriteProfile(TXMLConfig::Open(ProfilePath(folder, name)), settings);
}

Status LoadProfile(const std::string& folder, std::string_view name, ConversionSettings& settings,
                   std::vector<std::string>* notices) {
  // Every file that ProfileFileState counts as None gets this error, a missing one included.
  if (!IsProfileFile(folder, name)) return Error{FormatText(texts::kFileNotReadable, folder + std::string(name))};
  auto store = TXMLConfig::Open(ProfilePath(folder, name));
  if (!store) return store.status();
  KeyReader read(*store);
  // Reads straight into `settings`, so after an unreadable number the values read before it stay
  // applied, and read.status() names the failure.
  ReadAdjustmentKeys(read, settings);
  if (read.shortened() && notices) notices->push_back(WatermarkTextShortenedNotice(folder + std::string(name)));
  return read.status();
}

Status LoadWholeProfile(const std::string& folder, std::string_view name, ConversionSettings& settings,
                        std::vector<std::string>* notices) {
  // Works on a copy and gathers notices apart, so the caller's objects change only on success.
  ConversionSettings loaded = settings;
  std::vector<std::string> held;
  const Status status = LoadProfile(folder, name, loaded, &held);
  if (!status) {
    // The state is checked again after the failure. A file that is still a damaged profile gives
    // Broken. Anything else, a file gone or no longer a profile, gives the Io kind with
    // LoadProfile's message.
    if (ProfileFileState(folder, name) != ProfileFile::Damaged) return Error{status.message(), ErrorKind::Io};
    return Error{FormatText(texts::kProfileDamaged, name, status.message()), ErrorKind::Broken};
  }
  settings = std::move(loaded);
  if (notices) notices->insert(notices->end(), held.begin(), held.end());
  return Status::Ok();
}

Result<ProfileCreation> CreateProfile(const std::string& folder, std::string_view name,
                                      const ConversionSettings& settings, const ConfirmReplace& confirm) {
  if (!IsValidProfileName(folder, name)) return Error{TranslatedText(texts::kProfileNameNotAllowed)};
  // The state under the exact name decides between asking for a replace and the check for a case
  // clash.
  const ProfileFile existing = ProfileFileState(folder, name);
  if (existing != ProfileFile::None) {
    // A missing callback counts as a no.
    if (!confirm || !confirm(existing == ProfileFile::Damaged)) return ProfileCreation::Kept;
  } else {
    // Reached only when no profile file of exactly this name exists. Another listed profile that
    // is equal after folding, such as "urlaub" beside "Urlaub", refuses the name.
    const std::vector<std::string> names = ProfileNames(folder);
    const bool taken = std::any_of(names.begin(), names.end(),
                                   [&](const std::string& entry) { return SameProfileName(entry, name); });
    if (taken) return Error{TranslatedText(texts::kProfileExists)};
  }
  // A damaged file is no base to update: the adjustments go into a new document.
  const Status saved = existing == ProfileFile::Damaged
                           ? WriteProfile(TXMLConfig::Parse("<Configuration/>", ProfilePath(folder, name)), settings)
                           : SaveProfile(folder, name, settings);
  // The error wraps the write's message and keeps its kind.
  if (!saved) return Error{FormatText(texts::kProfileNotSaved, name, saved.message()), saved.kind()};
  // Replaced covers both a readable and a damaged file.
  return existing == ProfileFile::None ? ProfileCreation::Created : ProfileCreation::Replaced;
}

ProfileDeletion DeleteProfile(const std::string& folder, std::vector<std::string>& profiles, std::string_view name) {
  // Removes only the first entry that is equal after folding, so a list entry typed in another
  // case still matches.
  const auto removeEntry = [&] {
    const auto it = std::find_if(profiles.begin(), profiles.end(),
                                 [&](const std::string& entry) { return SameProfileName(entry, name); });
    if (it != profiles.end()) profiles.erase(it);
  };
  const auto file = ProfilePath(folder, name);
  std::error_code ec;
  // remove is tried only on a profile file. With the error_code overload, a failure returns false
  // instead of throwing.
  if (IsProfileFile(folder, name) && std::filesystem::remove(file, ec)) {
    removeEntry();
    return ProfileDeletion::Deleted;
  }
  // Reached after a remove that failed or was refused. An entry whose file is already gone from
  // the folder still leaves the list.
  if (EntryType(file) == std::filesystem::file_type::not_found) {
    removeEntry();
    return ProfileDeletion::EntryRemoved;
  }
  // A file that stays, because it is no profile or could not be removed, keeps its entry.
  return ProfileDeletion::Kept;
}

}  // namespace lumivo
