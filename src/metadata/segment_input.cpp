/*
 * Copies bytes out of a span for the marker walk, with a read position that only moves forward.
 */
#include "metadata/segment_input.h"

#include <algorithm>
#include <cstring>

namespace lumivo {

std::size_t SpanInput::Read(std::uint8_t* target, std::size_t count) {
  const std::size_t taken = std::min(count, bytes_.size() - position_);
  if (taken) std::memcpy(target, bytes_.data() + position_, taken);
  position_ += taken;
  return taken;
}

}  // namespace lumivo
