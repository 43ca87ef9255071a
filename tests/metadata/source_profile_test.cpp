/*
 * Checks SourceProfile, which picks the colour profile for a source. It takes the embedded ICC
 * profile first; otherwise it returns the bytes of AdobeRgbProfile when the EXIF interoperability
 * index reads R03, and otherwise nothing. The first test fills SourceMetadata blocks by hand. The
 * second makes real JPEGs with the convert and exiftool programs, reads them with
 * ReadSourceMetadata, and is skipped when either program is missing.
 */
#include "metadata/source_profile.h"

#include <gtest/gtest.h>

#include <string>

#include "colour/profile_making.h"
#include "readers/exif_structure.h"
#include "support/temp_dir.h"
#include "support/tool_output.h"

namespace lumivo {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Profile files the second test embeds and compares against; they must exist on the machine.
const fs::path kIcc = "/usr/share/color/icc";

// An EXIF block whose interoperability directory holds `index`.
Bytes ExifWithInteropIndex(const std::string& index, bool bigEndian) {
  ExifDirectories directories;
  directories.bigEndian = bigEndian;
  directories.ifd0 = {{0x010F, 2, 4, {'C', 'a', 'm', 0}}};
  directories.exif = {{0xA001, 3, 1, {0xFF, 0xFF}}};  // ColorSpace: uncalibrated
  // A count of 4 fits a three-character index plus the terminating zero pushed next.
  directories.interoperability = {{0x0001, 2, 4, {index.begin(), index.end()}}};
  directories.interoperability[0].value.push_back(0);
  // A failed write gives an empty block, which the assertion below catches for the little-endian
  // one.
  return WriteExifStructure(directories).value_or(Bytes{});
}

TEST(SourceProfile, TakesAdobeRgbFromTheInteroperabilityIndexOfABlock) {
  struct Case {
    const char* name;
    Bytes exif, icc, expected;
  };
  const Bytes adobe = AdobeRgbProfile();
  const Bytes little = ExifWithInteropIndex("R03", false), big = ExifWithInteropIndex("R03", true);
  ASSERT_FALSE(little.empty());
  const Bytes own = NclxProfile(12, 13);
  // A block cut short or lacking its TIFF header must give no profile rather than a failure.
  const Case cases[] = {
      {"R03, little-endian", little, {}, adobe},
      {"R03, big-endian", big, {}, adobe},
      {"R98: sRGB", ExifWithInteropIndex("R98", false), {}, {}},
      {"an embedded profile comes first", little, own, own},
      {"no EXIF", {}, own, own},
      {"cut before the interoperability directory", Bytes(little.begin(), little.end() - 20), {}, {}},
      {"no TIFF header", Bytes(little.begin() + 4, little.end()), {}, {}},
  };
  for (const Case& c : cases) {
    SourceMetadata metadata;
    metadata.blocks.exif = c.exif;
    metadata.blocks.icc = c.icc;
    EXPECT_EQ(SourceProfile(metadata), c.expected) << c.name;
  }
}

TEST(SourceProfile, JoinsAJpegsChunksOrTakesAdobeRgbFromItsExif) {
  if (!test::HaveTool("convert") || !test::HaveTool("exiftool")) GTEST_SKIP() << "ImageMagick and exiftool are needed";
  const test::TempDir dir;
  struct Case {
    const char* name;
    std::string exiftool;  // its arguments; empty: none run
    Bytes expected;
  };
  const Case cases[] = {
      {"R03 without a profile", "-InteropIndex=R03", AdobeRgbProfile()},
      {"R03 with a profile", "-InteropIndex=R03 '-ICC_Profile<=" + (kIcc / "sRGB.icc").string() + "'",
       test::ReadFile(kIcc / "sRGB.icc")},
      {"a profile in three chunks", "'-ICC_Profile<=" + (kIcc / "ghostscript/default_cmyk.icc").string() + "'",
       test::ReadFile(kIcc / "ghostscript/default_cmyk.icc")},
      {"R98", "-InteropIndex=R98", {}},
      {"nothing", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path jpeg = dir / "rose.jpg";
    // The built-in rose picture, stripped, so each case starts from a JPEG with no metadata.
    test::Shell("convert rose: -strip " + test::Quoted(jpeg));
    if (!c.exiftool.empty()) {
      // -q -q silences exiftool, so any output means it reported a problem.
      ASSERT_EQ(test::Shell("exiftool -q -q -overwrite_original " + c.exiftool + " " + test::Quoted(jpeg)), "");
    }
    const Bytes bytes = test::ReadFile(jpeg);
    const Bytes profile = SourceProfile(ReadSourceMetadata(bytes, jpeg));
    // Comparing sizes first makes a mismatch read plainly; the byte comparison then avoids
    // printing whole profiles.
    EXPECT_EQ(profile.size(), c.expected.size());
    EXPECT_TRUE(profile == c.expected);
  }
}

}  // namespace
}  // namespace lumivo
