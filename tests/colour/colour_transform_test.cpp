// The transforms into sRGB against lcms2's own, pixel for pixel: the fast
// matrix-shaper road and the general one, every sample layout, and the
// profiles a transform must refuse.

#include "colour/colour_transform.h"

#include <gtest/gtest.h>
#include <lcms2.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "colour/lcms_handles.h"
#include "colour/matrix_shaper.h"
#include "colour/profile_making.h"
#include "support/temp_dir.h"

namespace lumivo {
namespace {

using Bytes = std::vector<std::uint8_t>;
// Debian's system ICC directory; each test that needs a file from it skips when that file is
// absent.
const std::filesystem::path kProfiles = "/usr/share/color/icc";

// An absent file gives empty bytes rather than an error, and the callers treat any empty result as
// the cue to skip.
Bytes ProfileFile(const char* name) {
  const std::filesystem::path file = kProfiles / name;
  return std::filesystem::exists(file) ? test::ReadFile(file) : Bytes();
}

// Every level of each sample beside grain over the whole cube.
Bytes Samples(std::size_t pixels, int bytesPerPixel) {
  // The first 1024 bytes are a ramp where byte i holds i / 4, so bytes 0-3 are 0, 4-7 are 1 and
  // byte 1023 is 255; with four-byte pixels, pixel k is grey level k for k below 256. Later bytes
  // are bits 24 to 31 of the index times an odd constant, which scatters them over the cube.
  Bytes samples(pixels * static_cast<std::size_t>(bytesPerPixel));
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = i < 256 * 4 ? static_cast<std::uint8_t>(i / 4) : static_cast<std::uint8_t>((i * 2654435761u) >> 24);
  return samples;
}

// lcms2's own transform with the same intent and flags, unoptimised.
Bytes LcmsConverts(const Bytes& profile, const Bytes& in, cmsUInt32Number from, cmsUInt32Number to,
                   std::size_t pixels, int outBytes) {
  const ProfileHandle source = OpenProfile(profile);
  const ProfileHandle srgb(cmsCreate_sRGBProfile());
  const TransformHandle transform(cmsCreateTransform(source.get(), from, srgb.get(), to, INTENT_PERCEPTUAL,
                                                     cmsFLAGS_BLACKPOINTCOMPENSATION | cmsFLAGS_COPY_ALPHA));
  // On a failed build the failure is recorded and the zero-filled output is still returned, so the
  // comparison fails instead of the call crashing.
  EXPECT_TRUE(transform);
  Bytes out(pixels * static_cast<std::size_t>(outBytes));
  if (transform) cmsDoTransform(transform.get(), in.data(), out.data(), static_cast<cmsUInt32Number>(pixels));
  return out;
}

int LargestDifference(const Bytes& a, const Bytes& b) {
  // Outputs of different lengths start at 256, above any byte difference, so they always fail a
  // tolerance of 1. Otherwise the result is the largest per-byte gap: 200 against 199 gives 1.
  int largest = a.size() == b.size() ? 0 : 256;
  for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) largest = std::max(largest, std::abs(a[i] - b[i]));
  return largest;
}

TEST(ColourTransform, EveryRoadGivesWhatLcmsGives) {
  const Bytes adobe = ProfileFile("compatibleWithAdobeRGB1998.icc");
  const Bytes romm = ProfileFile("ghostscript/rommrgb.icc");
  const Bytes cmyk = ProfileFile("ghostscript/default_cmyk.icc");
  if (adobe.empty() || romm.empty() || cmyk.empty()) GTEST_SKIP() << "Debian's profiles are needed";
  // Both nclx profiles are generated in memory, so they need no file.
  const Bytes p3 = NclxProfile(12, 13), bt709 = NclxProfile(1, 1);
  struct Case {
    const char* name;
    // A reference to the Bytes above, which outlive the loop.
    const Bytes& profile;
    SourceSamples samples;
    // The lcms2 pixel formats matching the layout in samples, used only for the reference
    // transform.
    cmsUInt32Number from, to;
  } cases[] = {
      {"Adobe RGB", adobe, SourceSamples::Bgr, TYPE_BGR_8, TYPE_BGR_8},
      {"Adobe RGB with alpha", adobe, SourceSamples::Bgra, TYPE_BGRA_8, TYPE_BGRA_8},
      {"ROMM RGB (D50)", romm, SourceSamples::Bgr, TYPE_BGR_8, TYPE_BGR_8},
      {"Display P3", p3, SourceSamples::Bgr, TYPE_BGR_8, TYPE_BGR_8},
      {"BT.709 curve", bt709, SourceSamples::Bgra, TYPE_BGRA_8, TYPE_BGRA_8},
      {"CMYK", cmyk, SourceSamples::Cmyk, TYPE_CMYK_8, TYPE_BGR_8},
      {"CMYK, Adobe's inverted", cmyk, SourceSamples::CmykInverted, TYPE_CMYK_8_REV, TYPE_BGR_8},
      {"CMYK with alpha", cmyk, SourceSamples::Cmyka, TYPE_CMYKA_8, TYPE_BGRA_8},
  };
  constexpr std::size_t kPixels = 200000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto transform = TransformToSrgb(c.profile, c.samples);
    ASSERT_TRUE(transform);
    // A second request for the same profile and layout must compare equal to the first.
    EXPECT_EQ(TransformToSrgb(c.profile, c.samples), transform) << "built once";
    const Bytes in = Samples(kPixels, SourceBytesPerPixel(c.samples));
    // The output is sized by the target layout, which can differ from the source: CMYK's four
    // bytes come out as three BGR bytes.
    Bytes out(kPixels * static_cast<std::size_t>(TargetBytesPerPixel(c.samples)));
    transform->Convert(in.data(), out.data(), kPixels);
    EXPECT_LE(LargestDifference(out, LcmsConverts(c.profile, in, c.from, c.to, kPixels,
                                                  TargetBytesPerPixel(c.samples))),
              1);
    // Only layouts with the same bytes per pixel in and out are converted in place; CMYK to BGR, 4
    // bytes in and 3 out, is skipped.
    if (SourceBytesPerPixel(c.samples) == TargetBytesPerPixel(c.samples)) {
      Bytes same = in;
      transform->Convert(same.data(), same.data(), kPixels);
      EXPECT_EQ(same, out) << "in place";
    }
  }
}

