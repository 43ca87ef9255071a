// Built with AVX-512 (F, BW, VBMI) and asked for only where the processor
// has it. Sixty-four pixels at a time, with no gather: the samples are
// sorted into one register per channel by byte permutes, each sample's
// linear light is looked up as a high and a low byte in 128-entry
// permutes; only sRGB's levels are gathered.
// No template of the standard library is used here: its copies would carry
// AVX-512 into the code that runs everywhere.
#include "colour/matrix_shaper_wide.h"

#if defined(__AVX512F__) && defined(__AVX512BW__) && defined(__AVX512VBMI__)
// GCC 12's AVX-512 header starts some results as copies of themselves,
// which its own uninitialised-use warning then reports.
#pragma GCC diagnostic ignored "-Wuninitialized"
#include <immintrin.h>

#include <cstring>

namespace lumivo {

namespace {

struct alignas(64) Lanes {
  unsigned char at[64];
};

// Channel `channel` of 64 pixels of `stride` bytes, as indices into the
// first two loads of 64 bytes (or, from the fourth load on, the next two).
constexpr Lanes SortFromPair(int channel, int stride) {
  Lanes lanes{};
  for (int j = 0; j < 64; ++j) lanes.at[j] = static_cast<unsigned char>((stride * j + channel) & 127);
  return lanes;
}

// Of three-byte pixels, the lanes whose byte lies in the third load, and
// their place there.
constexpr Lanes SortFromThird(int channel) {
  Lanes lanes{};
  for (int j = 0; j < 64; ++j) lanes.at[j] = static_cast<unsigned char>((3 * j + channel) & 63);
  return lanes;
}
constexpr unsigned long long FromThird(int channel) {
  unsigned long long mask = 0;
  for (int j = 0; j < 64; ++j)
    if (3 * j + channel >= 128) mask |= 1ULL << j;
  return mask;
}

// Output bytes `first` to `first` + 63 of pixels `stride` bytes wide: from
// the blue and green registers (green's lanes counted from 64), or, where
// `Of` says so, from red's.
constexpr Lanes Gather(int first, int stride) {
  Lanes lanes{};
  for (int q = 0; q < 64; ++q) {
    const int pixel = (first + q) / stride, channel = (first + q) % stride;
    lanes.at[q] = static_cast<unsigned char>((pixel & 63) + (channel == 1 ? 64 : 0));
  }
  return lanes;
}
constexpr unsigned long long Of(int first, int stride, int wanted) {
  unsigned long long mask = 0;
  for (int q = 0; q < 64; ++q)
    if ((first + q) % stride == wanted) mask |= 1ULL << q;
  return mask;
}

constexpr Lanes kSortPacked[3] = {SortFromPair(0, 3), SortFromPair(1, 3), SortFromPair(2, 3)};
constexpr Lanes kSortThird[3] = {SortFromThird(0), SortFromThird(1), SortFromThird(2)};
constexpr unsigned long long kFromThird[3] = {FromThird(0), FromThird(1), FromThird(2)};
constexpr Lanes kSortAlpha[3] = {SortFromPair(0, 4), SortFromPair(1, 4), SortFromPair(2, 4)};
constexpr Lanes kGatherPacked[3] = {Gather(0, 3), Gather(64, 3), Gather(128, 3)};
constexpr unsigned long long kRedPacked[3] = {Of(0, 3, 2), Of(64, 3, 2), Of(128, 3, 2)};
constexpr Lanes kGatherAlpha[4] = {Gather(0, 4), Gather(64, 4), Gather(128, 4), Gather(192, 4)};
constexpr unsigned long long kRedAlpha = Of(0, 4, 2), kAlpha = Of(0, 4, 3);
constexpr unsigned long long kUpperHalf = 0xFFFFFFFF00000000ULL;

inline __m512i LanesOf(const Lanes& lanes) { return _mm512_load_si512(lanes.at); }

class Converter {
 public:
  explicit Converter(const ShaperView& t) : t_(t) {
    for (int o = 0; o < 3; ++o) {
      redGreen_[o] = _mm512_set1_epi32(t.redGreen[o]);
      blueOffset_[o] = _mm512_set1_epi32(t.blueOffset[o]);
    }
  }

  // Blue, green and red samples of 64 pixels, one register each, to their
  // sRGB levels in the same order and lanes.
  void Convert(const __m512i (&samples)[3], __m512i (&levels)[3]) const {
    __m512i words[3][2];
    for (int c = 0; c < 3; ++c) LookUp(2 - c, samples[c], words[c]);
    // Red and green, and blue and one, side by side in each 32-bit lane,
    // four pixels of each 128-bit lane per register. The unpacks mix the
    // order of the pixels; the packs below restore it.
    const __m512i one = _mm512_set1_epi16(static_cast<short>(kShaperMatrixOne));
    __m512i redGreen[4], blueOne[4];
    for (int h = 0; h < 2; ++h) {
      redGreen[2 * h] = _mm512_unpacklo_epi16(words[2][h], words[1][h]);
      redGreen[2 * h + 1] = _mm512_unpackhi_epi16(words[2][h], words[1][h]);
      blueOne[2 * h] = _mm512_unpacklo_epi16(words[0][h], one);
      blueOne[2 * h + 1] = _mm512_unpackhi_epi16(words[0][h], one);
    }
    for (int o = 0; o < 3; ++o) {
      __m512i level[4];
      for (int g = 0; g < 4; ++g)
        level[g] = Level(_mm512_add_epi32(_mm512_madd_epi16(redGreen[g], redGreen_[o]),
                                          _mm512_madd_epi16(blueOne[g], blueOffset_[o])));
      levels[2 - o] = _mm512_packus_epi16(_mm512_packus_epi32(level[0], level[1]),
                                          _mm512_packus_epi32(level[2], level[3]));
    }
  }

