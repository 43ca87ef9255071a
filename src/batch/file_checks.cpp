#include "batch/file_checks.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/file_bytes.h"
#include "core/text_format.h"
#include "resources/texts.h"

namespace lumivo {

namespace {

Error Missing(const std::string& path) {
  // A pipe, device or socket is there, only no file to convert.
  if (auto other = NotARegularFile(path)) return *std::move(other);
  return Error{FormatText(texts::kFileNotFound, path), ErrorKind::Io};
}

Error Empty(const std::string& path) { return Error{FormatText(texts::kSourceEmpty, path), ErrorKind::Broken}; }

Error Locked(const std::string& path) { return Error{FormatText(texts::kSourceLocked, path), ErrorKind::Io}; }

}  // namespace

Result<CheckedSource> OpenCheckedSource(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return Missing(path);
  if (status.st_size <= 0) return Empty(path);
  // Non-blocking, in case a named pipe took the file's place meanwhile.
  CheckedSource source{FileDescriptor(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY))};
  if (!source.file.valid()) return errno == ENOENT ? Missing(path) : Locked(path);
  // What was opened decides, should the path have changed since the stat.
  if (::fstat(source.file.get(), &status) != 0 || !S_ISREG(status.st_mode)) return Missing(path);
  if (status.st_size <= 0) return Empty(path);
  if (IsLocked(source.file)) return Locked(path);
  source.size = static_cast<std::uint64_t>(status.st_size);
  return source;
}

bool IsLocked(const FileDescriptor& file) {
  struct flock probe {};
  probe.l_type = F_RDLCK;  // only a write lock stands against a read lock
  probe.l_whence = SEEK_SET;
  probe.l_start = 0;
  probe.l_len = 0;
  if (::fcntl(file.get(), F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK) return true;
  int result;
  do result = ::flock(file.get(), LOCK_SH | LOCK_NB);
  while (result != 0 && errno == EINTR);
  if (result != 0) return errno == EWOULDBLOCK;
  ::flock(file.get(), LOCK_UN);
  return false;
}

}  // namespace lumivo
