#pragma once
// The matrix-shaper transform's wide loop (colour/matrix_shaper.cpp).

#include <cstddef>
#include <cstdint>

namespace lumivo {

// Steps of linear light the way back to sRGB's levels is tabled in, as
// lcms2 does its own (1.14 fixed point).
inline constexpr int kShaperLinearSteps = 16384;

// The transform's tables as plain pointers: 256 linear levels of each input
// sample, the 3 x 3 product (rows red, green, blue out) and its offset,
// kShaperLinearSteps + 1 output levels followed by three more bytes.
struct ShaperView {
  const float* red;
  const float* green;
  const float* blue;
  const float* matrix;
  const float* offset;
  const std::uint8_t* encode;
};

// Eight pixels at a time from the first on, B G R (`stride` 3) or B G R A
// (4), with the same operations in the same order as the one-pixel loop (no
// fused multiply-add), so that both give the same bytes; answers how many
// pixels it did. Only on a processor with AVX2.
std::size_t ConvertShaperPixelsAvx2(const ShaperView& tables, const std::uint8_t* in, std::uint8_t* out,
                                    std::size_t pixels, std::size_t stride);

}  // namespace lumivo
