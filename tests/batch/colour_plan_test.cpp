// Which pictures are converted into sRGB and which profile their outputs
// carry, for Debian's profiles of each colour model.

#include "batch/colour_plan.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_dir.h"

namespace lumivo::test {
namespace {

// Profiles are read from the system's ICC folder, so the test depends on them being installed.
const std::filesystem::path kProfiles = "/usr/share/color/icc";

// A profile that is not there comes back as an empty vector, which the test turns into a skip
// rather than a failure.
std::vector<std::uint8_t> Profile(const char* name) {
  const std::filesystem::path file = kProfiles / name;
  return std::filesystem::exists(file) ? ReadFile(file) : std::vector<std::uint8_t>();
}

TEST(ColourPlan, ConvertsWhatTheOutputCannotCarryAndSrgbOnRequest) {
  const std::vector<std::uint8_t> adobe = Profile("compatibleWithAdobeRGB1998.icc");
  const std::vector<std::uint8_t> srgb = Profile("sRGB.icc");
  const std::vector<std::uint8_t> grey = Profile("ghostscript/default_gray.icc");
  const std::vector<std::uint8_t> cmyk = Profile("ghostscript/default_cmyk.icc");
  // Skips unless all four profiles exist; the unreadable case keeps only the 128-byte ICC header
  // plus the four-byte tag count, so the tags that count announces are absent.
  if (adobe.empty() || srgb.empty() || grey.empty() || cmyk.empty()) GTEST_SKIP() << "Debian's profiles are needed";
  // An RGB header whose tags lcms2 cannot read.
  std::vector<std::uint8_t> unreadable(adobe.begin(), adobe.begin() + 132);

  const std::vector<std::uint8_t> none;
  // Cases hold references to the vectors above, which outlive the loop; none stands for no profile
  // at all, both as input and as the expected carried profile.
  struct Case {
    const char* name;
    const std::vector<std::uint8_t>& profile;
    bool toSrgb;
    bool converted;
    const std::vector<std::uint8_t>& carried;
    bool srgbPixels;
  } cases[] = {
      {"no profile", none, false, false, none, false},
      {"no profile, sRGB asked", none, true, false, none, false},
      {"Adobe RGB", adobe, false, false, adobe, false},
      {"Adobe RGB, sRGB asked", adobe, true, true, none, true},
      {"sRGB", srgb, false, false, srgb, false},
      {"sRGB, sRGB asked: nothing to convert", srgb, true, false, none, true},
      {"grey", grey, false, true, none, true},
      {"CMYK: the reader converted it", cmyk, false, false, none, true},
      {"unreadable: travels as before", unreadable, true, false, unreadable, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ColourPlan plan = MakeColourPlan(c.profile, c.toSrgb);
    // An unreadable profile is neither converted nor dropped, while srgbPixels is set wherever the
    // output ends up in sRGB, including the CMYK case the reader already converted.
    EXPECT_EQ(!plan.convertFrom.empty(), c.converted);
    EXPECT_EQ(plan.outputProfile, c.carried);
    EXPECT_EQ(plan.srgbPixels, c.srgbPixels);
    // A transform for BGR samples exists exactly when a conversion is planned.
    EXPECT_EQ(TransformOf(plan, SourceSamples::Bgr) != nullptr, c.converted);
  }
}

}  // namespace
}  // namespace lumivo::test
