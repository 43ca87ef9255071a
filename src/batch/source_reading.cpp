#include "batch/source_reading.h"

#include "batch/file_checks.h"
#include "core/file_bytes.h"

namespace lumivo {

Result<SourceFile> ReadSource(const std::string& path) {
  Result<CheckedSource> checked = OpenCheckedSource(path);
  if (!checked) return checked.error();
  Result<std::vector<std::uint8_t>> bytes = ReadOpenFile(checked->file.get(), checked->size, path);
  if (!bytes) return bytes.error();
  SourceFile source{std::move(*bytes), {}, std::move(checked->file)};
  source.metadata = ReadSourceMetadata(source.bytes, path);
  return source;
}

}  // namespace lumivo
