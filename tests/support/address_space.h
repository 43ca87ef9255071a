#pragma once
// The address space this process holds now, for tests that run a load in a
// child held to a little more than that.

#include <cstdint>
#include <fstream>
#include <string>

namespace lumivo::test {

inline std::uint64_t AddressSpaceBytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmSize:", 0) == 0) return std::stoull(line.substr(7)) * 1024;
  return 0;
}

}  // namespace lumivo::test
