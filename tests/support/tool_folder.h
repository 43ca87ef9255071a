#pragma once
// A folder of files that other programs make, shared by the tests of one
// suite: each suite makes it once in its SetUpTestSuite (MakeFolder, then
// Run the tools) and it goes with everything in it after the last test.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "support/temp_dir.h"

namespace lumivo::test {

// `Suite` is the deriving suite, so that every suite has its own folder.
template <typename Suite, typename Base = ::testing::Test>
class ToolFolder : public Base {
 public:
  static void TearDownTestSuite() { folder_.reset(); }

 protected:
  static void MakeFolder() { folder_ = std::make_unique<TempDir>(); }

  // Runs a shell command in the folder, quietly; its exit status.
  static int Run(const std::string& command) {
    return std::system(("cd '" + folder_->path().string() + "' && (" + command + ") >/dev/null 2>&1").c_str());
  }
  static std::filesystem::path File(std::string_view name) { return *folder_ / name; }

  static inline std::unique_ptr<TempDir> folder_;
};

}  // namespace lumivo::test
