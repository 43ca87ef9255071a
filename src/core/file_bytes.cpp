#include "core/file_bytes.h"

#include <sys/stat.h>

#include <fstream>

#include "core/memory_budget.h"
#include "core/text_format.h"
#include "resources/texts.h"

namespace lumivo {

std::optional<Error> NotARegularFile(const std::filesystem::path& file) {
  struct stat status {};
  if (::stat(file.c_str(), &status) != 0 || S_ISREG(status.st_mode)) return std::nullopt;
  const std::string_view what = S_ISFIFO(status.st_mode)                               ? texts::kKindPipe
                                : S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode) ? texts::kKindDevice
                                : S_ISSOCK(status.st_mode)                           ? texts::kKindSocket
                                : S_ISDIR(status.st_mode)                            ? texts::kKindFolder
                                                                                     : texts::kKindOther;
  return Error{FormatText(texts::kNotARegularFile, file.string(), Translated(what)), ErrorKind::Io};
}

Result<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& file) {
  std::error_code error;
  const Error unreadable{FormatText(texts::kFileNotReadable, file.string()), ErrorKind::Io};
  if (!std::filesystem::exists(file, error)) return Error{FormatText(texts::kFileNotFound, file.string()), ErrorKind::Io};
  if (auto other = NotARegularFile(file)) return *std::move(other);
  if (!std::filesystem::is_regular_file(file, error)) return unreadable;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error) return unreadable;
  if (size > kMaximumFileBytes) return Error{FormatText(texts::kFileTooLarge, file.string()), ErrorKind::TooLarge};
  if (Status room = ReserveMemory(MemoryPart::File, size); !room) return room.error();
  std::ifstream in(file, std::ios::binary);
  if (!in) return unreadable;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(in.gcount()));  // the file may have shrunk meanwhile
  if (in.bad()) return unreadable;
  return bytes;
}

}  // namespace lumivo
