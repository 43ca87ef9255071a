/*
 * Finds the folder for settings files, trying in turn a folder named by LUMIVO_CONFIG_DIR, the
 * program's own folder when it is writable and searchable and outside the system's program
 * folders, and then XDG_CONFIG_HOME or HOME's .config with lumivo appended. For writing, the
 * chosen folder is created first and must exist afterwards. Without HOME the last step fails with
 * an Io error. Each folder returned ends in a slash.
 */
#include "platform/settings_folder.h"

#include <unistd.h>

#include <cstdlib>

#include "core/folder_path.h"
#include "core/text_format.h"
#include "resources/texts.h"

namespace lumivo::platform {

namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// A read-only use gets the path back unchecked; otherwise errors from creating it are ignored and
// only whether a directory is there afterwards decides.
Result<std::string> UsableFolder(const std::string& folder, FolderUse use) {
  if (use == FolderUse::ReadOnly) return WithTrailingSlash(folder);
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (!std::filesystem::is_directory(folder, ec)) {
    return Error{FormatText(texts::kSettingsFolderNotCreated, folder), ErrorKind::Io};
  }
  return WithTrailingSlash(folder);
}

// The system's program folders belong to the package manager: even where
// the user may write (root), settings never go there.
bool SystemFolder(const std::filesystem::path& folder) {
  // Normalising and adding the slash lets "/usr" and "/usr/bin/../lib" match while "/usrlocal"
  // does not.
  const std::string path = WithTrailingSlash(folder.lexically_normal().string());
  for (const char* system : {"/usr/", "/bin/", "/sbin/"})
    if (path.starts_with(system)) return true;
  return false;
}

}  // namespace

Result<std::string> SettingsFolder(const std::filesystem::path& executableFolder, FolderUse use) {
  if (const std::string own = Environment("LUMIVO_CONFIG_DIR"); !own.empty()) return UsableFolder(own, use);

  const std::string program = executableFolder.string();
  if (!program.empty() && !SystemFolder(executableFolder) && ::access(program.c_str(), W_OK | X_OK) == 0)
    return WithTrailingSlash(program);

  std::string config = Environment("XDG_CONFIG_HOME");
  if (config.empty() || config.front() != '/') {  // relative values are to be ignored
    const std::string home = Environment("HOME");
    if (home.empty())
      return Error{FormatText(texts::kSettingsFolderNotCreated, "~/.config/lumivo/"), ErrorKind::Io};
    config = WithTrailingSlash(home) + ".config";
  }
  return UsableFolder(WithTrailingSlash(config) + "lumivo", use);
}

Result<std::string> SettingsFolder(FolderUse use) {
  std::error_code ec;
  // If the link can't be read, the empty path makes the overload skip the program folder.
  const auto executable = std::filesystem::read_symlink("/proc/self/exe", ec);
  return SettingsFolder(ec ? std::filesystem::path() : executable.parent_path(), use);
}

}  // namespace lumivo::platform
