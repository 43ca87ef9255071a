/*
 * Undoes TIFF horizontal differencing in place on one row as a running sum: each sample gets the
 * already restored sample one pixel back added, so the work must go left to right. 8-bit rows use
 * fixed-stride loops for 1, 3 and 4 samples per pixel, 16-bit samples are added as whole words,
 * and 32 and 64-bit ones byte by byte with a carry; other depths leave the row untouched.
 */
#include "readers/horizontal_predictor.h"

#include <cstddef>

namespace lumivo {

namespace {

template <std::size_t kStride>
void UndoBytes(std::uint8_t* row, std::size_t count) {
  // For example, with stride 1 the row 10, 5, 250 becomes 10, 15, 9, since 250 + 15 = 265 wraps to
  // 9.
  for (std::size_t i = kStride; i < count; ++i) row[i] = static_cast<std::uint8_t>(row[i] + row[i - kStride]);
}

}  // namespace

void UndoHorizontalPredictor(std::uint8_t* row, std::uint32_t width, std::uint32_t samplesPerPixel,
                             std::uint32_t bitsPerSample, bool bigEndian) {
  // A single pixel has no earlier pixel to add.
  if (width < 2 || samplesPerPixel == 0) return;
  const std::size_t count = std::size_t{width} * samplesPerPixel;
  if (bitsPerSample == 8) {
    // Fixed strides let the compiler keep the running sums in registers.
    switch (samplesPerPixel) {
      case 1: UndoBytes<1>(row, count); return;
      case 3: UndoBytes<3>(row, count); return;
      case 4: UndoBytes<4>(row, count); return;
      default:
        for (std::size_t i = samplesPerPixel; i < count; ++i)
          row[i] = static_cast<std::uint8_t>(row[i] + row[i - samplesPerPixel]);
        return;
    }
  }
  if (bitsPerSample == 16) {
    const std::size_t stride = std::size_t{samplesPerPixel} * 2;
    // Picks which byte of each word is most significant: little-endian 0x34 0x12 reads as 0x1234.
    const std::size_t high = bigEndian ? 0 : 1, low = 1 - high;
    const auto word = [&](std::size_t at) { return unsigned{row[at + high]} << 8 | row[at + low]; };
    for (std::size_t i = stride; i < count * 2; i += 2) {
      // The sum may reach 17 bits; storing only its low 16 wraps it modulo 65536.
      const unsigned sum = word(i) + word(i - stride);
      row[i + high] = static_cast<std::uint8_t>(sum >> 8);
      row[i + low] = static_cast<std::uint8_t>(sum);
    }
  } else if (bitsPerSample == 32 || bitsPerSample == 64) {
    // Wider words add byte by byte from the least significant one, carrying.
    const std::size_t bytes = bitsPerSample / 8, stride = std::size_t{samplesPerPixel} * bytes;
    for (std::size_t i = stride; i < count * bytes; i += bytes) {
      unsigned carry = 0;
      for (std::size_t k = 0; k < bytes; ++k) {
        // k runs from the least significant byte so the carry moves upward; in big-endian words
        // that byte is the last.
        const std::size_t at = i + (bigEndian ? bytes - 1 - k : k);
        const unsigned sum = row[at] + row[at - stride] + carry;
        row[at] = static_cast<std::uint8_t>(sum);
        carry = sum >> 8;
      }
    }
  }
}

}  // namespace lumivo
