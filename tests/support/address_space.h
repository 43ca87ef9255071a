#pragma once
// Loads a file in a child process held to a little more address space than
// it has now: a refusal there proves that no big buffer was allocated first.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "core/bitmap.h"
#include "imaging/picture_loading.h"

namespace lumivo::test {

inline std::uint64_t AddressSpaceBytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmSize:", 0) == 0) return std::stoull(line.substr(7)) * 1024;
  return 0;
}

// Passes when loading `file` with `extraBytes` of address space to spare
// fails as too large with `sizeText` in its message (not "out of memory").
inline ::testing::AssertionResult RefusedAsTooLargeWithin(const std::filesystem::path& file, std::uint64_t extraBytes,
                                                          std::string_view sizeText) {
  const pid_t child = fork();
  if (child < 0) return ::testing::AssertionFailure() << "fork failed";
  if (child == 0) {
    const rlimit limit{AddressSpaceBytes() + extraBytes, RLIM_INFINITY};
    if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(3);
    Bitmap picture;
    const Status loaded = LoadPictureFile(file, picture);
    if (loaded.ok()) _exit(4);
    if (loaded.kind() != ErrorKind::TooLarge) _exit(5);
    _exit(loaded.message().find(sizeText) == std::string::npos ? 6 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status)) return ::testing::AssertionFailure() << file << ": the child did not end normally";
  switch (WEXITSTATUS(status)) {
    case 0: return ::testing::AssertionSuccess();
    case 4: return ::testing::AssertionFailure() << file << " loaded";
    case 5: return ::testing::AssertionFailure() << file << " failed as another kind";
    case 6: return ::testing::AssertionFailure() << file << " ran out of memory";
    default: return ::testing::AssertionFailure() << file << ": no address-space limit";
  }
}

}  // namespace lumivo::test
