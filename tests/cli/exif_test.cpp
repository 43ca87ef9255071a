// lumivo-batch --exif against other programs' readers: camera-like files made
// here with exiftool, converted, then read back by exiftool and exiv2.

#include <cstdio>
#include <cstring>
#include <set>

#include "cli_fixture.h"
#include "imaging/picture_loading.h"
#include "support/tool_output.h"

namespace lumivo::test {
namespace {

using Args = std::vector<std::string>;
using Bytes = std::vector<std::uint8_t>;

// What exiftool's validation and exiv2 complain about.
std::set<std::string> Complaints(const fs::path& file) {
  std::set<std::string> complaints;
  for (const std::string& line : Lines(Shell("exiftool -validate -warning -error -a -s " + Quoted(file))))
    if (!line.starts_with("Validate")) complaints.insert("exiftool: " + line);
  for (const std::string& line : Lines(Shell("exiv2 -pa " + Quoted(file) + " 2>&1 >/dev/null")))
    complaints.insert("exiv2: " + line);
  return complaints;
}

// A Nikon maker note (its own TIFF header, so its offsets are its own):
// version 0210 and ISO 200.
Bytes NikonMakerNote() {
  return {'N', 'i', 'k', 'o', 'n', 0, 2, 0x10, 0, 0, 'M', 'M', 0, 42, 0, 0, 0, 8, 0, 2, 0, 1, 0, 7, 0, 0, 0, 4,
          '0', '2', '1', '0', 0, 2, 0, 3, 0, 0, 0, 2, 0, 0, 0, 200, 0, 0, 0, 0};
}

class ExifClients : public CliTest {
 protected:
  void SetUp() override {
    if (!HaveTool("exiftool") || !HaveTool("exiv2")) GTEST_SKIP() << "exiftool and exiv2 are needed";
  }

  // Runs exiftool on the files, one argument list per file, in one process.
  void ExifTool(const std::vector<std::pair<fs::path, Args>>& jobs) const {
    std::string command = "exiftool";
    for (std::size_t i = 0; i < jobs.size(); ++i) {
      if (i) command += " -execute";
      for (const std::string& argument : jobs[i].second) command += " '" + argument + "'";
      command += " " + Quoted(jobs[i].first);
    }
    command += " -common_args -q -q -overwrite_original";
    const std::string out = Shell(command);
    ASSERT_EQ(out, "") << command;
  }