 private:
  // The 15-bit linear light of 64 samples of input channel `channel` (red,
  // green, blue) as two registers of 16-bit words, in unpack order.
  void LookUp(int channel, __m512i index, __m512i (&words)[2]) const {
    const __mmask64 upper = _mm512_movepi8_mask(index);
    const auto half = [&](const std::uint8_t* table) {
      return _mm512_mask_blend_epi8(
          upper, _mm512_permutex2var_epi8(_mm512_loadu_si512(table), index, _mm512_loadu_si512(table + 64)),
          _mm512_permutex2var_epi8(_mm512_loadu_si512(table + 128), index, _mm512_loadu_si512(table + 192)));
    };
    const __m512i high = half(t_.linearHigh[channel]), low = half(t_.linearLow[channel]);
    words[0] = _mm512_unpacklo_epi8(low, high);
    words[1] = _mm512_unpackhi_epi8(low, high);
  }

  __m512i Level(__m512i sum) const {
    const __m512 x = _mm512_cvtepi32_ps(_mm512_max_epi32(sum, _mm512_set1_epi32(kShaperLeastSum)));
    const __m512i step = _mm512_srli_epi32(_mm512_castps_si512(x), 23 - kShaperStepBits);
    return _mm512_and_si512(_mm512_i32gather_epi32(step, encode_, 1), _mm512_set1_epi32(0xFF));
  }

  const ShaperView& t_;
  // The table's address less its first step, so that the shifted bits
  // index it as they are.
  const void* encode_ = reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(t_.encode) - kShaperFirstStep);
  __m512i redGreen_[3], blueOffset_[3];
};

// 64 pixels of B G R from `in` to `out`, which may be the same.
inline void ConvertPacked(const Converter& converter, const std::uint8_t* in, std::uint8_t* out) {
  const __m512i first = _mm512_loadu_si512(in), second = _mm512_loadu_si512(in + 64),
                third = _mm512_loadu_si512(in + 128);
  __m512i samples[3], levels[3];
  for (int c = 0; c < 3; ++c)
    samples[c] = _mm512_mask_permutexvar_epi8(_mm512_permutex2var_epi8(first, LanesOf(kSortPacked[c]), second),
                                              kFromThird[c], LanesOf(kSortThird[c]), third);
  converter.Convert(samples, levels);
  for (int v = 0; v < 3; ++v) {
    const __m512i lanes = LanesOf(kGatherPacked[v]);
    _mm512_storeu_si512(out + 64 * v,
                        _mm512_mask_permutexvar_epi8(_mm512_permutex2var_epi8(levels[0], lanes, levels[1]),
                                                     kRedPacked[v], lanes, levels[2]));
  }
}

// 64 pixels of B G R A, alpha kept.
inline void ConvertWithAlpha(const Converter& converter, const std::uint8_t* in, std::uint8_t* out) {
  __m512i raw[4];
  for (int v = 0; v < 4; ++v) raw[v] = _mm512_loadu_si512(in + 64 * v);
  __m512i samples[3], levels[3];
  for (int c = 0; c < 3; ++c) {
    const __m512i lanes = LanesOf(kSortAlpha[c]);
    samples[c] = _mm512_mask_blend_epi8(kUpperHalf, _mm512_permutex2var_epi8(raw[0], lanes, raw[1]),
                                        _mm512_permutex2var_epi8(raw[2], lanes, raw[3]));
  }
  converter.Convert(samples, levels);
  for (int v = 0; v < 4; ++v) {
    const __m512i lanes = LanesOf(kGatherAlpha[v]);
    const __m512i colour = _mm512_mask_permutexvar_epi8(_mm512_permutex2var_epi8(levels[0], lanes, levels[1]),
                                                        kRedAlpha, lanes, levels[2]);
    _mm512_storeu_si512(out + 64 * v, _mm512_mask_blend_epi8(kAlpha, colour, raw[v]));
  }
}

}  // namespace

std::size_t ConvertShaperPixelsAvx512(const ShaperView& t, const std::uint8_t* in, std::uint8_t* out,
                                      std::size_t pixels, std::size_t stride) {
  const Converter converter(t);
  const auto convert = stride == 4 ? ConvertWithAlpha : ConvertPacked;
  std::size_t i = 0;
  for (; i + 64 <= pixels; i += 64) convert(converter, in + i * stride, out + i * stride);
  // The last pixels through a block of 64, so that a row's end costs one
  // more block rather than a pixel at a time.
  if (i < pixels) {
    alignas(64) std::uint8_t block[256] = {};
    const std::size_t rest = (pixels - i) * stride;
    std::memcpy(block, in + i * stride, rest);
    convert(converter, block, block);
    std::memcpy(out + i * stride, block, rest);
  }
  return pixels;
}

}  // namespace lumivo

#endif
