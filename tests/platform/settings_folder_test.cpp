/*
 * Checks how platform::SettingsFolder picks a settings folder. The order is the LUMIVO_CONFIG_DIR
 * variable, then a writable program folder, then a lumivo folder under XDG_CONFIG_HOME, and never
 * a system program folder. Every result ends in '/'. With FolderUse::ReadOnly nothing is created;
 * otherwise the chosen folder is made, and failing to make it is an error. ScopedVariable changes
 * the environment for one test and puts it back when the test ends.
 */
#include "platform/settings_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "support/temp_dir.h"

namespace lumivo {
namespace {

using test::TempDir;

// Sets an environment variable for one test and restores it afterwards.
class ScopedVariable {
 public:
  // The old value is read before the change so the destructor can restore it; an unset variable is
  // remembered as nullopt and is unset again.
  ScopedVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) ::setenv(name, value->c_str(), 1);
    else ::unsetenv(name);
  }
  ~ScopedVariable() {
    if (old_) ::setenv(name_, old_->c_str(), 1);
    else ::unsetenv(name_);
  }
  // Copying is forbidden so that exactly one object restores the variable.
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive the object; the tests pass string literals.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(SettingsFolder, OwnFolderVariableComesFirst) {
  TempDir dir;
  ScopedVariable own("LUMIVO_CONFIG_DIR", (dir / "eigene").string());
  auto folder = platform::SettingsFolder(dir.path());
  ASSERT_TRUE(folder.ok());
  EXPECT_EQ(*folder, (dir / "eigene").string() + "/");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "eigene"));
}

TEST(SettingsFolder, OnlyReadingCreatesNothing) {
  TempDir dir;
  ScopedVariable own("LUMIVO_CONFIG_DIR", std::nullopt);
  ScopedVariable config("XDG_CONFIG_HOME", (dir / "config").string());
  // A regular file named plain makes plain/bin impossible as a folder, which forces the per-user
  // fallback.
  dir.Write("plain", "x");
  auto perUser = platform::SettingsFolder(dir / "plain" / "bin", platform::FolderUse::ReadOnly);
  ASSERT_TRUE(perUser.ok());
  EXPECT_EQ(*perUser, (dir / "config" / "lumivo").string() + "/");
  EXPECT_FALSE(std::filesystem::exists(dir / "config"));

  // This is a second object for the same name. Objects are destroyed in reverse order, so this one
  // restores the unset state first, and own then restores the value from before the test.
  ScopedVariable ownMissing("LUMIVO_CONFIG_DIR", (dir / "eigene").string());
  ASSERT_TRUE(platform::SettingsFolder(dir.path(), platform::FolderUse::ReadOnly).ok());
  EXPECT_FALSE(std::filesystem::exists(dir / "eigene"));
}

TEST(SettingsFolder, WritableProgramFolderElsePerUserFolder) {
  TempDir dir;
  ScopedVariable own("LUMIVO_CONFIG_DIR", std::nullopt);
  ScopedVariable config("XDG_CONFIG_HOME", (dir / "config").string());

  auto program = platform::SettingsFolder(dir.path());
  ASSERT_TRUE(program.ok());
  EXPECT_EQ(*program, dir.path().string() + "/");

  dir.Write("plain", "x");  // a program folder nobody can write into, root included
  auto perUser = platform::SettingsFolder(dir / "plain" / "bin");
  ASSERT_TRUE(perUser.ok());
  EXPECT_EQ(*perUser, (dir / "config" / "lumivo").string() + "/");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "config" / "lumivo"));

  // XDG_CONFIG_HOME now names a regular file, so the per-user folder cannot be made and the call
  // must fail.
  ScopedVariable broken("XDG_CONFIG_HOME", (dir / "plain").string());
  EXPECT_FALSE(platform::SettingsFolder(dir / "plain" / "bin").ok());
}

// An installed program keeps no settings beside it, even for root, who may
// write there: the package manager owns those folders.
TEST(SettingsFolder, NeverASystemProgramFolder) {
  TempDir dir;
  ScopedVariable own("LUMIVO_CONFIG_DIR", std::nullopt);
  ScopedVariable config("XDG_CONFIG_HOME", (dir / "config").string());
  // The trailing slash in /usr/games/ checks that the other spelling of a path is still seen as a
  // system folder.
  for (const char* system : {"/usr/bin", "/usr/local/bin", "/bin", "/usr/games/"}) {
    auto folder = platform::SettingsFolder(system, platform::FolderUse::ReadOnly);
    ASSERT_TRUE(folder.ok());
    EXPECT_EQ(*folder, (dir / "config" / "lumivo").string() + "/") << system;
  }
}

TEST(SettingsFolder, OwnExecutableFolder) {
  ScopedVariable own("LUMIVO_CONFIG_DIR", std::nullopt);
  auto folder = platform::SettingsFolder();
  ASSERT_TRUE(folder.ok());
  EXPECT_EQ(folder->back(), '/');
}

}  // namespace
}  // namespace lumivo
