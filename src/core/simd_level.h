#pragma once
// How wide the pixel loops run, chosen once for the whole process: the
// widest level the processor has, lowered by LUMIVO_SIMD=none|sse2|avx2|avx512 so
// that every path can be run and compared. Every level gives the same bytes;
// each wide loop asks here and nowhere else.

#include <string_view>

#include "core/result.h"

#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
// Loops for x86 targets can be built here, each for its own processor.
#define LUMIVO_X86_SIMD 1
#endif

namespace lumivo {

// Avx512 counts where AVX-512's foundation, byte and word, and byte
// permute (VBMI) instructions are all there: Ice Lake, Zen 4 and later.
enum class SimdLevel { None, Sse2, Avx2, Avx512 };

// The level of this process, chosen at the first call. An unknown
// LUMIVO_SIMD is warned about on stderr once and leaves the processor's.
SimdLevel ActiveSimdLevel();

// Whether the 128-bit loops may also use SSSE3's byte shuffles: the active
// level is at least Sse2 and the processor has them (every AVX2 one does).
bool ActiveSimdSsse3();

// The widest level the processor has; None off x86.
SimdLevel ProcessorSimdLevel();

// The level a LUMIVO_SIMD value asks for, in any case, never above the
// processor's; an empty value asks for the processor's. An unknown value
// fails with the warning the program shows.
Result<SimdLevel> SimdLevelFromSetting(std::string_view value, SimdLevel processor);

}  // namespace lumivo
