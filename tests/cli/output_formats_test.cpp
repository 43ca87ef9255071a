// lumivo-batch --format: each output in its format's container with its
// extension, transparency kept where the format holds it, the metadata in
// the container read back by exiftool, and --skip-existing for repeated runs.

#include <cstdlib>
#include <map>
#include <set>

#include "cli_fixture.h"
#include "core/text_format.h"
#include "imaging/output_encoder.h"
#include "imaging/picture_loading.h"
#include "support/tool_output.h"

namespace lumivo::test {
namespace {

using Args = std::vector<std::string>;

// The formats that several tests below loop over. JPEG is not among them; the tests reach it as
// the default output or by naming "jpeg".
const Args kFormats = {"webp", "avif", "jxl", "png"};

class OutputFormats : public CliTest {
 protected:
  // Every call gets --defaults, --quiet, --flat, --number-on-collision and --dest first. The
  // caller's arguments follow, so they come later on the command line than these fixed options.
  Outcome Convert(const fs::path& destination, Args arguments) const {
    Args all = {"--defaults", "--quiet", "--flat", "--number-on-collision", "--dest", destination.string()};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return Run(all);
  }

  // A failed load records a non-fatal failure naming the file and returns the empty Bitmap. The
  // test goes on, and its size checks then fail as well.
  static Bitmap Load(const fs::path& file) {
    Bitmap picture;
    EXPECT_TRUE(LoadPictureBytes(ReadFile(file), file, picture).ok()) << file;
    return picture;
  }

