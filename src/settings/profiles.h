#pragma once
// Profiles: named snapshots of the image adjustments, one XML file each in
// the settings folder, named exactly as the user typed the name.
//
// The profile files in the folder are the profile list, whatever "setup.xml"
// says: that list is written only when autosave is on, the files at once.
//
// Only profile files are ever written or deleted: a profile file is a regular
// file (not a link) whose name passes the name test and that holds a
// "Configuration" document. "setup.xml", the executable, a file being written
// and anything else in the folder never count as one. A profile file that
// cannot be read (cut short, an unreadable number) is still one, marked
// damaged, so that it is listed and never replaced without asking.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"
#include "settings/conversion_settings.h"

namespace lumivo {

// The characters alone: not empty, at most 254 characters (and 255 bytes, the
// file-name limit), no control character, none of " & * / : < > ? \ ^ | and
// 127, not "." or "..", no "##KVL##" (the stored list's separator), and not
// the settings file's name, not a temporary file's name. Blanks, dots and letters beyond ASCII are allowed.
bool IsValidProfileNameText(std::string_view name);

// The name test for a new profile: the text rules, and no file of that name
// in `folder` unless it is a profile file.
bool IsValidProfileName(const std::string& folder, std::string_view name);

enum class ProfileFile {
  None,  // no file of that name, or one that is no profile
  Readable,
  Damaged,
};
ProfileFile ProfileFileState(const std::string& folder, std::string_view name);

// Readable or damaged.
bool IsProfileFile(const std::string& folder, std::string_view name);

struct ProfileEntry {
  std::string name;
  bool damaged = false;

  friend bool operator==(const ProfileEntry&, const ProfileEntry&) = default;
};

// The entry as every profile list shows it: the name, marked when damaged.
std::string ProfileListText(const ProfileEntry& profile);

// Every profile file in the folder, sorted by name as a reader looks for it:
// letter case ignored, Ä with A, Ö with O, Ü with U, ß as ss. A folder that
// cannot be read lists nothing.
std::vector<ProfileEntry> ListProfiles(const std::string& folder);
std::vector<std::string> ProfileNames(const std::string& folder);

// Letter case ignored for ASCII and the Latin-1 letters (Ä, Ö, Ü, ...).
bool SameProfileName(std::string_view a, std::string_view b);

// Writes the adjustments into folder + name, updating an existing profile
// key by key. Refuses names that fail IsValidProfileName
// (texts::kProfileNameNotAllowed) and a file that cannot be parsed; a failed
// write names its reason.
Status SaveProfile(const std::string& folder, std::string_view name, const ConversionSettings& settings);

// Reads folder + name into the adjustments as the settings file does (same
// defaults, ranges and rules); stops at the first unreadable number with the
// values read so far applied, and names the number. Fails with
// texts::kFileNotReadable when no such profile file exists.
// A watermark text held to its limit adds its message to `notices`.
Status LoadProfile(const std::string& folder, std::string_view name, ConversionSettings& settings,
                   std::vector<std::string>* notices = nullptr);

// Activation: the whole profile or nothing. A damaged profile fails as
// ErrorKind::Broken with texts::kProfileDamaged (its reason included), a
// missing one as ErrorKind::Io with LoadProfile's reason; on failure
// `settings` and `notices` stay as they were.
Status LoadWholeProfile(const std::string& folder, std::string_view name, ConversionSettings& settings,
                        std::vector<std::string>* notices = nullptr);

// Asked before a profile file of the name is replaced; `damaged` when that
// file cannot be read. Only a yes replaces it.
using ConfirmReplace = std::function<bool(bool damaged)>;

enum class ProfileCreation { Created, Replaced, Kept };

// The create command without its dialogs: the name test
// (texts::kProfileNameNotAllowed); a profile file of exactly that name is
// replaced only when `confirm` says yes (Kept, the file byte for byte as it
// was, otherwise); another profile whose name differs only in letter case
// refuses the name (texts::kProfileExists); then the write
// (texts::kProfileNotSaved with the write's reason when it fails). A readable
// profile is updated key by key, a damaged one written anew.
Result<ProfileCreation> CreateProfile(const std::string& folder, std::string_view name,
                                      const ConversionSettings& settings, const ConfirmReplace& confirm);

enum class ProfileDeletion {
  Deleted,       // file deleted, entry removed: show texts::kProfileDeleted
  EntryRemoved,  // the file was already gone: entry removed silently
  Kept,          // the file could not be deleted (or is no profile): entry stays
};

// The delete command for one list entry: deletes only a profile file.
ProfileDeletion DeleteProfile(const std::string& folder, std::vector<std::string>& profiles, std::string_view name);

}  // namespace lumivo