// ctest runs this at every level of the wide loops (LUMIVO_SIMD): one digest
// of every byte means the same pictures at each. The row lengths reach
// each loop's end of row, in place too; wide gamut drives samples beyond
// sRGB's ends.
TEST(ColourTransform, TheMatrixShaperGivesTheSameBytesAtEveryLevelOfTheWideLoops) {
  const Bytes adobe = ProfileFile("compatibleWithAdobeRGB1998.icc");
  const Bytes romm = ProfileFile("ghostscript/rommrgb.icc");
  if (adobe.empty() || romm.empty()) GTEST_SKIP() << "Debian's profiles are needed";
  // A running 64-bit hash of every output byte for every profile, layout and row length, folded
  // below by xor and multiply.
  std::uint64_t digest = 14695981039346656037ull;
  for (const Bytes& bytes : {adobe, romm, NclxProfile(12, 13)}) {
    const ProfileHandle profile = OpenProfile(bytes);
    for (const SourceSamples samples : {SourceSamples::Bgr, SourceSamples::Bgra}) {
      // This takes an opened profile handle and asks for the matrix-shaper path directly, with no
      // alpha copying in the flags.
      const auto transform = MatrixShaperToSrgb(profile.get(), samples, INTENT_PERCEPTUAL,
                                                cmsFLAGS_BLACKPOINTCOMPENSATION);
      ASSERT_TRUE(transform) << "the fast road takes every matrix-shaper profile";
      const auto stride = static_cast<std::size_t>(SourceBytesPerPixel(samples));
      // These counts sit below, on and just past multiples of 8 and 64, plus single and long rows,
      // so the loops' row ends are hit at several remainders.
      for (const std::size_t pixels : {1, 7, 8, 11, 63, 64, 65, 129, 1000}) {
        // The input starts 256 pixels in. For BGRA that skips exactly the 1024-byte ramp, so only
        // hashed samples are converted; for BGR the first 256 converted bytes are still ramp
        // levels 192 to 255.
        const Bytes in = Samples(pixels + 256, static_cast<int>(stride));
        Bytes out(pixels * stride);
        transform->Convert(in.data() + 256 * stride, out.data(), pixels);
        for (const std::uint8_t byte : out) digest = (digest ^ byte) * 1099511628211ull;
        // A copy of exactly the converted input, for the in-place run.
        Bytes same(in.begin() + static_cast<std::ptrdiff_t>(256 * stride), in.end());
        transform->Convert(same.data(), same.data(), pixels);
        EXPECT_EQ(same, out) << pixels << " pixels in place";
      }
    }
  }
  // The fixed digest ties each build level to the same bytes, so a change to any single output
  // byte at any level fails here.
  EXPECT_EQ(digest, 16573981388217257846ull);
}

