/*
 * Maps target rows or columns to source ones by their pixel centres, and copies the 3-byte pixels
 * a column table picks eight at a time with an AVX2 gather when the processor reports AVX2 at run
 * time.
 */
#include "core/nearest_sampling.h"

#include "core/simd_level.h"

#if defined(LUMIVO_X86_SIMD)
#include <immintrin.h>
#endif

namespace lumivo {

namespace {

#if defined(LUMIVO_X86_SIMD)
// Eight picks gathered as 4-byte words, their fourth bytes dropped, the
// 24 bytes left stored at once (32 written).
__attribute__((target("avx2"))) std::size_t GatherColumnsAvx2(const std::uint8_t* source, std::uint8_t* target,
                                                              const std::uint32_t* columns, std::size_t count) {
  // In each 128-bit half, the first three bytes of each of four words, then four zero bytes.
  const __m256i pack = _mm256_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1,  //
                                        0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
  // Joins the two halves' 12 bytes into 24 and moves the zero words to the end.
  const __m256i join = _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 3, 7);
  std::size_t i = 0;
  // 3 i + 32 bytes written stay within the 3 count the target holds.
  for (; i + 11 <= count; i += 8) {
    const __m256i at = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(columns + i));
    __m256i pixels = _mm256_i32gather_epi32(reinterpret_cast<const int*>(source), at, 1);
    pixels = _mm256_permutevar8x32_epi32(_mm256_shuffle_epi8(pixels, pack), join);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(target + 3 * i), pixels);
  }
  return i;
}
#endif

}  // namespace

std::size_t GatherColumnsWide(const std::uint8_t* source, std::uint8_t* target, const std::uint32_t* columns,
                              std::size_t count) {
#if defined(LUMIVO_X86_SIMD)
  // Zero without AVX2, leaving every pick to the caller's plain copies.
  if (ActiveSimdLevel() >= SimdLevel::Avx2) return GatherColumnsAvx2(source, target, columns, count);
#else
  (void)source, (void)target, (void)columns, (void)count;
#endif
  return 0;
}

std::vector<std::uint32_t> NearestSampleTable(int targetLength, int sourceLength, std::uint32_t step) {
  std::vector<std::uint32_t> table(static_cast<std::size_t>(targetLength > 0 ? targetLength : 0));
  FillNearestSampleTable(table, sourceLength, step);
  return table;
}

void FillNearestSampleTable(std::span<std::uint32_t> table, int sourceLength, std::uint32_t step) {
  const std::uint64_t targetLength = table.size();
  for (std::uint64_t i = 0; i < targetLength; ++i) {
    // 64-bit, so (2i + 1) times the source length cannot overflow. Ten source columns onto three
    // give 10/6 = 1, 30/6 = 5 and 50/6 = 8; an empty table never reaches the division.
    const std::uint64_t source = ((2 * i + 1) * static_cast<std::uint64_t>(sourceLength)) / (2 * targetLength);
    table[i] = static_cast<std::uint32_t>(source) * step;
  }
}

}  // namespace lumivo
