/*
 * Checks how SimdLevelFromSetting combines a LUMIVO_SIMD setting with the level the processor
 * reports, and that the running process uses what its environment asks for. A known setting can
 * only lower the processor's level, an empty one keeps it, and letter case does not matter. Any
 * other text fails with a message that names the setting and the known values. The last test
 * applies the same function to the real environment and processor and compares the result with
 * ActiveSimdLevel.
 */
#include "core/simd_level.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace lumivo {
namespace {

TEST(SimdLevel, TheSettingLowersTheProcessorsLevelButNeverRaisesIt) {
  struct Case {
    const char* setting;
    SimdLevel processor, expected;
  };
  // The result is the lower of the setting and the processor: "avx512" on an Avx2 processor gives
  // Avx2, "sse2" on a None processor gives None. "SSE2" shows that upper case is accepted.
  const Case cases[] = {
      {"", SimdLevel::Avx2, SimdLevel::Avx2},        {"", SimdLevel::Sse2, SimdLevel::Sse2},
      {"none", SimdLevel::Avx2, SimdLevel::None},    {"sse2", SimdLevel::Avx2, SimdLevel::Sse2},
      {"avx2", SimdLevel::Avx2, SimdLevel::Avx2},    {"SSE2", SimdLevel::Avx2, SimdLevel::Sse2},
      {"avx2", SimdLevel::Sse2, SimdLevel::Sse2},    {"avx2", SimdLevel::None, SimdLevel::None},
      {"sse2", SimdLevel::None, SimdLevel::None},    {"avx512", SimdLevel::Avx512, SimdLevel::Avx512},
      {"avx2", SimdLevel::Avx512, SimdLevel::Avx2},  {"avx512", SimdLevel::Avx2, SimdLevel::Avx2},
      {"", SimdLevel::Avx512, SimdLevel::Avx512},
  };
  for (const Case& c : cases) {
    const Result<SimdLevel> level = SimdLevelFromSetting(c.setting, c.processor);
    ASSERT_TRUE(level) << c.setting;
    EXPECT_EQ(*level, c.expected) << c.setting << " on " << static_cast<int>(c.processor);
  }
}

TEST(SimdLevel, AnUnknownSettingFailsNamingItAndTheKnownOnes) {
  // " avx2" shows that a leading space is not trimmed. "avx512f" and "sse4" show that only the
  // whole known names match.
  for (const char* setting : {"sse4", "avx512f", " avx2", "0"}) {
    const Result<SimdLevel> level = SimdLevelFromSetting(setting, SimdLevel::Avx2);
    ASSERT_FALSE(level) << setting;
    EXPECT_EQ(level.message(), std::string("LUMIVO_SIMD=") + setting +
                                   " ist unbekannt (none, sse2, avx2 oder avx512); es gilt, was der Prozessor kann.");
  }
}

// Run under every LUMIVO_SIMD that ctest sets: the process's level is the
// one its environment asks for.
TEST(SimdLevel, TheProcessFollowsItsEnvironment) {
  const char* setting = std::getenv("LUMIVO_SIMD");
  const Result<SimdLevel> expected = SimdLevelFromSetting(setting ? setting : "", ProcessorSimdLevel());
  // A failing setting leaves the processor's own level in force, as the message's last clause
  // says.
  EXPECT_EQ(ActiveSimdLevel(), expected ? *expected : ProcessorSimdLevel());
  // SSSE3 use is never reported while the active level is None.
  EXPECT_FALSE(ActiveSimdLevel() == SimdLevel::None && ActiveSimdSsse3());
#if !defined(LUMIVO_X86_SIMD)
  // Builds without x86 SIMD support report no processor level at all.
  EXPECT_EQ(ProcessorSimdLevel(), SimdLevel::None);
#endif
}

}  // namespace
}  // namespace lumivo