TEST(ColourTransform, RefusesProfilesThatDoNotFitTheSamples) {
  const Bytes adobe = ProfileFile("compatibleWithAdobeRGB1998.icc");
  const Bytes cmyk = ProfileFile("ghostscript/default_cmyk.icc");
  if (adobe.empty() || cmyk.empty()) GTEST_SKIP() << "Debian's profiles are needed";
  // The profile's colour model must match the samples. An empty buffer and a profile cut after 200
  // bytes are refused too.
  EXPECT_FALSE(TransformToSrgb(adobe, SourceSamples::Cmyk));
  EXPECT_FALSE(TransformToSrgb(cmyk, SourceSamples::Bgr));
  EXPECT_FALSE(TransformToSrgb({}, SourceSamples::Bgr));
  EXPECT_FALSE(TransformToSrgb(Bytes(adobe.begin(), adobe.begin() + 200), SourceSamples::Bgr));
}

// An RGB profile made by lcms2 from the given primaries and one curve.
Bytes MadeProfile(const cmsCIExyYTRIPLE& primaries, const cmsFloat64Number* curve) {
  // The D65 chromaticity serves as white.
  const cmsCIExyY white{0.3127, 0.3290, 1};
  // The lcms2 parametric type 4 takes {gamma, a, b, c, d}. It gives (a x + b)^gamma for x at or
  // above d and c x below d.
  cmsToneCurve* tone = cmsBuildParametricToneCurve(nullptr, 4, curve);
  cmsToneCurve* curves[] = {tone, tone, tone};
  const ProfileHandle profile(cmsCreateRGBProfile(&white, &primaries, curves));
  cmsFreeToneCurve(tone);
  cmsUInt32Number size = 0;
  // The first save, with a null buffer, only measures the size; a failure gives empty bytes, which
  // are refused like any unusable profile.
  if (!profile || !cmsSaveProfileToMem(profile.get(), nullptr, &size)) return {};
  Bytes bytes(size);
  cmsSaveProfileToMem(profile.get(), bytes.data(), &size);
  return bytes;
}

TEST(ColourTransform, HostileCurvesAndPrimariesConvertWithinTheTables) {
  const cmsCIExyYTRIPLE usual{{0.64, 0.33, 1}, {0.30, 0.60, 1}, {0.15, 0.06, 1}};
  // These three chromaticities lie on one line, with a slope of -0.5 from red to green and from
  // green to blue, so the RGB-to-XYZ matrix is singular.
  const cmsCIExyYTRIPLE collinear{{0.64, 0.33, 1}, {0.40, 0.45, 1}, {0.16, 0.57, 1}};
  const cmsFloat64Number steep[] = {100, 100, 0, 1, 0.0};  // (100 x)^100: beyond a float
  // With d = 2, every input in [0, 1] takes the linear branch c x, and c is 0, so the curve is
  // zero everywhere.
  const cmsFloat64Number flat[] = {1.0, 0, 0, 0, 2.0};
  const cmsFloat64Number usualCurve[] = {2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045};
  const Bytes profiles[] = {MadeProfile(usual, steep), MadeProfile(usual, flat), MadeProfile(collinear, usualCurve),
                            MadeProfile(collinear, steep)};
  // 4096 four-byte pixels give 16384 bytes, enough for either layout.
  const Bytes in = Samples(4096, 4);
  for (const Bytes& profile : profiles) {
    for (const SourceSamples samples : {SourceSamples::Bgr, SourceSamples::Bgra}) {
      const auto transform = TransformToSrgb(profile, samples);
      if (!transform) continue;  // refused is sound too; a read beyond a table is not
      Bytes out(in.size());
      // In both layouts the count keeps the read to 12288 bytes: 4096 BGR pixels or 3072 BGRA
      // pixels. The output is never checked, only that conversion finishes.
      transform->Convert(in.data(), out.data(), 4096 * 3 / static_cast<std::size_t>(SourceBytesPerPixel(samples)));
    }
  }
}

}  // namespace
}  // namespace lumivo
