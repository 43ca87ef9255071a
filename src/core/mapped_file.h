#pragma once
// A large source file's bytes mapped rather than read: only the pages a
// decoder is at are resident, and those it is done with leave memory again
// (ReleaseFileBytes), so that a 200 MB strip TIFF or PNG reduced on its way
// in never holds its whole file. A file cut short under the mapping while
// it is read does not end the program: the pages past its new end read as
// zeros and the bytes say that the file changed.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>


namespace lumivo {

// Files from this size on are mapped.
inline constexpr std::uintmax_t kMappedFileBytes = std::uintmax_t{16} << 20;

class FileBytes {
 public:
  FileBytes() = default;
  explicit FileBytes(std::vector<std::uint8_t> bytes) : read_(std::move(bytes)) {}
  FileBytes(FileBytes&& other) noexcept { Swap(other); }
  FileBytes& operator=(FileBytes&& other) noexcept {
    FileBytes moved(std::move(other));
    Swap(moved);
    return *this;
  }
  ~FileBytes();

  // Maps `size` bytes of the file open in `fd`; none when it cannot be
  // mapped (the caller reads it instead).
  static std::optional<FileBytes> Map(int fd, std::size_t size);

  std::span<const std::uint8_t> span() const {
    return mapped_ ? std::span<const std::uint8_t>(mapped_, size_) : std::span<const std::uint8_t>(read_);
  }
  operator std::span<const std::uint8_t>() const { return span(); }  // NOLINT: the bytes are what it is
  bool mapped() const { return mapped_ != nullptr; }
  // The file was cut short under the mapping while it was read.
  bool changed() const;

 private:
  void Swap(FileBytes& other) noexcept;

  std::vector<std::uint8_t> read_;
  const std::uint8_t* mapped_ = nullptr;
  std::size_t size_ = 0;
  int slot_ = -1;
};

// The pages of mapped file bytes that a decoder is done with leave memory,
// every page the bytes touch (they are read from the file again, should it
// come back to them); nothing for bytes that were read into memory.
void ReleaseFileBytes(std::span<const std::uint8_t> bytes);

// For a decoder walking a mapped file from the front: it is done with
// everything before `end`. The pages leave memory a megabyte at a time,
// well behind the decoder: a page it is at brings its neighbours back
// (the kernel maps pages around a fault), which would undo a release right
// behind it.
void ReleaseFileBytesBefore(const std::uint8_t* end);

}  // namespace lumivo
