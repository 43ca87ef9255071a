#pragma once
// A whole file into memory, with the program's own error texts.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "core/mapped_file.h"
#include "core/result.h"

namespace lumivo {

// Files beyond this size are refused before reading: no picture we can
// hold needs more.
inline constexpr std::uintmax_t kMaximumFileBytes = std::uintmax_t{2} << 30;

// A path that is there (through links) but is no regular file: what it is,
// in an Io error ("... ist keine normale Datei (eine Pipe)."). Found with
// stat alone, so a named pipe is never opened. Nothing for a regular file or
// a path that is not there.
std::optional<Error> NotARegularFile(const std::filesystem::path& file);

Result<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& file);

// The bytes of the file open in `fd`, `size` as its entry said: refused
// beyond kMaximumFileBytes or without room in the budget; fewer when the
// file shrank meanwhile. `file` names it in messages.
Result<std::vector<std::uint8_t>> ReadOpenFile(int fd, std::uintmax_t size, const std::filesystem::path& file);

// ReadOpenFile, but a file of kMappedFileBytes or more is mapped, not read
// (core/mapped_file.h), where it can be.
Result<FileBytes> ReadOrMapOpenFile(int fd, std::uintmax_t size, const std::filesystem::path& file);
// ReadFileBytes, mapping a large file as ReadOrMapOpenFile does.
Result<FileBytes> ReadOrMapFile(const std::filesystem::path& file);

}  // namespace lumivo
