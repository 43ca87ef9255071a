#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace lumivo {

// A compressed output: its size and its file's complete bytes.
class EncodedPicture {
 public:
  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return stream_.empty(); }
  const std::vector<std::uint8_t>& stream() const { return stream_; }
  std::size_t capacity() const { return stream_.capacity(); }

  void Assign(int width, int height, std::vector<std::uint8_t> stream) {
    width_ = width;
    height_ = height;
    stream_ = std::move(stream);
  }
  void Clear() { Assign(0, 0, {}); }  // its memory too
  // Hands the stream's memory out for reuse by the next compression.
  std::vector<std::uint8_t> ReleaseStream() {
    width_ = height_ = 0;
    return std::move(stream_);
  }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> stream_;
};

}  // namespace lumivo
