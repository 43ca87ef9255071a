#include "batch/source_reading.h"

#include "batch/file_checks.h"
#include "core/file_bytes.h"

namespace lumivo {

Result<SourceFile> ReadSource(const std::string& path) {
  Result<CheckedSource> checked = OpenCheckedSource(path);
  if (!checked) return checked.error();
  Result<FileBytes> bytes = ReadOrMapOpenFile(checked->file.get(), checked->size, path);
  if (!bytes) return bytes.error();
  SourceFile source{std::move(bytes).value(), {}, std::move(checked->file)};
  source.metadata = ReadSourceMetadata(source.bytes, path);
  // The metadata walk may have passed every page of a mapped file; the
  // decoder brings back those it reads, one after another.
  ReleaseFileBytes(source.bytes);
  return source;
}

}  // namespace lumivo
