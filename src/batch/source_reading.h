#pragma once
// A source as an entry reads it: opened once, checked on that open, its
// bytes read from it and its metadata from those bytes.

#include <cstdint>
#include <string>
#include <vector>

#include "core/file_descriptor.h"
#include "core/mapped_file.h"
#include "core/result.h"
#include "metadata/source_metadata.h"

namespace lumivo {

struct SourceFile {
  FileBytes bytes;
  // Read from `bytes`: what the commit carries, and the turn the loader
  // gives the pixels.
  SourceMetadata metadata;
  // Still open, so that the commit looks for a lock on the file that was
  // read without opening the path again.
  FileDescriptor file;
};

// OpenCheckedSource, then ReadOpenFile on the same open file, then
// ReadSourceMetadata; the first failure answers.
Result<SourceFile> ReadSource(const std::string& path);

}  // namespace lumivo
