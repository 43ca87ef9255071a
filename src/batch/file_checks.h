#pragma once
// The checks a run makes on every source before it loads it.

#include <cstdint>
#include <string>

#include "core/file_descriptor.h"
#include "core/result.h"

namespace lumivo {

// A source open for reading that passed the checks, with the size its
// entry gave.
struct CheckedSource {
  FileDescriptor file;
  std::uint64_t size = 0;
};

// The checks in the run's order, all on one open of the path: a regular
// file (or a link to one) is there, it is not empty, it can be opened for
// reading and no other process holds a write lock on it. The first that
// fails answers with its message. What is no regular file is found with
// stat and never opened, so a named pipe in the list cannot hang the run.
Result<CheckedSource> OpenCheckedSource(const std::string& path);

// Another process holds a write lock on the open file (fcntl, or an
// exclusive flock). fcntl locks of this process never show.
[[nodiscard]] bool IsLocked(const FileDescriptor& file);

}  // namespace lumivo
