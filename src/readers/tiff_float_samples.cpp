/*
 * Converts floating-point TIFF samples. UndoFloatingPointPredictor restores one row's bytes in
 * place. FloatSamplesToLevels then reads each sample in the given byte order and maps it to an
 * 8-bit level through SmallFloat or a bit cast.
 */
#include "readers/tiff_float_samples.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace lumivo {

namespace {

std::uint64_t LoadUnsigned(const std::uint8_t* p, std::uint32_t bytes, bool bigEndian) {
  std::uint64_t value = 0;
  // Big-endian order takes the bytes as they come and little-endian order starts from the last, so
  // bytes 12 34 (hex) give 0x1234 or 0x3412.
  for (std::uint32_t i = 0; i < bytes; ++i) value = value << 8 | p[bigEndian ? i : bytes - 1 - i];
  return value;
}

// Sign, exponent and mantissa fields of a small float, widened to a double.
double SmallFloat(std::uint64_t bits, int exponentBits, int mantissaBits) {
  const int bias = (1 << (exponentBits - 1)) - 1;
  const bool negative = (bits >> (exponentBits + mantissaBits)) & 1;
  const int exponent = static_cast<int>((bits >> mantissaBits) & ((1u << exponentBits) - 1));
  const double mantissa = static_cast<double>(bits & ((std::uint64_t{1} << mantissaBits) - 1));
  double value;
  // Exponent 0 has no hidden leading one, and an all-ones exponent means infinity or not-a-number.
  // For example, half 0x3C00 has exponent 15 and bias 15, giving (0 + 1024) * 2^-10 = 1.0.
  if (exponent == 0) value = std::ldexp(mantissa, 1 - bias - mantissaBits);
  else if (exponent == (1 << exponentBits) - 1) value = mantissa != 0 ? NAN : INFINITY;
  else value = std::ldexp(mantissa + std::ldexp(1.0, mantissaBits), exponent - bias - mantissaBits);
  return negative ? -value : value;
}

std::uint8_t Level(double v) {
  if (!(v > 0)) return 0;  // also not-a-number
  // A value of 0.5 gives 127.5, which rounds away from zero to 128.
  return v >= 1 ? 255 : static_cast<std::uint8_t>(std::lround(v * 255.0));
}

}  // namespace

void UndoFloatingPointPredictor(std::uint8_t* row, std::size_t samples, std::uint32_t bytesPerSample,
                                std::uint32_t stride, std::vector<std::uint8_t>& scratch) {
  const std::size_t count = samples * bytesPerSample;
  if (count == 0 || stride == 0) return;
  // First the byte differences are summed back along the row, each byte added to the one stride
  // bytes before it.
  for (std::size_t i = stride; i < count; ++i) row[i] = static_cast<std::uint8_t>(row[i] + row[i - stride]);
  scratch.assign(row, row + count);
  for (std::size_t s = 0; s < samples; ++s)
    for (std::uint32_t b = 0; b < bytesPerSample; ++b)
      row[s * bytesPerSample + b] = scratch[(bytesPerSample - 1 - b) * samples + s];
}

void FloatSamplesToLevels(const std::uint8_t* in, std::size_t samples, std::uint32_t bits, bool bigEndian,
                          std::uint8_t* out) {
  const std::uint32_t bytes = bits / 8;
  const auto each = [&](auto value) {
    for (std::size_t i = 0; i < samples; ++i, in += bytes) out[i] = Level(value(LoadUnsigned(in, bytes, bigEndian)));
  };
  switch (bits) {
    case 16: each([](std::uint64_t raw) { return SmallFloat(raw, 5, 10); }); break;
    case 24: each([](std::uint64_t raw) { return SmallFloat(raw, 7, 16); }); break;
    case 32: each([](std::uint64_t raw) { return double{std::bit_cast<float>(static_cast<std::uint32_t>(raw))}; }); break;
    case 64: each([](std::uint64_t raw) { return std::bit_cast<double>(raw); }); break;
    // Any other sample width gives level 0 for every sample.
    default: std::memset(out, 0, samples); break;
  }
}

}  // namespace lumivo
