#pragma once
// What the processor offers beyond the baseline the program is built for:
// the wider pixel loops are chosen at run time where it has them.

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define LUMIVO_HAVE_AVX2_PATHS 1
#endif

namespace lumivo {

#if defined(LUMIVO_HAVE_AVX2_PATHS)
inline bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#else
inline bool HasAvx2() { return false; }
#endif

}  // namespace lumivo