  // A PNG, 40 x 20: the left half opaque red, the right half fully
  // transparent black (what an unpremultiplied filter smears into the edge).
  fs::path WriteHalfTransparentPng(std::string_view name) const {
    // The fill value 0 makes every byte zero, so the whole 40 x 20 picture starts as transparent
    // black.
    Bitmap picture;
    EXPECT_TRUE(picture.Create(40, 20, PixelFormat::Bgra32, 0).ok());
    // Only columns 0 to 19 are painted, which gives the opaque left half.
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) {
        std::uint8_t* p = picture.Row(y) + 4 * x;
        // In Bgra32 the bytes run blue, green, red, alpha, so byte 2 is red and byte 3 is alpha.
        p[2] = 255;
        p[3] = 255;
      }
    // Marks the bitmap as carrying transparency before it is encoded as a PNG.
    picture.setTransparent(true);
    EncodedPicture png;
    EncoderSettings settings;
    settings.format = OutputFormat::Png;
    const auto encoder = MakeOutputEncoder(settings, png);
    EXPECT_TRUE(EncodePicture(picture, *encoder).ok());
    // The encoded PNG stream is written below the temporary folder, and its path is returned.
    return temp().Write(name, png.stream());
  }
};

// Each format runs twice into the same folder, once lossy and once lossless. A 64 x 48 source at
// 50% becomes 32 x 24.
TEST_F(OutputFormats, EachFormatWritesItsOwnContainerUnderItsExtension) {
  const fs::path source = WriteBmp("src/foto.bmp", Grainy(64, 48));
  for (const std::string& format : kFormats) {
    SCOPED_TRACE(format);
    const fs::path out = temp() / ("out-" + format);
    for (const bool lossless : {false, true}) {
      Args args = {"--format", format, "--size", "50%", source.string()};
      if (lossless) args.push_back("--lossless");
      // On the second pass, foto.<format> already exists from the first pass, so
      // --number-on-collision gives the new file the "[0001]_" prefix.
      const Outcome outcome = Convert(out, args);
      ASSERT_EQ(outcome.status, 0) << outcome.err;
    }
    // The second run met the first one's name and numbered its own.
    EXPECT_EQ(FilesBelow(out), (std::vector<std::string>{"[0001]_foto." + format, "foto." + format}));
    // The unnumbered file is the first, lossy run's output; decoding it proves the container is
    // readable and has the halved size.
    const Bitmap picture = Load(out / ("foto." + format));
    EXPECT_EQ(picture.width(), 32);
    EXPECT_EQ(picture.height(), 24);
  }
}

TEST_F(OutputFormats, APngBesideItselfNeverTouchesItsSource) {
  const fs::path source = WriteHalfTransparentPng("logo.png");
  const std::vector<std::uint8_t> before = ReadFile(source);
  // Without --dest the output goes beside its source. Here that is the same name as the source,
  // logo.png, so the output has to be numbered rather than overwrite the source.
  const Outcome outcome = Run({"--defaults", "--quiet", "--number-on-collision", "--format", "png", source.string()});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(ReadFile(source), before);
  EXPECT_TRUE(fs::exists(temp() / "[0001]_logo.png"));
}

// gif is not an output format. The run ends with usage status 2 and the exact message, and the
// destination folder never appears, which shows the refusal comes before any work.
TEST_F(OutputFormats, ABadFormatIsRefusedBeforeAnything) {
  const fs::path source = WriteBmp("foto.bmp", Uniform(8, 8, 90));
  const Outcome outcome = Convert(temp() / "out", {"--format", "gif", source.string()});
  EXPECT_EQ(outcome.status, 2);
  EXPECT_EQ(outcome.err, Usage(FormatText(texts::kCliBadFormat, "gif")));
  EXPECT_FALSE(fs::exists(temp() / "out"));
}

TEST_F(OutputFormats, TransparencyIsKeptAndItsEdgesAreNotDarkened) {
  const fs::path source = WriteHalfTransparentPng("src/logo.png");
  for (const std::string& format : {std::string("png"), std::string("webp"), std::string("jxl"), std::string("avif")}) {
    for (const std::string& size : {std::string("original"), std::string("50%")}) {
      SCOPED_TRACE(format + " " + size);
      // size.substr(0, 2) gives "or" for original and "50" for 50%, so every format and size pair
      // has its own folder.
      const fs::path out = temp() / ("out-" + format + size.substr(0, 2));
      const Outcome outcome = Convert(out, {"--format", format, "--lossless", "--smooth", "--size", size, source.string()});
      ASSERT_EQ(outcome.status, 0) << outcome.err;
      Bitmap picture = Load(out / ("logo." + format));
      ASSERT_EQ(picture.format(), PixelFormat::Bgra32);
      const int width = picture.width();
      // The middle row is row 10 of 20 at original size and row 5 of 10 at 50%.
      const std::uint8_t* row = picture.Row(picture.height() / 2);
      // row[3] is the alpha of the leftmost pixel, in the opaque half; the last pixel's alpha lies
      // in the transparent half.
      EXPECT_EQ(row[3], 255) << "the opaque half";
      EXPECT_EQ(row[4 * (width - 1) + 3], 0) << "the transparent half";
      // Every pixel that shows at all shows the red of the opaque half.
      for (int x = 0; x < width; ++x) {
        const std::uint8_t* p = row + 4 * x;
        // Pixels with alpha below 8 barely show, so their colour is not checked. Every other pixel
        // must stay near pure red: a resize that blended in the transparent black would lower red
        // and fail the check at the edge.
        if (p[3] < 8) continue;
        EXPECT_GE(p[2], 240) << "x " << x << " alpha " << int{p[3]};
        EXPECT_LE(p[1], 16) << "x " << x;
      }
    }
  }
  // JPEG has no alpha: laid over white, as always.
  const Outcome jpeg = Convert(temp() / "out-jpeg", {source.string()});
  // With no --format the output is logo.jpg, so the default is JPEG.
  ASSERT_EQ(jpeg.status, 0) << jpeg.err;
  const Bitmap picture = Decode(temp() / "out-jpeg" / "logo.jpg");
  // Pixel (38, 10) lies in the source's transparent half. With no alpha, JPEG must show it near
  // white, and its first channel must be at least 245.
  EXPECT_GE(PixelAt(picture, 38, 10)[0], 245);
}

TEST_F(OutputFormats, TheMetadataReachesEveryContainer) {
  if (!HaveTool("exiftool")) GTEST_SKIP() << "exiftool is needed";
  const fs::path source = WriteJpeg("src/kamera.jpg", Grainy(64, 48));
  const fs::path icc = temp().Write("profile.icc", TestIccProfile());
  // Writes the tags and the test ICC profile into the source. Orientation#=6 sets the raw EXIF
  // value meaning the picture must be turned 90 degrees to stand upright. With -q -q a successful
  // call prints nothing, so any output means failure.
  const std::string tagged =
      Shell("exiftool -q -q -overwrite_original -Make=LUMIVO -Model=TK-2 -DateTimeOriginal='2024:05:01 12:00:00' "
            "-ExposureTime=1/125 -Orientation#=6 -ExifImageWidth=64 -ExifImageHeight=48 -XMP:Title='Am See' '-ICC_Profile<=" + icc.string() + "' " +
            Quoted(source));
  ASSERT_EQ(tagged, "");
  // Complaints exiftool already has about the source. The outputs may repeat these but must add no
  // new ones.
  const std::set<std::string> known = ExifToolComplaints(source);
  for (const std::string& format : kFormats) {
    SCOPED_TRACE(format);
    const fs::path out = temp() / ("out-" + format);
    // At 50% the 64 x 48 picture becomes 32 x 24, and turning it upright makes it 24 x 32. That is
    // why the pixel size and the EXIF size are both expected as 24 x 32.
    const Outcome outcome = Convert(out, {"--format", format, "--exif", "--size", "50%", source.string()});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const fs::path output = out / ("kamera." + format);
    std::map<std::string, std::string> tags = ExifToolTags(output);
    // Keys carry a bracketed group prefix, as in "[ICC-header] ColorSpaceData", so a tag is found
    // by its "] Name" ending in any group. "(none)" makes a missing tag visible in the failure
    // message.
    const auto value = [&](std::string_view name) {
      for (const auto& [key, text] : tags)
        if (key.ends_with("] " + std::string(name))) return text;
      return std::string("(none)");
    };
    EXPECT_EQ(value("Make"), "LUMIVO");
    EXPECT_EQ(value("Model"), "TK-2");
    EXPECT_EQ(value("DateTimeOriginal"), "2024:05:01 12:00:00");
    // 1/125 s is written back as the decimal 0.008.
    EXPECT_EQ(value("ExposureTime"), "0.008");
    EXPECT_EQ(value("Title"), "Am See");
    // The pixels were turned upright, so the orientation is reset to 1; otherwise a viewer would
    // turn the picture a second time.
    EXPECT_EQ(value("Orientation"), "1") << "turned upright";
    EXPECT_EQ(value("ExifImageWidth"), "24");
    EXPECT_EQ(value("ExifImageHeight"), "32");
    // exiftool reads no profile from inside a JPEG XL codestream.
    if (format != "jxl") {
      EXPECT_EQ(value("ProfileDescription"), "Lumivo Testprofil");
    }
    const Bitmap picture = Load(output);
    EXPECT_EQ(picture.width(), 24);
    EXPECT_EQ(picture.height(), 32);
    for (const std::string& complaint : ExifToolComplaints(output))
      EXPECT_TRUE(known.contains(complaint)) << complaint;
  }
}

TEST_F(OutputFormats, AProfileOfAnotherColourModelStaysOutOfTheRgbOutput) {
  const fs::path grey = "/usr/share/color/icc/Gray.icc";
  if (!HaveTool("exiftool") || !fs::exists(grey)) GTEST_SKIP() << "exiftool and icc-profiles-free are needed";
  const fs::path source = WriteJpeg("src/grau.jpg", Uniform(32, 24, 100));
  ASSERT_EQ(Shell("exiftool -q -q -overwrite_original '-ICC_Profile<=" + grey.string() + "' " + Quoted(source)), "");
  // Confirms the grey profile actually landed in the source before checking that the outputs leave
  // it out.
  ASSERT_EQ(ExifToolTags(source)["[ICC-header] ColorSpaceData"], "GRAY");
  for (const std::string format : {"jpeg", "png", "webp"}) {
    SCOPED_TRACE(format);
    const fs::path out = temp() / ("out-" + format);
    ASSERT_EQ(Convert(out, {"--format", format, "--exif", source.string()}).status, 0);
    // The jpeg format writes files with the .jpg extension.
    const std::string name = "grau." + std::string(format == "jpeg" ? "jpg" : format);
    // Any tag in an ICC group would mean the grey profile was copied into RGB output.
    for (const auto& [tag, value] : ExifToolTags(out / name)) EXPECT_FALSE(tag.starts_with("[ICC")) << tag;
  }
}

TEST_F(OutputFormats, AMissingEncoderFailsTheEntryAsUnsupportedAndWritesNothing) {
  const fs::path source = WriteBmp("src/foto.bmp", Uniform(16, 16, 120));
  for (const std::string format : {"avif", "jxl"}) {
    SCOPED_TRACE(format);
    const fs::path out = temp() / ("out-" + format);
    const fs::path report = temp() / ("report-" + format + ".jsonl");
    std::map<std::string, std::string> environment = Environment();
    // Preloads the library named by MISSING_ENCODERS into the run, under which this test expects
    // the avif and jxl encoders to be unavailable.
    environment["LD_PRELOAD"] = MISSING_ENCODERS;
    // A sanitized build's runtime must still come first without minding it.
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    // The setting is appended to any ASAN_OPTIONS already present. Without it, AddressSanitizer
    // aborts when another library is preloaded ahead of its runtime.
    environment["ASAN_OPTIONS"] = std::string(sanitizer ? sanitizer : "") + ":verify_asan_link_order=0";
    // BatchProcess is used rather than Run so the changed environment can be passed. There is no
    // --quiet, so the message is searched for on both streams.
    BatchProcess process({"--defaults", "--flat", "--dest", out.string(), "--format", format, "--report",
                          report.string(), source.string()},
                         environment);
    const Outcome outcome = process.Wait();
    // Status 1 means the entry failed while the run itself was valid. The entry must be reported,
    // nothing may be written, and the report must record the kind "unsupported".
    EXPECT_EQ(outcome.status, 1) << outcome.err;
    EXPECT_NE((outcome.out + outcome.err).find("kann nicht geschrieben werden"), std::string::npos)
        << outcome.out << outcome.err;
    EXPECT_TRUE(FilesBelow(out).empty());
    const std::vector<std::uint8_t> bytes = ReadFile(report);
    EXPECT_NE(std::string(bytes.begin(), bytes.end()).find("\"kind\":\"unsupported\""), std::string::npos);
  }
}

TEST_F(OutputFormats, SkipExistingLeavesAnOutputAndSaysSo) {
  const fs::path source = WriteBmp("src/foto.bmp", Uniform(16, 16, 120));
  const fs::path other = WriteBmp("src/neu.bmp", Uniform(16, 16, 60));
  const fs::path out = temp() / "out";
  ASSERT_EQ(Convert(out, {"--format", "webp", source.string()}).status, 0);
  // The write time is kept so the check below can prove foto.webp was not rewritten.
  const auto written = fs::last_write_time(out / "foto.webp");
  const fs::path report = temp() / "report.jsonl";
  const Outcome again =
      Convert(out, {"--format", "webp", "--skip-existing", "--report", report.string(), source.string(), other.string()});
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(FilesBelow(out), (std::vector<std::string>{"foto.webp", "neu.webp"}));
  EXPECT_EQ(fs::last_write_time(out / "foto.webp"), written);
  // The skipped entry is announced on standard output with its source and existing output.
  EXPECT_NE(again.out.find(FormatText(texts::kSkippedLine, source.string(), (out / "foto.webp").string())),
            std::string::npos)
      << again.out;
  const std::vector<std::uint8_t> bytes = ReadFile(report);
  const std::string lines(bytes.begin(), bytes.end());
  // The JSON line is matched with its fields in this order and with no spaces: ok, but skipped,
  // with null reason, kind and width.
  EXPECT_NE(lines.find("\"ok\":true,\"skipped\":true,\"reason\":null,\"kind\":null,\"width\":null"), std::string::npos)
      << lines;

  // --skip-existing and --always-number together are a usage error with status 2, because with
  // always numbered names an output would never already exist.
  const Outcome numbered = Convert(out, {"--skip-existing", "--always-number", source.string()});
  EXPECT_EQ(numbered.status, 2);
  EXPECT_EQ(numbered.err, Usage(TranslatedText(texts::kCliSkipWithAlwaysNumber)));
}

}  // namespace
}  // namespace lumivo::test
