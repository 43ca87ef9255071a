#pragma once
// The smooth filter's vertical pass: one target row as the weighted sum of
// the source rows its taps name, byte by byte across the row. The vector
// widths share one loop (row_mixing_kernel.h), each compiled for its own
// processor in a file of its own.

#include <cstddef>
#include <cstdint>

namespace lumivo {

// Weights are fixed-point with this many fraction bits: 8-bit samples times
// a weight, summed over any kernel, stay far inside 32 bits.
inline constexpr int kMixWeightBits = 14;

// `in` holds `count` row pointers (an even count), `w` their weights. Each
// makes the bytes of `out` from `from` on that its width covers, of the
// `bytes` in a row, and returns where it stopped.
std::size_t MixRowsSse2(const std::uint8_t* const* in, const std::int16_t* w, int count, std::size_t from,
                        std::size_t bytes, std::uint8_t* out);
// Only at the AVX2 level (core/simd_level.h).
std::size_t MixRowsAvx2(const std::uint8_t* const* in, const std::int16_t* w, int count, std::size_t from,
                        std::size_t bytes, std::uint8_t* out);

}  // namespace lumivo
