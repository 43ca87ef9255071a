/*
 * Gives MixRowsWith the SSE2 operations it runs on, 16 output bytes per step. Without SSE2 at
 * compile time, the function returns `from` and makes no bytes, leaving the whole row to the
 * caller's other pass.
 */
#include "imaging/row_mixing.h"

#if defined(__SSE2__)
#include <emmintrin.h>

#include "imaging/row_mixing_kernel.h"

namespace lumivo {

namespace {

struct Sse2Lanes {
  using Vector = __m128i;
  static constexpr std::size_t kBytes = 16;
  static Vector Zero() { return _mm_setzero_si128(); }
  // The kernel copies w[k] and w[k+1] into one int32, and on x86's little-endian order that puts
  // w[k] in the low word of every lane.
  static Vector Fill(std::int32_t value) { return _mm_set1_epi32(value); }
  static Vector Load(const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
  static void Store(std::uint8_t* p, Vector v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
  static Vector LowBytes(Vector a, Vector b) { return _mm_unpacklo_epi8(a, b); }
  static Vector HighBytes(Vector a, Vector b) { return _mm_unpackhi_epi8(a, b); }
  static Vector LowWords(Vector a, Vector b) { return _mm_unpacklo_epi16(a, b); }
  static Vector HighWords(Vector a, Vector b) { return _mm_unpackhi_epi16(a, b); }
  // Lanes interleaved as row k, row k+1 give each 32-bit result in[k]×w[k] + in[k+1]×w[k+1].
  static Vector MultiplyAdd(Vector a, Vector b) { return _mm_madd_epi16(a, b); }
  static Vector Add(Vector a, Vector b) { return _mm_add_epi32(a, b); }
  static Vector Shift(Vector a) { return _mm_srai_epi32(a, kMixWeightBits); }
  // Signed saturation to 16 bits, then packus below clamps to 0..255, so negative weights cannot
  // wrap.
  static Vector PackWords(Vector a, Vector b) { return _mm_packs_epi32(a, b); }
  static Vector PackBytes(Vector a, Vector b) { return _mm_packus_epi16(a, b); }
};

}  // namespace

std::size_t MixRowsSse2(const std::uint8_t* const* in, const std::int16_t* w, int count, std::size_t from,
                        std::size_t bytes, std::uint8_t* out) {
  return MixRowsWith<Sse2Lanes>(in, w, count, from, bytes, out);
}

}  // namespace lumivo

#else

namespace lumivo {
std::size_t MixRowsSse2(const std::uint8_t* const*, const std::int16_t*, int, std::size_t from, std::size_t,
                        std::uint8_t*) {
  return from;
}
}  // namespace lumivo

#endif
