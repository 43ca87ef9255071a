// Built with -mavx2 and asked for only where the processor has it. No
// template of the standard library is used here: its copies would carry
// AVX2 into the code that runs everywhere.
#include "colour/matrix_shaper_wide.h"

#if defined(__AVX2__)
#include <immintrin.h>

#include <cstring>

namespace lumivo {

std::size_t ConvertShaperPixelsAvx2(const ShaperView& t, const std::uint8_t* in, std::uint8_t* out,
                                    std::size_t pixels, std::size_t stride) {
  const __m256i low = _mm256_set1_epi32(0xFF), word = _mm256_set1_epi32(0xFFFF);
  const __m256i one = _mm256_set1_epi32(kShaperMatrixOne << 16);
  const __m256i least = _mm256_set1_epi32(kShaperLeastSum);
  // The table's address less its first step, so that the shifted bits
  // index it as they are.
  const auto* encode = reinterpret_cast<const int*>(reinterpret_cast<std::uintptr_t>(t.encode) - kShaperFirstStep);
  const auto linear = [&](int channel, __m256i index) {
    return _mm256_and_si256(_mm256_i32gather_epi32(reinterpret_cast<const int*>(t.linear[channel]), index, 2), word);
  };
  const auto level = [&](__m256i sum) {
    const __m256 x = _mm256_cvtepi32_ps(_mm256_max_epi32(sum, least));
    const __m256i step = _mm256_srli_epi32(_mm256_castps_si256(x), 23 - kShaperStepBits);
    return _mm256_and_si256(_mm256_i32gather_epi32(encode, step, 1), low);
  };
  // The three samples of eight pixels as indices, and back as packed B G R (A).
  const auto convert = [&](__m256i blueIndex, __m256i greenIndex, __m256i redIndex) {
    const __m256i redGreen = _mm256_or_si256(linear(0, redIndex), _mm256_slli_epi32(linear(1, greenIndex), 16));
    const __m256i blueOne = _mm256_or_si256(linear(2, blueIndex), one);
    const auto sum = [&](int o) {
      return _mm256_add_epi32(_mm256_madd_epi16(redGreen, _mm256_set1_epi32(t.redGreen[o])),
                              _mm256_madd_epi16(blueOne, _mm256_set1_epi32(t.blueOffset[o])));
    };
    const __m256i outRed = level(sum(0)), outGreen = level(sum(1)), outBlue = level(sum(2));
    return _mm256_or_si256(outBlue, _mm256_or_si256(_mm256_slli_epi32(outGreen, 8), _mm256_slli_epi32(outRed, 16)));
  };
  std::size_t i = 0;
  if (stride == 4) {
    const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    for (; i + 8 <= pixels; i += 8) {
      const __m256i raw = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i * 4));
      const __m256i packed = convert(_mm256_and_si256(raw, low), _mm256_and_si256(_mm256_srli_epi32(raw, 8), low),
                                     _mm256_and_si256(_mm256_srli_epi32(raw, 16), low));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i * 4),
                          _mm256_or_si256(packed, _mm256_and_si256(raw, alphaMask)));
    }
    return i;
  }
  // Four pixels (twelve bytes) in each 128-bit half.
  const __m256i halves = _mm256_setr_epi32(0, 1, 2, 3, 3, 4, 5, 6);
  const auto pick = [](char first) {
    return _mm256_setr_epi8(first, -1, -1, -1, static_cast<char>(first + 3), -1, -1, -1, static_cast<char>(first + 6),
                            -1, -1, -1, static_cast<char>(first + 9), -1, -1, -1, first, -1, -1, -1,
                            static_cast<char>(first + 3), -1, -1, -1, static_cast<char>(first + 6), -1, -1, -1,
                            static_cast<char>(first + 9), -1, -1, -1);
  };
  const __m256i pickBlue = pick(0), pickGreen = pick(1), pickRed = pick(2);
  const __m256i compact = _mm256_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1, 0, 1, 2, 4, 5, 6,
                                           8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
  alignas(32) std::uint8_t packed[32];
  // The load takes 32 bytes: eight bytes beyond the eight pixels.
  for (; i + 11 <= pixels; i += 8) {
    const __m256i raw = _mm256_permutevar8x32_epi32(
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i * 3)), halves);
    const __m256i bgr = convert(_mm256_shuffle_epi8(raw, pickBlue), _mm256_shuffle_epi8(raw, pickGreen),
                                _mm256_shuffle_epi8(raw, pickRed));
    _mm256_store_si256(reinterpret_cast<__m256i*>(packed), _mm256_shuffle_epi8(bgr, compact));
    // Twelve bytes from each half, nothing beyond: the row may be converted in place.
    std::memcpy(out + i * 3, packed, 12);
    std::memcpy(out + i * 3 + 12, packed + 16, 12);
  }
  return i;
}

}  // namespace lumivo

#endif
