#include "colour/profile_making.h"

#include <gtest/gtest.h>
#include <lcms2.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "colour/colour_profile.h"
#include "colour/colour_transform.h"
#include "colour/lcms_handles.h"
#include "support/temp_dir.h"

namespace lumivo {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Rgb = std::array<std::uint8_t, 3>;

// Where an 8-bit colour lies, as lcms2 reads the profile: the XYZ it gives
// (adapted to D50) taken back to the profile's own white by Bradford.
cmsCIExyY ColourOf(const Bytes& bytes, const Rgb& rgb, const cmsCIExyY& white) {
  const ProfileHandle profile = OpenProfile(bytes);
  const ProfileHandle xyz(cmsCreateXYZProfile());
  const TransformHandle transform(cmsCreateTransform(profile.get(), TYPE_RGB_8, xyz.get(), TYPE_XYZ_DBL,
                                                     INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOOPTIMIZE));
  EXPECT_TRUE(transform);
  cmsCIEXYZ d50Relative{}, whiteXyz{}, own{};
  if (!transform) return {};
  cmsDoTransform(transform.get(), rgb.data(), &d50Relative, 1);
  cmsxyY2XYZ(&whiteXyz, &white);
  cmsAdaptToIlluminant(&own, cmsD50_XYZ(), &whiteXyz, &d50Relative);
  cmsCIExyY result{};
  cmsXYZ2xyY(&result, &own);
  return result;
}

TEST(NclxProfile, PlacesPrimariesWhiteAndCurveWhereTheCodePointsSay) {
  struct Case {
    int primaries, transfer;
    Rgb probe;
    double x, y;           // the probe's chromaticity
    double greyLuminance;  // of level 128, white being 1
  };
  const cmsCIExyY d65{0.3127, 0.3290, 1};
  const cmsCIExyY dci{0.314, 0.351, 1};
  const Case cases[] = {
      {12, 13, {0, 255, 0}, 0.265, 0.690, 0.2158},   // Display P3 green, sRGB curve
      {12, 13, {255, 0, 0}, 0.680, 0.320, 0.2158},
      {9, 1, {255, 0, 0}, 0.708, 0.292, 0.2615},     // BT.2020 red, BT.709 curve
      {9, 15, {0, 0, 255}, 0.131, 0.046, 0.2615},
      {9, 18, {0, 255, 0}, 0.170, 0.797, 0.2615},     // HLG, as SDR displays show it
      {11, 13, {255, 255, 255}, 0.314, 0.351, 0.2158},  // DCI-P3's own white
      {1, 8, {0, 0, 255}, 0.15, 0.06, 0.5020},       // BT.709, linear
      {5, 4, {0, 255, 0}, 0.29, 0.60, 0.2195},       // gamma 2.2
      {6, 5, {255, 0, 0}, 0.630, 0.340, 0.1452},     // gamma 2.8
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.primaries) + "/" + std::to_string(c.transfer));
    const Bytes profile = NclxProfile(c.primaries, c.transfer);
    ASSERT_EQ(ModelOfProfile(profile), ColourModel::Rgb);
    const cmsCIExyY& white = c.primaries == 11 ? dci : d65;
    const cmsCIExyY probe = ColourOf(profile, c.probe, white);
    EXPECT_NEAR(probe.x, c.x, 0.002);
    EXPECT_NEAR(probe.y, c.y, 0.002);
    const cmsCIExyY grey = ColourOf(profile, {128, 128, 128}, white);
    EXPECT_NEAR(grey.Y, c.greyLuminance, 0.002);
    EXPECT_FALSE(IsSrgbProfile(profile));
    EXPECT_TRUE(TransformToSrgb(profile, SourceSamples::Bgr));
  }
}

TEST(NclxProfile, LeavesOutSrgbAndUnknownCodePoints) {
  const std::array<std::array<int, 2>, 6> none = {{{1, 13}, {2, 2}, {2, 13}, {1, 2}, {3, 13}, {12, 3}}};
  for (const auto& [primaries, transfer] : none)
    EXPECT_TRUE(NclxProfile(primaries, transfer).empty()) << primaries << "/" << transfer;
}

