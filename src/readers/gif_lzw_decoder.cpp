/*
 * Decodes GIF LZW codes read least significant bit first from a byte span, with a string table
 * holding for each code its prefix code, last byte, first byte and length. Decode can be called
 * again and again with pieces of any size; a string that does not fit is kept in pending_ and
 * handed out first on the next call. Reset restores the code width and the next free code, at the
 * start and at each clear code.
 */
#include "readers/gif_lzw_decoder.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/result.h"
#include "core/text_format.h"
#include "resources/texts.h"

namespace lumivo {

namespace {

// A table entry's place: codes are never negative once NextCode found one.
constexpr std::size_t Slot(int code) { return static_cast<std::size_t>(code); }

}  // namespace

TGIFLZWDecoder::TGIFLZWDecoder(int initialCodeSize, std::span<const std::uint8_t> packed)
    : packed_(packed), initialCodeSize_(initialCodeSize) {
  if (initialCodeSize < 1 || initialCodeSize > kMaxCodeSize)
    throw Failure(FormatText(texts::kCorruptPicture, Translated(texts::kBadLzwCodeSize)));
  // Example: a code size of 8 gives clear code 256, end code 257, first free code 258 and a width
  // of 9 bits.
  clearCode_ = 1 << initialCodeSize;
  endCode_ = clearCode_ + 1;
  // Root codes are one-byte strings whose first and last byte are the code itself.
  for (int root = 0; root < clearCode_; ++root) {
    suffix_[Slot(root)] = first_[Slot(root)] = static_cast<std::uint8_t>(root);
    length_[Slot(root)] = 1;
  }
  Reset();
}

void TGIFLZWDecoder::Reset() {
  codeWidth_ = initialCodeSize_ + 1;
  nextFree_ = clearCode_ + 2;
  previous_ = kNone;
}

// Answers kNone when the bytes run out before a whole code; the buffer never holds more than 19
// bits, as at most 12 are asked for.
int TGIFLZWDecoder::NextCode() {
  while (bitCount_ < codeWidth_) {
    if (position_ >= packed_.size()) return kNone;
    bits_ |= static_cast<std::uint32_t>(packed_[position_++]) << bitCount_;
    bitCount_ += 8;
  }
  const int code = static_cast<int>(bits_ & ((1u << codeWidth_) - 1));
  bits_ >>= codeWidth_;
  bitCount_ -= codeWidth_;
  return code;
}

// Follows the prefix chain from the string's end back to its root, so the bytes are written right
// to left.
void TGIFLZWDecoder::Expand(int code, std::uint8_t* target) const {
  for (int at = length_[Slot(code)] - 1; at > 0; --at) {
    target[at] = suffix_[Slot(code)];
    code = prefix_[Slot(code)];
  }
  target[0] = suffix_[Slot(code)];
}

std::size_t TGIFLZWDecoder::Decode(std::span<std::uint8_t> pixels) {
  // Whatever was left over from the previous call comes first.
  std::size_t written = std::min(pixels.size(), pendingEnd_ - pendingStart_);
  std::memcpy(pixels.data(), pending_.data() + pendingStart_, written);
  pendingStart_ += written;

  while (written < pixels.size() && !ended_) {
    const int code = NextCode();
    if (code == kNone || code == endCode_) {
      ended_ = true;
      break;
    }
    if (code == clearCode_) {
      Reset();
      continue;
    }
    // A code beyond the table, or the not-yet-known entry right after a
    // clear, cannot come from an encoder.
    if (code > nextFree_ || (code == nextFree_ && previous_ == kNone)) {
      ended_ = damaged_ = true;
      break;
    }
    // Once the table holds 4096 entries nothing more is added, and codes stay 12 bits wide until a
    // clear code.
    if (previous_ != kNone && nextFree_ < kTableSize) {
      // The new entry is the previous string and the first byte of this
      // one; for the code not yet in the table that byte is its own first.
      const int firstOfThis = code == nextFree_ ? first_[Slot(previous_)] : first_[Slot(code)];
      prefix_[Slot(nextFree_)] = static_cast<std::uint16_t>(previous_);
      suffix_[Slot(nextFree_)] = static_cast<std::uint8_t>(firstOfThis);
      first_[Slot(nextFree_)] = first_[Slot(previous_)];
      length_[Slot(nextFree_)] = static_cast<std::uint16_t>(length_[Slot(previous_)] + 1);
      ++nextFree_;
      // The width grows when the next free code reaches two to the width, e.g. at 512 from 9 bits
      // to 10.
      if (nextFree_ == 1 << codeWidth_ && codeWidth_ < kMaxCodeWidth) ++codeWidth_;
    }
    previous_ = code;

    const std::size_t length = length_[Slot(code)];
    const std::size_t room = pixels.size() - written;
    if (length <= room) {
      Expand(code, pixels.data() + written);
      written += length;
    } else {
      // No string is longer than the table, so pending_ holds it whole; the part beyond room is
      // handed out next call.
      Expand(code, pending_.data());
      std::memcpy(pixels.data() + written, pending_.data(), room);
      written += room;
      pendingStart_ = room;
      pendingEnd_ = length;
    }
  }
  return written;
}

}  // namespace lumivo
