/*
 * Gives MixRowsWith the AVX2 operations it runs on, 32 output bytes per step. Without AVX2 at
 * compile time, the function returns `from` and makes no bytes, so the caller's narrower pass
 * covers the row.
 */
#include "imaging/row_mixing.h"

// Built with AVX2 enabled (see CMakeLists.txt); called only at the AVX2
// level.
#if defined(__AVX2__)
#include <immintrin.h>

#include "imaging/row_mixing_kernel.h"

namespace lumivo {

namespace {

struct Avx2Lanes {
  using Vector = __m256i;
  // The AVX2 unpack and pack instructions work within each 128-bit half; the kernel's pack order
  // undoes this half by half.
  static constexpr std::size_t kBytes = 32;
  static Vector Zero() { return _mm256_setzero_si256(); }
  static Vector Fill(std::int32_t value) { return _mm256_set1_epi32(value); }
  static Vector Load(const std::uint8_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
  static void Store(std::uint8_t* p, Vector v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }
  static Vector LowBytes(Vector a, Vector b) { return _mm256_unpacklo_epi8(a, b); }
  static Vector HighBytes(Vector a, Vector b) { return _mm256_unpackhi_epi8(a, b); }
  static Vector LowWords(Vector a, Vector b) { return _mm256_unpacklo_epi16(a, b); }
  static Vector HighWords(Vector a, Vector b) { return _mm256_unpackhi_epi16(a, b); }
  // Multiplies 16-bit pairs and adds neighbouring products, so each 32-bit lane gets one byte from
  // two rows times their two weights.
  static Vector MultiplyAdd(Vector a, Vector b) { return _mm256_madd_epi16(a, b); }
  static Vector Add(Vector a, Vector b) { return _mm256_add_epi32(a, b); }
  // The arithmetic shift drops the 14 fraction bits; the kernel's starting half weight makes this
  // round to nearest.
  static Vector Shift(Vector a) { return _mm256_srai_epi32(a, kMixWeightBits); }
  static Vector PackWords(Vector a, Vector b) { return _mm256_packs_epi32(a, b); }
  // packs, then packus, saturate, clamping any total below 0 or above 255 into a byte.
  static Vector PackBytes(Vector a, Vector b) { return _mm256_packus_epi16(a, b); }
};

}  // namespace

std::size_t MixRowsAvx2(const std::uint8_t* const* in, const std::int16_t* w, int count, std::size_t from,
                        std::size_t bytes, std::uint8_t* out) {
  return MixRowsWith<Avx2Lanes>(in, w, count, from, bytes, out);
}

}  // namespace lumivo

#else

namespace lumivo {
std::size_t MixRowsAvx2(const std::uint8_t* const*, const std::int16_t*, int, std::size_t from, std::size_t,
                        std::uint8_t*) {
  return from;
}
}  // namespace lumivo

#endif
