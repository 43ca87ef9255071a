/*
 * Chooses once per process how wide the pixel loops run: the processor's widest level, lowered by
 * a LUMIVO_SIMD setting, plus whether SSSE3 shuffles may join the 128-bit loops. Chosen keeps the
 * result in a function-local static, so the environment is read and any warning printed only at
 * the first ActiveSimdLevel or ActiveSimdSsse3 call.
 */
#include "core/simd_level.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "core/text_basics.h"
#include "core/text_format.h"
#include "resources/texts.h"

namespace lumivo {

namespace {

struct Choice {
  SimdLevel level;
  bool ssse3;
};

bool ProcessorHasSsse3() {
#if defined(LUMIVO_X86_SIMD)
  __builtin_cpu_init();
  return __builtin_cpu_supports("ssse3");
#else
  return false;
#endif
}

Choice Choose() {
  const SimdLevel processor = ProcessorSimdLevel();
  const char* setting = std::getenv("LUMIVO_SIMD");
  const Result<SimdLevel> chosen = SimdLevelFromSetting(setting ? setting : "", processor);
  if (!chosen) std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, chosen.message().c_str());
  // An unknown setting, already warned about, leaves the processor's level.
  const SimdLevel level = chosen ? *chosen : processor;
  // Tied to the chosen level: LUMIVO_SIMD=none gives {None, false} even on an SSSE3 processor.
  return {level, level >= SimdLevel::Sse2 && ProcessorHasSsse3()};
}

const Choice& Chosen() {
  static const Choice choice = Choose();
  return choice;
}

}  // namespace

SimdLevel ActiveSimdLevel() { return Chosen().level; }

bool ActiveSimdSsse3() { return Chosen().ssse3; }

SimdLevel ProcessorSimdLevel() {
#if defined(LUMIVO_X86_SIMD)
  __builtin_cpu_init();
  // AVX2 counts only where the system saves the wide registers too, which
  // the check looks at.
  if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
      __builtin_cpu_supports("avx512vbmi"))
    return SimdLevel::Avx512;
  if (__builtin_cpu_supports("avx2")) return SimdLevel::Avx2;
  if (__builtin_cpu_supports("sse2")) return SimdLevel::Sse2;
#endif
  return SimdLevel::None;
}

Result<SimdLevel> SimdLevelFromSetting(std::string_view value, SimdLevel processor) {
  if (value.empty()) return processor;
  for (const auto& [name, level] : {std::pair{"none", SimdLevel::None}, std::pair{"sse2", SimdLevel::Sse2},
                                    std::pair{"avx2", SimdLevel::Avx2}, std::pair{"avx512", SimdLevel::Avx512}})
    if (SameIgnoringAsciiCase(value, name)) return std::min(level, processor);
  return Error{FormatText(texts::kSimdLevelUnknown, value)};
}

}  // namespace lumivo