// PQ's light as an SDR picture: up to 0.8 of its reference white (203
// cd/m2) as it is, brighter light rolled off toward white.
TEST(NclxProfile, ShowsPqAsAnSdrPictureWithItsReferenceWhiteNearWhite) {
  const Bytes bytes = NclxProfile(9, 16);
  ASSERT_EQ(ModelOfProfile(bytes), ColourModel::Rgb);
  const ProfileHandle profile = OpenProfile(bytes);
  const ProfileHandle xyz(cmsCreateXYZProfile());
  const TransformHandle transform(cmsCreateTransform(profile.get(), TYPE_RGB_DBL, xyz.get(), TYPE_XYZ_DBL,
                                                     INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOOPTIMIZE));
  ASSERT_TRUE(transform);
  struct Case {
    double code, light;  // a grey's PQ signal, and the light it shows (white 1)
  } cases[] = {
      {0.0, 0.0},
      {0.5081, 100.0 / 203},  // 100 cd/m2
      {0.5806, 0.9},          // the reference white, rolled off
      {0.7518, 0.991},        // 1000 cd/m2
      {1.0, 0.999},
  };
  for (const Case& c : cases) {
    const double grey[3] = {c.code, c.code, c.code};
    cmsCIEXYZ shown{};
    cmsDoTransform(transform.get(), grey, &shown, 1);
    EXPECT_NEAR(shown.Y, c.light, 0.006) << c.code;
  }
  EXPECT_TRUE(TransformToSrgb(bytes, SourceSamples::Bgr));
}

TEST(NclxProfile, DisplayP3GreenLiesOutsideSrgbAndIsNamed) {
  const Bytes profile = NclxProfile(12, 13);
  const ProfileHandle handle = OpenProfile(profile);
  std::array<char, 64> name{};
  cmsGetProfileInfoASCII(handle.get(), cmsInfoDescription, "en", "US", name.data(), name.size());
  EXPECT_STREQ(name.data(), "Display P3 (nclx)");
  // The same numbers are a greener green in P3: in sRGB it needs more of
  // green and less of blue and red, and P3's own green is out of reach.
  const auto transform = TransformToSrgb(profile, SourceSamples::Bgr);
  ASSERT_TRUE(transform);
  const std::array<std::uint8_t, 6> bgr = {64, 160, 64, 0, 255, 0};
  std::array<std::uint8_t, 6> out{};
  transform->Convert(bgr.data(), out.data(), 2);
  EXPECT_LT(out[0], 60);
  EXPECT_GT(out[1], 160);
  EXPECT_LT(out[2], 60);
  EXPECT_EQ(out[4], 255);
}

TEST(AdobeRgbProfile, ConvertsAsTheFreeAdobeRgbProfileAndIsNotSrgb) {
  const Bytes made = AdobeRgbProfile();
  EXPECT_FALSE(IsSrgbProfile(made));
  EXPECT_TRUE(IsSrgbProfile(test::ReadFile("/usr/share/color/icc/sRGB.icc")));
  const Bytes free = test::ReadFile("/usr/share/color/icc/compatibleWithAdobeRGB1998.icc");
  ASSERT_FALSE(free.empty());
  const auto ours = TransformToSrgb(made, SourceSamples::Bgr);
  const auto theirs = TransformToSrgb(free, SourceSamples::Bgr);
  ASSERT_TRUE(ours && theirs);
  const std::vector<std::uint8_t> colours = {0, 200, 0, 30, 90, 200, 128, 128, 128, 250, 20, 120, 10, 10, 10};
  std::vector<std::uint8_t> a(colours.size()), b(colours.size());
  ours->Convert(colours.data(), a.data(), colours.size() / 3);
  theirs->Convert(colours.data(), b.data(), colours.size() / 3);
  for (std::size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i], b[i], 2) << "sample " << i;
  EXPECT_NE(a, colours);
}

}  // namespace
}  // namespace lumivo
