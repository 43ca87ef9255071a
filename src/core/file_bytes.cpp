/*
 * Reads a whole file into memory, or maps it when it is large, after checking that the path is a
 * regular file. OpenRegularFile makes the checks both routes share and hands over an open
 * descriptor with the size its entry reports. ReadOpenFile and ReadOrMapOpenFile then work from
 * that descriptor and size alone, so they also serve descriptors opened elsewhere. Memory is
 * reserved in the budget before any buffer is made or mapping taken, and each failure comes back
 * as an Error naming the file.
 */
#include "core/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/file_descriptor.h"
#include "core/memory_budget.h"
#include "core/text_format.h"
#include "resources/texts.h"

namespace lumivo {

std::optional<Error> NotARegularFile(const std::filesystem::path& file) {
  struct stat status {};
  // A path stat cannot look at and a regular file both give nothing, so the caller's own checks
  // report those cases.
  if (::stat(file.c_str(), &status) != 0 || S_ISREG(status.st_mode)) return std::nullopt;
  // Since stat follows links, a symbolic link never shows here; anything that is not a pipe,
  // device, socket or folder gets the other kind.
  const std::string_view what = S_ISFIFO(status.st_mode)                               ? texts::kKindPipe
                                : S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode) ? texts::kKindDevice
                                : S_ISSOCK(status.st_mode)                           ? texts::kKindSocket
                                : S_ISDIR(status.st_mode)                            ? texts::kKindFolder
                                                                                     : texts::kKindOther;
  return Error{FormatText(texts::kNotARegularFile, file.string(), Translated(what)), ErrorKind::Io};
}

namespace {

struct OpenFile {
  FileDescriptor in;
  std::uintmax_t size = 0;
};

// A regular file opened for reading, with its size; the errors of a read.
Result<OpenFile> OpenRegularFile(const std::filesystem::path& file) {
  std::error_code error;
  const Error unreadable{FormatText(texts::kFileNotReadable, file.string()), ErrorKind::Io};
  // A missing path is told apart from an unreadable one; exists also returns false when it fails
  // with an error.
  if (!std::filesystem::exists(file, error)) return Error{FormatText(texts::kFileNotFound, file.string()), ErrorKind::Io};
  // Checked before open, so a named pipe is never opened, which could block waiting for a writer.
  if (auto other = NotARegularFile(file)) return *std::move(other);
  // Still needed after NotARegularFile, which gives nothing when stat itself fails.
  if (!std::filesystem::is_regular_file(file, error)) return unreadable;
  OpenFile open;
  // This is the size at this moment; the read copes with a file that shrinks before it is done.
  open.size = std::filesystem::file_size(file, error);
  if (error) return unreadable;
  // O_CLOEXEC keeps the descriptor out of child processes; O_NOCTTY keeps a terminal from becoming
  // the controlling one.
  open.in = FileDescriptor(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
  if (!open.in.valid()) return unreadable;
  return open;
}

}  // namespace

Result<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& file) {
  Result<OpenFile> open = OpenRegularFile(file);
  if (!open) return open.error();
  return ReadOpenFile(open->in.get(), open->size, file);
}

Result<FileBytes> ReadOrMapFile(const std::filesystem::path& file) {
  Result<OpenFile> open = OpenRegularFile(file);
  if (!open) return open.error();
  return ReadOrMapOpenFile(open->in.get(), open->size, file);
}

Result<std::vector<std::uint8_t>> ReadOpenFile(int fd, std::uintmax_t size, const std::filesystem::path& file) {
  // The size limit is checked before reserving, so an oversized file never claims budget.
  if (size > kMaximumFileBytes) return Error{FormatText(texts::kFileTooLarge, file.string()), ErrorKind::TooLarge};
  if (Status room = ReserveMemory(MemoryPart::File, size); !room) return room.error();
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  std::size_t read = 0;
  while (read < bytes.size()) {
    const ssize_t got = ::read(fd, bytes.data() + read, bytes.size() - read);
    // A read cut short by a signal is retried, not reported.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return Error{FormatText(texts::kFileNotReadable, file.string()), ErrorKind::Io};
    if (got == 0) break;  // the file may have shrunk meanwhile
    read += static_cast<std::size_t>(got);
  }
  // A file that shrank is kept to what was read; one that grew is read only up to its first size.
  bytes.resize(read);
  return bytes;
}

Result<FileBytes> ReadOrMapOpenFile(int fd, std::uintmax_t size, const std::filesystem::path& file) {
  // Smaller files are read; larger ones fall through to ReadOpenFile, which refuses them.
  if (size >= kMappedFileBytes && size <= kMaximumFileBytes) {
    // Only the pages a decoder is at are resident, and those the kernel can
    // take back at any time (they are the file's): the budget holds the
    // stretch a decoder keeps behind it before it lets go.
    if (Status room = ReserveMemory(MemoryPart::File, kMappedFileBytes); !room) return room.error();
    // A file that cannot be mapped (no free slot, or mmap fails) is read instead.
    if (auto mapped = FileBytes::Map(fd, static_cast<std::size_t>(size))) return std::move(*mapped);
  }
  Result<std::vector<std::uint8_t>> bytes = ReadOpenFile(fd, size, file);
  if (!bytes) return bytes.error();
  return FileBytes(std::move(bytes).value());
}

}  // namespace lumivo
