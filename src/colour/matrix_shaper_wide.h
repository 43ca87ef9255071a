#pragma once
// The matrix-shaper transform's arithmetic, which the one-pixel loop
// (colour/matrix_shaper.cpp) and each wide loop follow step for step, so
// that every level gives the same bytes: each input sample's linear light
// from a table of 15-bit levels; the 3 x 3 product and its offset in
// integers, as pairs of 16-bit products; the sum clamped, as a float, and
// sRGB's level from a table by the float's exponent and the top nine bits
// of its mantissa: 512 steps an octave, fine enough at white and at black.

#include <cstddef>
#include <cstdint>

namespace lumivo {

// Linear light 1.0 in the input tables, and 1.0 of the product's coefficients.
inline constexpr std::int32_t kShaperLinearOne = 32767;
inline constexpr std::int32_t kShaperMatrixOne = 8192;
// Linear light 1.0 as a sum. Sums are raised to the least, below which
// sRGB's level rounds to 0; every sum from there to the largest of 32 bits
// lies in one of the octaves 2^12 to 2^31, those above linear light 1.0
// giving white.
inline constexpr std::int32_t kShaperWhiteSum = kShaperLinearOne * kShaperMatrixOne;
inline constexpr std::int32_t kShaperLeastSum = 4096;
inline constexpr int kShaperLeastOctave = 12;
inline constexpr int kShaperOctaves = 31 - kShaperLeastOctave;
inline constexpr int kShaperStepBits = 9;
// The levels table and three bytes more, which the wide loops' four-byte
// reads may touch.
inline constexpr std::size_t kShaperEncodeSize = (std::size_t{kShaperOctaves} << kShaperStepBits) + 3;
// A raised sum's float bits, shifted down to the exponent and the top
// kShaperStepBits of the mantissa, less this, are its place in the table.
inline constexpr std::uint32_t kShaperFirstStep = std::uint32_t{127 + kShaperLeastOctave} << kShaperStepBits;

inline std::uint32_t ShaperStep(std::uint32_t bits) { return (bits >> (23 - kShaperStepBits)) - kShaperFirstStep; }

// Samples the input tables hold: 256 levels and one more that the eight-
// lane loop's four-byte reads may touch.
inline constexpr std::size_t kShaperTableLevels = 257;

// The transform's tables as plain pointers.
struct ShaperView {
  // Red, green, blue: each sample's linear light in 15 bits, and the same
  // split into its high and low bytes for the byte permutes.
  const std::uint16_t* linear[3];
  const std::uint8_t* linearHigh[3];
  const std::uint8_t* linearLow[3];
  // Per output red, green, blue: the coefficients of input red (low half)
  // and green (high half); of input blue (low) and of kShaperMatrixOne
  // (high), which carries the offset.
  std::int32_t redGreen[3];
  std::int32_t blueOffset[3];
  // sRGB's level at each step (ShaperStep).
  const std::uint8_t* encode;
};

// The one-pixel steps the wide loops follow.
inline std::int32_t ShaperPairs(std::int32_t low, std::int32_t high, std::int32_t coefficients) {
  return low * static_cast<std::int16_t>(coefficients & 0xFFFF) + high * (coefficients >> 16);
}

// From the first pixel on, B G R (`stride` 3) or B G R A (4); each answers
// how many pixels it did (the rest are left to the one-pixel loop). Only on
// a processor with the instructions their names say (AVX-512: F, BW, VBMI).
std::size_t ConvertShaperPixelsAvx2(const ShaperView& tables, const std::uint8_t* in, std::uint8_t* out,
                                    std::size_t pixels, std::size_t stride);
std::size_t ConvertShaperPixelsAvx512(const ShaperView& tables, const std::uint8_t* in, std::uint8_t* out,
                                      std::size_t pixels, std::size_t stride);

}  // namespace lumivo
