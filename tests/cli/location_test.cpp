// lumivo-batch --no-location: a photo with places in EXIF, XMP and IPTC
// (written here with exiftool) keeps every other tag in each output format,
// read back by exiftool.

#include <map>
#include <set>

#include "cli_fixture.h"
#include "support/tool_output.h"

namespace lumivo::test {
namespace {

using Args = std::vector<std::string>;
using LocationRemoval = CliTest;

// A case-sensitive substring test on exiftool's "[Group] Tag" keys, so "[GPS] GPSLatitude",
// "[XMP-photoshop] City" and "[XMP-iptcExt] LocationShownCity" all count as places.
bool IsLocation(const std::string& key) {
  for (const char* word : {"GPS", "City", "State", "Country", "Location"})
    if (key.find(word) != std::string::npos) return true;
  return false;
}

// What a conversion may change or add beside the location: the sizes, the
// file and the container.
bool IsContainerOrSize(const std::string& key) {
  // Prefixes such as "[PNG", "[ICC" and "[JXL" have no closing bracket, so every group whose name
  // starts with them matches.
  for (const char* group : {"[ExifTool]", "[System]", "[File]", "[JFIF]", "[PNG", "[RIFF]", "[QuickTime]", "[JUMBF]",
                            "[Composite]", "[ICC", "[Meta]", "[JXL"})
    if (key.starts_with(group)) return true;
  // Sizes and thumbnails may change with a conversion, so they are not compared between source and
  // output.
  return key.ends_with("ImageWidth") || key.ends_with("ImageHeight") || key.find("Thumbnail") != std::string::npos;
}

TEST_F(LocationRemoval, NoLocationLeavesOutPlacesAndKeepsTheRest) {
  if (!HaveTool("exiftool")) GTEST_SKIP() << "exiftool is needed";
  // Both EXIF byte orders, big-endian "MM" and little-endian "II", so the tag removal is checked
  // for each.
  for (const std::string order : {"MM", "II"}) {
    SCOPED_TRACE(order);
    const fs::path source = WriteJpeg("src/reise-" + order + ".jpg", Grainy(64, 48));
    const std::string tagged = Shell(
        "exiftool -q -q -overwrite_original -ExifByteOrder=" + order +
        " -Make=LUMIVO -Model=TK-3 -DateTimeOriginal='2024:05:01 12:00:00' -ExposureTime=1/125 "
        "-Copyright='Fotograf' -Artist=Ada -GPSLatitude=52.5 -GPSLatitudeRef=N -GPSLongitude=13.4 "
        "-GPSLongitudeRef=E -GPSAltitude=35 -XMP:GPSLatitude=52.5 -XMP:GPSLongitude=13.4 -XMP:City=Berlin "
        "-XMP:State=Berlin -XMP:Country=Deutschland -XMP-iptcCore:Location=Spreeufer "
        "-XMP-iptcExt:LocationShownCity=Berlin -XMP-iptcExt:LocationCreatedCountryName=Deutschland "
        "-XMP:Title='Am See' -XMP:Creator=Fotograf " + Quoted(source));
    // exiftool run with -q -q prints nothing when it succeeds, so any output means the tagging
    // went wrong.
    ASSERT_EQ(tagged, "");
    std::map<std::string, std::string> before = ExifToolTags(source);
    // These three checks show that the places really are in the source, so their absence later is
    // caused by --no-location.
    ASSERT_EQ(before["[GPS] GPSLatitude"], "52.5");
    ASSERT_EQ(before["[XMP-photoshop] City"], "Berlin");
    ASSERT_EQ(before["[XMP-iptcCore] Location"], "Spreeufer");
    // Warnings exiftool already gives for the source are allowed in the outputs; only new ones
    // fail the test.
    const std::set<std::string> known = ExifToolComplaints(source);
    // What is left in before are the tags that each output must carry with the same value.
    std::erase_if(before, [](const auto& tag) { return IsLocation(tag.first) || IsContainerOrSize(tag.first); });

    for (const std::string format : {"jpeg", "webp", "avif", "jxl", "png"}) {
      SCOPED_TRACE(format);
      const fs::path out = temp() / ("out-" + order + "-" + format);
      const Outcome outcome = Run({"--defaults", "--quiet", "--flat", "--number-on-collision", "--dest", out.string(),
                                   "--format", format, "--exif", "--no-location", source.string()});
      ASSERT_EQ(outcome.status, 0) << outcome.err;
      // The jpeg format writes a ".jpg" file; the others use the format's name as the extension.
      const fs::path output = out / ("reise-" + order + (format == "jpeg" ? ".jpg" : "." + format));
      std::map<std::string, std::string> after = ExifToolTags(output);
      for (const auto& [key, value] : after) EXPECT_FALSE(IsLocation(key)) << key << " = " << value;
      // after[key] inserts an empty value for a missing key, so a tag the output lost fails as a
      // mismatch with "".
      for (const auto& [key, value] : before) EXPECT_EQ(after[key], value) << key;
      for (const std::string& complaint : ExifToolComplaints(output))
        EXPECT_TRUE(known.contains(complaint)) << complaint;
    }
  }
}

TEST_F(LocationRemoval, NoLocationLeavesOutTheIptcPlacesAndKeepsTheRestOfTheBlock) {
  if (!HaveTool("exiftool")) GTEST_SKIP() << "exiftool is needed";
  const fs::path source = WriteJpeg("src/iptc.jpg", Grainy(32, 24));
  ASSERT_EQ(Shell("exiftool -q -q -overwrite_original -IPTC:City=Berlin -IPTC:Province-State=Berlin "
                  "-IPTC:Sub-location=Spreeufer -IPTC:Country-PrimaryLocationName=Deutschland "
                  "-IPTC:Country-PrimaryLocationCode=DEU -IPTC:ContentLocationName=Mitte -IPTC:Keywords=See "
                  "-IPTC:Keywords=Sommer -IPTC:By-line=Ada -Photoshop:URL=https://example.org " +
                  Quoted(source)),
            "");
  // A digest of the IPTC with its places, which stops matching once they are gone.
  ASSERT_EQ(Shell("exiftool -q -q -overwrite_original -Photoshop:IPTCDigest=new " + Quoted(source)), "");
  // Each IPTC place tag; all six must be present in the source and absent from the output.
  const char* places[] = {"[IPTC] City",         "[IPTC] Province-State",
                          "[IPTC] Sub-location", "[IPTC] Country-PrimaryLocationName",
                          "[IPTC] Country-PrimaryLocationCode", "[IPTC] ContentLocationName"};
  const std::map<std::string, std::string> before = ExifToolTags(source);
  for (const char* place : places) ASSERT_TRUE(before.contains(place)) << place;
  ASSERT_TRUE(before.contains("[Photoshop] IPTCDigest"));
  // As in the first test, only complaints that the source did not already have fail.
  const std::set<std::string> known = ExifToolComplaints(source);

  const fs::path out = temp() / "out";
  const Outcome outcome = Run({"--defaults", "--quiet", "--flat", "--number-on-collision", "--dest", out.string(),
                               "--exif", "--no-location", source.string()});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  std::map<std::string, std::string> after = ExifToolTags(out / "iptc.jpg");
  for (const char* place : places) EXPECT_FALSE(after.contains(place)) << place << " = " << after[place];
  // The digest still describes the IPTC with its places, so it must leave with them.
  EXPECT_FALSE(after.contains("[Photoshop] IPTCDigest"));
  // at() throws if a kept tag is missing from the source, so a wrongly tagged source fails here
  // instead of comparing two empty values.
  for (const char* kept : {"[IPTC] Keywords", "[IPTC] By-line", "[IPTC] ApplicationRecordVersion", "[Photoshop] URL"})
    EXPECT_EQ(after[kept], before.at(kept)) << kept;
  for (const std::string& complaint : ExifToolComplaints(out / "iptc.jpg"))
    EXPECT_TRUE(known.contains(complaint)) << complaint;
}

// The later option wins: --location after --no-location keeps the GPS and XMP places.
TEST_F(LocationRemoval, LocationKeepsThePlacesAndWinsWhenLast) {
  if (!HaveTool("exiftool")) GTEST_SKIP() << "exiftool is needed";
  const fs::path source = WriteJpeg("src/ort.jpg", Grainy(32, 24));
  ASSERT_EQ(Shell("exiftool -q -q -overwrite_original -GPSLatitude=52.5 -GPSLatitudeRef=N -XMP:City=Berlin " +
                  Quoted(source)),
            "");
  const fs::path out = temp() / "out";
  const Outcome outcome = Run({"--defaults", "--quiet", "--flat", "--number-on-collision", "--dest", out.string(),
                               "--exif", "--no-location", "--location", source.string()});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  std::map<std::string, std::string> after = ExifToolTags(out / "ort.jpg");
  EXPECT_EQ(after["[GPS] GPSLatitude"], "52.5");
  EXPECT_EQ(after["[XMP-photoshop] City"], "Berlin");
}

}  // namespace
}  // namespace lumivo::test