  Outcome Convert(const fs::path& destination, Args arguments) const {
    Args all = {"--defaults", "--quiet", "--flat", "--number-on-collision", "--dest", destination.string()};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return Run(all);
  }
};

TEST_F(ExifClients, CameraFilesKeepEveryTagButTheSize) {
  const fs::path thumb = WriteJpeg("thumb.jpg", Grainy(16, 12));
  const fs::path icc = temp().Write("profile.icc", TestIccProfile());
  const fs::path note = temp().Write("nikon.bin", NikonMakerNote());
  const Args common = {"-Make=NIKON CORPORATION", "-Model=TK-1", "-DateTimeOriginal=2024:05:01 12:00:00",
                       "-ExposureTime=1/125", "-FNumber=5.6", "-ISO=200", "-ExifImageWidth=64",
                       "-ExifImageHeight=48", "-GPSLatitude=52.5", "-GPSLatitudeRef=N", "-GPSLongitude=13.4",
                       "-GPSLongitudeRef=E", "-XMP:Title=Am See", "-XMP:Creator=Fotograf",
                       "-ThumbnailImage<=" + thumb.string(), "-ICC_Profile<=" + icc.string(),
                       "-IPTC:Keywords=Urlaub", "-Comment=Ein Kommentar"};
  std::vector<fs::path> sources;
  std::vector<std::pair<fs::path, Args>> jobs;
  for (const std::string order : {"MM", "II"}) {
    const fs::path source = WriteJpeg("src/kamera-" + order + ".jpg", Grainy(64, 48));
    Args args = common;
    args.push_back("-ExifByteOrder=" + order);
    jobs.push_back({source, args});
    jobs.push_back({source, {"-MakerNotes<=" + note.string()}});
    sources.push_back(source);
  }
  ExifTool(jobs);

  const fs::path out = temp() / "out";
  const Outcome outcome = Convert(out, {"--exif", "--size", "50%", sources[0].string(), sources[1].string()});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  for (const fs::path& source : sources) {
    SCOPED_TRACE(source.filename().string());
    const fs::path output = out / source.filename();
    ASSERT_TRUE(fs::exists(output));

    std::map<std::string, std::string> before = ExifToolTags(source), after = ExifToolTags(output);
    // The fixture has what it should.
    ASSERT_EQ(before["[Nikon] ISO"], "0 200");
    ASSERT_EQ(before["[ICC_Profile] ProfileDescription"], "Lumivo Testprofil");
    ASSERT_EQ(before["[XMP-dc] Title"], "Am See");
    ASSERT_EQ(before["[IPTC] Keywords"], "Urlaub");
    ASSERT_EQ(before["[GPS] GPSLatitude"], "52.5");
    ASSERT_EQ(before["[IFD1] ThumbnailLength"], std::to_string(fs::file_size(thumb)));
    EXPECT_EQ(after["[File] ImageWidth"], "32");
    EXPECT_EQ(after["[File] ImageHeight"], "24");
    EXPECT_EQ(after["[ExifIFD] ExifImageWidth"], "32");
    EXPECT_EQ(after["[ExifIFD] ExifImageHeight"], "24");
    for (auto* tags : {&before, &after})
      std::erase_if(*tags, [](const auto& tag) {
        return tag.first.starts_with("[ExifTool]") || tag.first.starts_with("[System]") ||
               tag.first.starts_with("[JFIF]") || tag.first.ends_with("ImageWidth") ||
               tag.first == "[IFD1] ThumbnailOffset" ||  // counted from the file's start, where the APP0 went
               tag.first.ends_with("ImageHeight");
      });
    std::set<std::string> keys;
    for (const auto* tags : {&before, &after})
      for (const auto& tag : *tags) keys.insert(tag.first);
    for (const std::string& key : keys) EXPECT_EQ(after[key], before[key]) << key;

    // Nothing that the source did not already have to complain about.
    const std::set<std::string> known = Complaints(source);
    for (const std::string& complaint : Complaints(output)) EXPECT_TRUE(known.contains(complaint)) << complaint;

    std::string exiv2 = Shell("exiv2 -Pkv -K Exif.Photo.PixelXDimension -K Exif.Photo.PixelYDimension " + Quoted(output));
    exiv2.erase(std::unique(exiv2.begin(), exiv2.end(), [](char a, char b) { return a == ' ' && b == ' '; }), exiv2.end());
    EXPECT_EQ(exiv2, "Exif.Photo.PixelXDimension 32\nExif.Photo.PixelYDimension 24\n");

    const std::string thumbnail = Shell("exiftool -b -ThumbnailImage " + Quoted(output));
    EXPECT_EQ(thumbnail, Shell("exiftool -b -ThumbnailImage " + Quoted(source)));
    Bitmap picture;
    ASSERT_TRUE(LoadPictureBytes(Bytes(thumbnail.begin(), thumbnail.end()), "thumbnail", picture).ok());
    EXPECT_EQ(picture.width(), 16);
    EXPECT_EQ(picture.height(), 12);
  }
}

// The upright picture, 3 x 2 blocks of 32 pixels; each orientation's stored
// picture as cameras write it.
const std::map<char, Bgr> kBlockColours{{'a', {0, 0, 255}},   {'b', {0, 255, 0}},   {'c', {255, 0, 0}},
                                        {'d', {0, 255, 255}}, {'e', {255, 0, 255}}, {'f', {255, 255, 0}}};
const std::vector<std::string> kStored[] = {
    {"abc", "def"}, {"cba", "fed"}, {"fed", "cba"}, {"def", "abc"},
    {"ad", "be", "cf"}, {"cf", "be", "ad"}, {"fc", "eb", "da"}, {"da", "eb", "fc"},
};

Bitmap Blocks(const std::vector<std::string>& rows) {
  return MakeBitmap(32 * static_cast<int>(rows[0].size()), 32 * static_cast<int>(rows.size()),
                    [&](int x, int y) { return kBlockColours.at(rows[static_cast<std::size_t>(y / 32)][static_cast<std::size_t>(x / 32)]); });
}

// The upright blocks "abc" over "def", each a third of the picture wide.
void ExpectUprightBlocks(const Bitmap& picture) {
  ASSERT_EQ(picture.width() * 2, picture.height() * 3);
  const int block = picture.width() / 3;
  for (int i = 0; i < 6; ++i) {
    const char name = static_cast<char>('a' + i);
    // Inside the block, clear of its edges (and of a watermark bottom right).
    const Bgr pixel = PixelAt(picture, block * (i % 3) + block / 2 - (i == 5 ? block / 4 : 0),
                              block * (i / 3) + block / 2 - (i == 5 ? block / 4 : 0));
    const Bgr expected = kBlockColours.at(name);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(pixel[static_cast<std::size_t>(c)], expected[static_cast<std::size_t>(c)], 70) << name;
  }
}

TEST_F(ExifClients, EveryOrientationComesOutUpright) {
  const std::string mark = WriteBmp("zeichen.bmp", Uniform(8, 8, 0)).string();
  std::vector<std::pair<fs::path, Args>> jobs;
  Args sources;
  for (int orientation = 1; orientation <= 8; ++orientation) {
    const Bitmap stored = Blocks(kStored[orientation - 1]);
    const fs::path file = WriteJpeg("src/o" + std::to_string(orientation) + ".jpg", stored, 95);
    jobs.push_back({file, {"-Orientation#=" + std::to_string(orientation), "-ExifImageWidth=" + std::to_string(stored.width()),
                           "-ExifImageHeight=" + std::to_string(stored.height())}});
    sources.push_back(file.string());
  }
  ExifTool(jobs);

  const Args watermark = {"--size", "50%", "--picture", mark, "--position", "br", "--margin", "0,0"};
  const fs::path kept = temp() / "kept", plain = temp() / "plain";
  for (const auto& [folder, option] : {std::pair{kept, "--exif"}, std::pair{plain, "--no-exif"}}) {
    Args args = watermark;
    args.push_back(option);
    args.insert(args.end(), sources.begin(), sources.end());
    const Outcome outcome = Convert(folder, args);
    ASSERT_EQ(outcome.status, 0) << outcome.err;
  }
  for (int orientation = 1; orientation <= 8; ++orientation) {
    SCOPED_TRACE(orientation);
    const std::string name = "o" + std::to_string(orientation) + ".jpg";
    const Bitmap withExif = Decode(kept / name), without = Decode(plain / name);
    ASSERT_EQ(withExif.width(), 48);
    ASSERT_EQ(withExif.height(), 32);
    ASSERT_EQ(without.width(), 48);
    ASSERT_EQ(without.height(), 32);
    for (int y = 0; y < 32; ++y)
      ASSERT_EQ(std::memcmp(withExif.Row(y), without.Row(y), withExif.rowBytes()), 0) << "row " << y;
    ExpectUprightBlocks(withExif);
    const Bgr stamp = PixelAt(withExif, 45, 29);  // the watermark, bottom right of the upright picture
    EXPECT_LT(stamp[0] + stamp[1] + stamp[2], 120);

    EXPECT_EQ(ExifToolTags(plain / name).count("[IFD0] Orientation"), 0u);
    std::map<std::string, std::string> tags = ExifToolTags(kept / name);
    EXPECT_EQ(tags["[IFD0] Orientation"], "1");
    EXPECT_EQ(tags["[ExifIFD] ExifImageWidth"], "48");
    EXPECT_EQ(tags["[ExifIFD] ExifImageHeight"], "32");
  }
}

// A photo as phones write it: stored sideways, with a sideways thumbnail
// and an XMP packet that repeats the orientation and the stored size.
TEST_F(ExifClients, APhoneShotComesOutUprightThroughAndThrough) {
  ASSERT_TRUE(HaveTool("convert")) << "ImageMagick makes the thumbnails";
  // Adobe's way of writing XMP: properties as attributes.
  const fs::path attributes = temp().Write("attributes.xmp", std::string(
      "<?xpacket begin='\xEF\xBB\xBF' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
      "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>\n"
      "<rdf:Description rdf:about='' xmlns:tiff='http://ns.adobe.com/tiff/1.0/' "
      "xmlns:exif='http://ns.adobe.com/exif/1.0/' tiff:Orientation='8' exif:PixelXDimension='64' "
      "exif:PixelYDimension='96'/>\n</rdf:RDF></x:xmpmeta>\n") + std::string(200, ' ') + "\n<?xpacket end='w'?>");
  const fs::path broken = temp().Write("broken-thumb.jpg", Bytes{0xFF, 0xD8, 0xFF, 0xD9});
  struct Photo {
    std::string name;
    int orientation;
    bool thumbnailTurns;
    Args xmp;
  };
  const std::vector<Photo> photos = {
      {"elements", 6, true, {"-XMP-tiff:Orientation#=6", "-XMP-exif:ExifImageWidth=64", "-XMP-exif:ExifImageHeight=96"}},
      {"attributes", 8, true, {"-XMP<=" + attributes.string()}},
      {"broken-thumbnail", 6, false, {"-XMP-tiff:Orientation#=6"}},
  };
  std::vector<std::pair<fs::path, Args>> jobs;
  Args sources;
  for (const Photo& photo : photos) {
    const fs::path file = WriteJpeg("src/" + photo.name + ".jpg", Blocks(kStored[photo.orientation - 1]), 95);
    fs::path thumb = broken;
    if (photo.thumbnailTurns) {
      thumb = temp() / (photo.name + "-thumb.jpg");
      ASSERT_EQ(Shell("convert " + Quoted(file) + " -strip -resize 25% -quality 80 " + Quoted(thumb)), "");
    }
    Args args = {"-Make=Telefon", "-Model=T-6", "-Orientation#=" + std::to_string(photo.orientation),
                 "-ExifImageWidth=64", "-ExifImageHeight=96", "-ThumbnailImage<=" + thumb.string()};
    args.insert(args.end(), photo.xmp.begin(), photo.xmp.end());
    jobs.push_back({file, args});
    sources.push_back(file.string());
  }
  ExifTool(jobs);

  const fs::path out = temp() / "out";
  Args args = {"--exif", "--size", "50%"};
  args.insert(args.end(), sources.begin(), sources.end());
  const Outcome outcome = Convert(out, args);
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  for (const Photo& photo : photos) {
    SCOPED_TRACE(photo.name);
    const fs::path source = temp() / "src" / (photo.name + ".jpg"), output = out / (photo.name + ".jpg");
    std::map<std::string, std::string> before = ExifToolTags(source), after = ExifToolTags(output);
    // The fixture is what phones write.
    ASSERT_EQ(before["[IFD0] Orientation"], std::to_string(photo.orientation));
    ASSERT_EQ(before["[XMP-tiff] Orientation"], std::to_string(photo.orientation));
    ASSERT_EQ(before.count("[IFD1] ThumbnailLength"), 1u);
    if (photo.name == "attributes") {
      ASSERT_NE(Shell("exiftool -b -XMP " + Quoted(source)).find("tiff:Orientation='8'"), std::string::npos);
    }

    ExpectUprightBlocks(Decode(output));
    EXPECT_EQ(after["[File] ImageWidth"], "48");
    EXPECT_EQ(after["[File] ImageHeight"], "32");
    EXPECT_EQ(after["[IFD0] Orientation"], "1");
    EXPECT_EQ(after["[ExifIFD] ExifImageWidth"], "48");
    EXPECT_EQ(after["[ExifIFD] ExifImageHeight"], "32");
    EXPECT_EQ(after["[XMP-tiff] Orientation"], "1");
    EXPECT_EQ(after["[IFD0] Make"], "Telefon");
    if (photo.thumbnailTurns) {
      // exiftool's names for exif:PixelXDimension and exif:PixelYDimension
      ASSERT_EQ(before["[XMP-exif] ExifImageWidth"], "64");
      EXPECT_EQ(after["[XMP-exif] ExifImageWidth"], "48");
      EXPECT_EQ(after["[XMP-exif] ExifImageHeight"], "32");
      const std::string thumbnail = Shell("exiftool -b -ThumbnailImage " + Quoted(output));
      Bitmap picture;
      ASSERT_TRUE(LoadPictureBytes(Bytes(thumbnail.begin(), thumbnail.end()), "thumbnail", picture).ok());
      EXPECT_EQ(picture.width(), 24);
      EXPECT_EQ(picture.height(), 16);
      ExpectUprightBlocks(picture);
    } else {
      for (const auto& tag : after) EXPECT_FALSE(tag.first.starts_with("[IFD1]")) << tag.first;
    }

    // Nothing that the source did not already have to complain about.
    const std::set<std::string> known = Complaints(source);
    for (const std::string& complaint : Complaints(output)) EXPECT_TRUE(known.contains(complaint)) << complaint;
  }
}

// Photos in other containers with their EXIF, XMP and ICC profile, as
// exiftool and the formats' own encoders write them: the output carries them
// as a JPEG source's would come out, and says the picture is upright.
TEST_F(ExifClients, PhotosInOtherContainersCarryTheirMetadata) {
  for (const std::string tool : {"convert", "heif-enc", "cwebp", "cjxl"}) ASSERT_TRUE(HaveTool(tool)) << tool << " makes the sources";
  // Over one APP2 chunk's 65519 bytes: the profile travels in two.
  Bytes profile = TestIccProfile();
  profile.resize(70000);
  profile[0] = 0, profile[1] = 0x01, profile[2] = 0x11, profile[3] = 0x70;
  const fs::path icc = temp().Write("profile.icc", profile);
  struct Source {
    std::string name;
    int stored;            // the orientation the pixels are stored in
    std::string encoder;   // the command from a tagged JPEG; empty: ImageMagick from a BMP, tagged afterwards
    bool taggedAfter;      // exiftool writes the tags into the encoded file
    bool icc;
  };
  const std::vector<Source> sources = {
      {"foto.png", 6, "", true, true},
      {"foto-mm.tif", 6, "", true, true},
      {"foto-ii.tif", 6, "", true, true},
      // heif-enc copies EXIF, XMP and profile from the JPEG but writes no irot,
      // and exiftool cannot add one: the decoder's picture is upright as it
      // stands, and the EXIF orientation 6 must not turn it.
      {"foto.heic", 1, "heif-enc -q 90 -o", false, true},
      // The WebP decoder turns nothing: the EXIF orientation does.
      {"foto.webp", 6, "cwebp -quiet -q 90 -metadata all -o", false, true},
      // cjxl takes the JPEG's orientation into the codestream, which the
      // decoder applies, but drops the metadata; exiftool writes it again.
      // cjxl refuses the test profile and turns a matrix profile into its own
      // colour description: no profile travels.
      {"foto.jxl", 6, "cjxl --quiet --lossless_jpeg=0", true, false},
  };
  fs::create_directories(temp() / "src");
  fs::create_directories(temp() / "made");
  Args files;
  for (const Source& source : sources) {
    const Bitmap stored = Blocks(kStored[source.stored - 1]);
    Args tags = {"-Make=Testmacher", "-Model=TK-2", "-DateTimeOriginal=2024:05:01 12:00:00",
                 "-GPSLatitude=52.5", "-GPSLatitudeRef=N", "-GPSLongitude=13.4", "-GPSLongitudeRef=E",
                 "-Orientation#=6", "-XMP-dc:Title=Am See", "-ExifImageWidth=" + std::to_string(stored.width()),
                 "-ExifImageHeight=" + std::to_string(stored.height())};
    if (source.icc) tags.push_back("-ICC_Profile<=" + icc.string());
    const fs::path file = temp() / "src" / source.name;
    if (source.encoder.empty()) {
      const std::string options = source.name == "foto-mm.tif" ? " -define tiff:endian=msb -compress zip" : " -compress none";
      const fs::path bmp = WriteBmp("made/" + source.name + ".bmp", stored);
      ASSERT_EQ(Shell("convert " + Quoted(bmp) + " -depth 8" + options + " " + Quoted(file)), "");
    } else {
      const fs::path jpeg = WriteJpeg("made/" + source.name + ".jpg", stored, 95);
      ExifTool({{jpeg, tags}});
      const bool outputFirst = source.encoder.ends_with("-o");
      const std::string command = source.encoder + " " + (outputFirst ? Quoted(file) + " " + Quoted(jpeg) : Quoted(jpeg) + " " + Quoted(file));
      const std::string out = Shell(command);
      ASSERT_TRUE(fs::exists(file)) << command << "\n" << out;
    }
    if (source.taggedAfter) ExifTool({{file, tags}});
    files.push_back(file.string());
  }

  Args args = {"--exif", "--size", "50%"};
  args.insert(args.end(), files.begin(), files.end());
  const fs::path out = temp() / "out";
  const Outcome outcome = Convert(out, args);
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  for (const Source& row : sources) {
    SCOPED_TRACE(row.name);
    const fs::path source = temp() / "src" / row.name;
    const fs::path output = out / fs::path(row.name).replace_extension(".jpg");
    ASSERT_TRUE(fs::exists(output));
    ExpectUprightBlocks(Decode(output));

    std::map<std::string, std::string> before = ExifToolTags(source), after = ExifToolTags(output);
    ASSERT_EQ(before["[IFD0] Orientation"], "6");
    for (const std::string key : {"[IFD0] Make", "[IFD0] Model", "[ExifIFD] DateTimeOriginal", "[ExifIFD] ExifVersion",
                                  "[GPS] GPSLatitude", "[GPS] GPSLatitudeRef", "[GPS] GPSLongitude",
                                  "[GPS] GPSLongitudeRef", "[XMP-dc] Title"}) {
      ASSERT_FALSE(before[key].empty()) << key;
      EXPECT_EQ(after[key], before[key]) << key;
    }
    EXPECT_EQ(after["[IFD0] Orientation"], "1");
    EXPECT_EQ(after["[File] ImageWidth"], "48");
    EXPECT_EQ(after["[File] ImageHeight"], "32");
    EXPECT_EQ(after["[ExifIFD] ExifImageWidth"], "48");
    EXPECT_EQ(after["[ExifIFD] ExifImageHeight"], "32");
    if (row.icc) {
      ASSERT_EQ(before["[ICC_Profile] ProfileDescription"], "Lumivo Testprofil");
      EXPECT_EQ(Shell("exiftool -b -ICC_Profile " + Quoted(output)), std::string(profile.begin(), profile.end()));
    }
    // Nothing the source did not complain about, but for a tag that JPEG
    // requires and the source lacks too.
    const std::set<std::string> known = Complaints(source);
    for (const std::string& complaint : Complaints(output)) {
      const auto missing = complaint.find("Missing required JPEG ");
      const std::string tag = complaint.substr(complaint.rfind(' ') + 1);
      const bool inherited = missing != std::string::npos && std::none_of(before.begin(), before.end(), [&](const auto& t) {
        return t.first.ends_with(" " + tag);
      });
      EXPECT_TRUE(known.contains(complaint) || inherited) << complaint;
    }
  }
}

}  // namespace
}  // namespace lumivo::test
