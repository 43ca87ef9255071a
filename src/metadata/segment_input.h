#pragma once
// Where the marker walk takes its bytes from.

#include <cstddef>
#include <cstdint>
#include <span>

namespace lumivo {

class SegmentInput {
 public:
  virtual ~SegmentInput() = default;
  // Up to `count` bytes into `target`; fewer only at the end of the input.
  virtual std::size_t Read(std::uint8_t* target, std::size_t count) = 0;
};

class SpanInput final : public SegmentInput {
 public:
  explicit SpanInput(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::size_t Read(std::uint8_t* target, std::size_t count) override;

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t position_ = 0;
};

}  // namespace lumivo
