#pragma once
// Floating-point TIFF samples (SampleFormat 3): Adobe's predictor for them,
// and their reduction to 8-bit levels, 0..1 taken as black to white.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lumivo {

// Undoes the floating-point predictor (3) on one row of `samples` samples of
// `bytesPerSample` bytes: the bytes were differenced with the byte `stride`
// places before (samples per pixel), after each sample's bytes had been
// spread over the row by significance, most significant first. The samples
// come out little-endian whatever the file's byte order. `scratch` holds a
// copy of the row between calls, so rows cost no allocation.
void UndoFloatingPointPredictor(std::uint8_t* row, std::size_t samples, std::uint32_t bytesPerSample,
                                std::uint32_t stride, std::vector<std::uint8_t>& scratch);

// 16 (half), 24 (Adobe's: 7 exponent bits), 32 and 64-bit floating-point
// samples to 8-bit levels, clamped to 0..1; not-a-number is 0.
void FloatSamplesToLevels(const std::uint8_t* in, std::size_t samples, std::uint32_t bits, bool bigEndian,
                          std::uint8_t* out);

}  // namespace lumivo
