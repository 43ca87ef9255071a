/*
 * Picks the PNG row filter whose filtered bytes, read as signed, add up to the least magnitude.
 * The bytes of the first pixel have no left neighbour, so the scalar loop takes them. SSE2 then
 * covers 16-byte blocks when the processor has it, and the scalar loop finishes the tail. All
 * passes add into the same five sums, so this split never changes the answer.
 */
#include "imaging/png_filter_choice.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "core/simd_level.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lumivo {
namespace {

using Sums = std::array<std::uint64_t, 5>;

// A filtered byte read as signed, as libspng weighs it.
int Magnitude(int filtered) { return std::abs(static_cast<std::int8_t>(static_cast<std::uint8_t>(filtered))); }

// Of left a, above b and upper-left c, returns the one nearest a + b - c, with ties going to a,
// then b; e.g. a=10, b=20, c=15 gives pa=5, pb=5, pc=0, so c.
int Paeth(int a, int b, int c) {
  const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

// Bytes [from, to): those before `bytesPerPixel` have no left neighbour.
void AddScalar(const std::uint8_t* previous, const std::uint8_t* row, std::size_t from, std::size_t to,
               std::size_t bytesPerPixel, Sums& sums) {
  for (std::size_t i = from; i < to; ++i) {
    const int x = row[i], b = previous[i];
    // Bytes before the first whole pixel read zero for left and upper-left, as the filters define.
    const int a = i >= bytesPerPixel ? row[i - bytesPerPixel] : 0;
    const int c = i >= bytesPerPixel ? previous[i - bytesPerPixel] : 0;
    sums[0] += Magnitude(x);
    sums[1] += Magnitude(x - a);
    sums[2] += Magnitude(x - b);
    // The shift rounds down, e.g. a=3, b=4 predicts 3. Magnitude wraps each difference to a signed
    // byte, so 250 counts as 6.
    sums[3] += Magnitude(x - ((a + b) >> 1));
    sums[4] += Magnitude(x - Paeth(a, b, c));
  }
}

#if defined(__SSE2__)
// A signed byte's magnitude is the smaller of its unsigned value and its
// negation's; psadbw adds sixteen of them into two halves.
__m128i MagnitudeSum(__m128i filtered) {
  const __m128i zero = _mm_setzero_si128();
  return _mm_sad_epu8(_mm_min_epu8(filtered, _mm_sub_epi8(zero, filtered)), zero);
}

__m128i Abs16(__m128i v) { return _mm_max_epi16(v, _mm_sub_epi16(_mm_setzero_si128(), v)); }

// Eight Paeth predictions on 16-bit lanes.
__m128i Paeth8(__m128i a, __m128i b, __m128i c) {
  const __m128i bc = _mm_sub_epi16(b, c), ac = _mm_sub_epi16(a, c);
  const __m128i pa = Abs16(bc), pb = Abs16(ac), pc = Abs16(_mm_add_epi16(bc, ac));
  // notA is set wherever pa is larger than pb or pc, so a survives only when pa is the smallest;
  // this keeps the scalar tie order.
  const __m128i notA = _mm_or_si128(_mm_cmpgt_epi16(pa, pb), _mm_cmpgt_epi16(pa, pc));
  const __m128i notB = _mm_cmpgt_epi16(pb, pc);
  const __m128i bOrC = _mm_or_si128(_mm_andnot_si128(notB, b), _mm_and_si128(notB, c));
  return _mm_or_si128(_mm_andnot_si128(notA, a), _mm_and_si128(notA, bOrC));
}

// From `from` (at least `bytesPerPixel`) while 16 bytes remain; answers
// where it stopped.
std::size_t AddSse2(const std::uint8_t* previous, const std::uint8_t* row, std::size_t from, std::size_t bytes,
                    std::size_t bytesPerPixel, Sums& sums) {
  const auto load = [](const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
  const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi8(1);
  __m128i total[5] = {zero, zero, zero, zero, zero};
  std::size_t i = from;
  for (; i + 16 <= bytes; i += 16) {
    const __m128i x = load(row + i), a = load(row + i - bytesPerPixel);
    const __m128i b = load(previous + i), c = load(previous + i - bytesPerPixel);
    // pavgb rounds up; the filter's average rounds down.
    const __m128i average = _mm_sub_epi8(_mm_avg_epu8(a, b), _mm_and_si128(_mm_xor_si128(a, b), one));
    // Widening to 16 bits gives a + b - 2c room for its sign and range; each prediction is one of
    // a, b or c, all 0..255, so packus loses nothing.
    const __m128i paeth =
        _mm_packus_epi16(Paeth8(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero), _mm_unpacklo_epi8(c, zero)),
                         Paeth8(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero), _mm_unpackhi_epi8(c, zero)));
    // psadbw leaves at most 8 × 128 in each half per step, and the 64-bit lanes hold the running
    // totals for any row length.
    total[0] = _mm_add_epi64(total[0], MagnitudeSum(x));
    total[1] = _mm_add_epi64(total[1], MagnitudeSum(_mm_sub_epi8(x, a)));
    total[2] = _mm_add_epi64(total[2], MagnitudeSum(_mm_sub_epi8(x, b)));
    total[3] = _mm_add_epi64(total[3], MagnitudeSum(_mm_sub_epi8(x, average)));
    total[4] = _mm_add_epi64(total[4], MagnitudeSum(_mm_sub_epi8(x, paeth)));
  }
  for (std::size_t k = 0; k < sums.size(); ++k) {
    alignas(16) std::uint64_t halves[2];
    _mm_store_si128(reinterpret_cast<__m128i*>(halves), total[k]);
    sums[k] += halves[0] + halves[1];
  }
  return i;
}
#endif

}  // namespace

int ChoosePngFilter(const std::uint8_t* previous, const std::uint8_t* row, std::size_t bytes, int bytesPerPixel) {
  const std::size_t step = static_cast<std::size_t>(bytesPerPixel);
  Sums sums{};
  std::size_t done = std::min(step, bytes);
  AddScalar(previous, row, 0, done, step, sums);
#if defined(__SSE2__)
  // AddSse2 needs to start at least one pixel in, because it loads row + i - bytesPerPixel; done
  // equals step unless the row is shorter than one pixel.
  if (ActiveSimdLevel() >= SimdLevel::Sse2) done = AddSse2(previous, row, done, bytes, step, sums);
#endif
  AddScalar(previous, row, done, bytes, step, sums);
  int best = 0;
  // A strict less-than keeps the lower filter on a tie.
  for (int filter = 1; filter < 5; ++filter)
    if (sums[filter] < sums[best]) best = filter;
  return best;
}

}  // namespace lumivo
