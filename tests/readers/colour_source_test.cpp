// The profile a HEIF, AVIF or JPEG XL reader reports must describe the
// pixels its load hands out: through that profile they show the colours of
// the picture the file was made from.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "colour/colour_profile.h"
#include "colour/colour_transform.h"
#include "colour/lcms_handles.h"
#include "colour/profile_making.h"
#include "readers/reader_test_support.h"
#include "readers/registered_classes.h"
#include "support/decoded_picture.h"
#include "support/temp_dir.h"
#include "support/tool_output.h"

namespace lumivo {
namespace {

namespace fs = std::filesystem;
using test::Bytes;
using test::Quoted;
using test::Shell;

// System ICC profiles that ImageMagick's -profile option embeds in the test pictures.
const fs::path kIcc = "/usr/share/color/icc";

// The picture's colours in sRGB: through `profile`, or as they are without one.
Bitmap InSrgb(Bitmap picture, const Bytes& profile) {
  // An empty profile stands for pixels already in sRGB, so they come back unchanged.
  if (profile.empty()) return picture;
  const auto transform = TransformToSrgb(profile, SourceSamples::Bgr);
  EXPECT_TRUE(transform) << "lcms2 cannot use the profile";
  if (!transform) return picture;
  // Each row is converted in place, three bytes per pixel in BGR order. If lcms2 refuses the
  // profile, the test fails but the unconverted picture is still returned so the PSNR check can
  // run.
  for (int y = 0; y < picture.height(); ++y)
    transform->Convert(picture.Row(y), picture.Row(y), static_cast<std::size_t>(picture.width()));
  return picture;
}

// Turns a BGR bitmap into the BGRA form that test::Psnr takes as its reference, with alpha 255 for
// every pixel.
test::DecodedPicture AsDecoded(const Bitmap& picture) {
  test::DecodedPicture decoded{picture.width(), picture.height(), false, {}};
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const std::uint8_t* pixel = picture.Row(y) + x * 3;
      decoded.bgra.insert(decoded.bgra.end(), {pixel[0], pixel[1], pixel[2], 255});
    }
  return decoded;
}

std::string Description(const Bytes& profile) {
  const ProfileHandle handle = OpenProfile(profile);
  // The zeroed 64-byte buffer makes the result empty when the profile is empty or cannot be
  // opened, so an empty expected description means no profile was reported.
  std::array<char, 64> name{};
  if (handle) cmsGetProfileInfoASCII(handle.get(), cmsInfoDescription, "en", "US", name.data(), name.size());
  return name.data();
}

TEST(ColourSource, AvifReportsTheProfileItsNclxBoxNames) {
  if (!test::HaveTool("avifenc") || !test::HaveTool("convert")) GTEST_SKIP() << "avifenc and ImageMagick are needed";
  const test::TempDir dir;
  const fs::path png = dir / "rose.png";
  Shell("convert rose: " + Quoted(png));
  struct Case {
    const char* cicp;
    const char* description;  // empty: no profile
  };
  // Each case gives avifenc's --cicp triple of primaries, transfer and matrix, and the description
  // of the profile the HEIF reader builds from that nclx box.
  const Case cases[] = {
      {"12/13/6", "Display P3 (nclx)"},
      {"9/1/9", "BT.2020, BT.709 curve (nclx)"},
      {"1/13/6", ""},
      {"2/2/2", ""},
      {"9/18/9", "BT.2020, HLG as SDR (nclx)"},
      {"9/16/9", "BT.2020, PQ as SDR (nclx)"},
  };
  const Bitmap source = test::LoadAsBgr(test::FileBytes(png));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cicp);
    const fs::path avif = dir / "rose.avif";
    // Speed 10, 4:4:4 and quantizer 0 keep compression loss small; each case overwrites the same
    // rose.avif.
    Shell("avifenc -s 10 -y 444 --min 0 --max 0 --cicp " + std::string(c.cicp) + " " + Quoted(png) + " " + Quoted(avif));
    const Bytes bytes = test::FileBytes(avif);
    ASSERT_FALSE(bytes.empty());
    const Bytes profile = kHEIFGraphic.metadata(bytes).icc;
    EXPECT_EQ(Description(profile), c.description);
    // The numbers stay the source's: libheif undid the matrix the file names.
    EXPECT_GE(test::Psnr(test::LoadAsBgr(bytes), AsDecoded(source)), 35);
  }
}

TEST(ColourSource, JxlReportsTheProfileOfTheDecodedPixels) {
  if (!test::HaveTool("cjxl") || !test::HaveTool("convert")) GTEST_SKIP() << "cjxl and ImageMagick are needed";
  const test::TempDir dir;
  // A profile made from nclx values 1 and 1, written to a file so ImageMagick can embed it.
  const Bytes bt709 = NclxProfile(1, 1);
  const fs::path bt709File = dir.Write("bt709.icc", bt709);
  struct Case {
    const char* name;
    std::string picture;  // ImageMagick's source and profile
    const char* distance;
    bool profileReported;
  };
  // Lossy cases expect no reported profile, and lossless ones expect one, except sRGB. In every
  // case the pixels shown through the reported profile must match the PNG shown through its own
  // profile.
  const Case cases[] = {
      {"Adobe RGB, lossy", "rose: -profile " + Quoted(kIcc / "compatibleWithAdobeRGB1998.icc"), "1", false},
      {"Adobe RGB, lossless", "rose: -profile " + Quoted(kIcc / "compatibleWithAdobeRGB1998.icc"), "0", true},
      {"BT.709 curve, lossy", "rose: -profile " + Quoted(bt709File), "1", false},
      {"BT.709 curve, lossless", "rose: -profile " + Quoted(bt709File), "0", true},
      {"grey, lossy", "rose: -colorspace gray -profile " + Quoted(kIcc / "Gray.icc"), "1", false},
      {"grey, lossless", "rose: -colorspace gray -profile " + Quoted(kIcc / "Gray.icc"), "0", true},
      {"sRGB, lossless", "rose:", "0", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path png = dir / "source.png", jxl = dir / "source.jxl";
    // The built-in rose picture is tripled in size. gAMA and cHRM are left out so the embedded ICC
    // profile is the PNG's only colour description.
    Shell("convert " + c.picture + " -resize 300% -define png:exclude-chunk=gAMA,cHRM " + Quoted(png));
    Shell("cjxl -d " + std::string(c.distance) + " " + Quoted(png) + " " + Quoted(jxl));
    const Bytes pngBytes = test::FileBytes(png), jxlBytes = test::FileBytes(jxl);
    ASSERT_FALSE(jxlBytes.empty());
    const Bytes sourceProfile = kPNGGraphic.metadata(pngBytes).icc;
    const Bytes reported = kJXLGraphic.metadata(jxlBytes).icc;
    EXPECT_EQ(!reported.empty(), c.profileReported);
    const Bitmap expected = InSrgb(test::LoadAsBgr(pngBytes), sourceProfile);
    const Bitmap shown = InSrgb(test::LoadAsBgr(jxlBytes), reported);
    // Lossless files must match more closely: 45 dB, against 35 for distance 1.
    EXPECT_GE(test::Psnr(shown, AsDecoded(expected)), c.distance == std::string("0") ? 45 : 35);
  }
}

}  // namespace
}  // namespace lumivo
