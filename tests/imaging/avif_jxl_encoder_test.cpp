// The AVIF and JPEG XL encoders against the formats' own decoders: pictures
// made in code go through the encoder, come back through avifdec,
// heif-convert or djxl, and must match their source, exactly when lossless.
// The metadata must read back with exiftool as it went in.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "imaging/jxl_encoder.h"
#include "imaging/output_encoder.h"
#include "support/decoded_picture.h"
#include "support/picture_files.h"
#include "support/temp_dir.h"
#include "support/tool_folder.h"

namespace lumivo {
namespace {

using test::DecodedPicture;

// Photo fills three channels from separate waves, Alpha adds a fourth channel, and Grey writes its
// red value into all three colour bytes.
enum class Kind { Photo, Alpha, Grey };

// Bytes are stored blue, green, red (then alpha). Every value stays within 0..255: red lies in
// 40..210 (120 ± 80 plus up to 10), green in 40..160, and blue in 40..144, so the casts never
// wrap.
Bitmap MakePicture(Kind kind, int width, int height) {
  Bitmap picture;
  const bool alpha = kind == Kind::Alpha;
  (void)picture.Create(width, height, alpha ? PixelFormat::Bgra32 : PixelFormat::Bgr24);
  picture.setTransparent(alpha);
  const int channels = alpha ? 4 : 3;
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = picture.Row(y);
    for (int x = 0; x < width; ++x) {
      // Smooth shapes with a little texture, as a photo has.
      const double wave = std::sin(x / 9.0) * std::cos(y / 7.0);
      const int red = static_cast<int>(120 + 80 * wave + (x * 7 + y * 3) % 11);
      const int green = static_cast<int>(100 + 60 * std::sin((x + y) / 13.0));
      const int blue = static_cast<int>(90 + 50 * std::cos(x / 17.0) + y % 5);
      std::uint8_t* p = row + x * channels;
      p[0] = static_cast<std::uint8_t>(kind == Kind::Grey ? red : blue);
      p[1] = static_cast<std::uint8_t>(kind == Kind::Grey ? red : green);
      p[2] = static_cast<std::uint8_t>(red);
      // Alpha ramps from 0 at the left edge to 255 at the right: for width 64, x = 32 gives 8160 /
      // 63 = 129. A one-pixel-wide picture takes 128 and so avoids dividing by zero.
      if (alpha) p[3] = static_cast<std::uint8_t>(width > 1 ? x * 255 / (width - 1) : 128);
    }
  }
  return picture;
}

struct Decoder {
  const char* tool;
  OutputFormat format;
  const char* command;  // out.<ext> into dec.png
  // The width that the wide_strip shape takes with this decoder.
  int widestStrip;
};

// AVIF decoders (libavif, libheif) refuse sides over 32768.
const Decoder kDecoders[] = {
    {"avifdec", OutputFormat::Avif, "avifdec out.avif dec.png", 32768},
    {"heif-convert", OutputFormat::Avif, "heif-convert out.avif dec.png", 32768},
    {"djxl", OutputFormat::JpegXl, "djxl out.jxl dec.png", 65500},
};

struct Shape {
  const char* name;
  Kind kind;
  int width, height;
};

// Shapes cover the three kinds, 1 x 1, a single row, odd sides with and without alpha, and a
// two-row strip whose width of 0 is replaced by the decoder's widestStrip.
const Shape kShapes[] = {
    {"photo", Kind::Photo, 64, 48}, {"alpha", Kind::Alpha, 64, 48}, {"grey", Kind::Grey, 64, 48},
    {"one_pixel", Kind::Photo, 1, 1}, {"one_row", Kind::Photo, 97, 1}, {"odd_sides", Kind::Alpha, 33, 17},
    {"padded_rows", Kind::Photo, 33, 17},  // 99 bytes a row in a bitmap's 100
    {"wide_strip", Kind::Photo, 0, 2},     // as wide as the format goes
};

// Whether the decoder's PNG has an alpha channel: its colour type, the
// 26th byte, is 4 (grey and alpha) or 6 (RGB and alpha).
bool HasAlpha(const std::filesystem::path& png) {
  const std::vector<std::uint8_t> bytes = test::ReadFile(png);
  // Index 25 follows the 8-byte signature, the IHDR length and type, the width and height, and the
  // bit depth at 24. A file of 25 bytes or fewer counts as having no alpha.
  return bytes.size() > 25 && (bytes[25] == 4 || bytes[25] == 6);
}

// Every format other than Avif gets the jxl extension.
const char* Extension(OutputFormat format) { return format == OutputFormat::Avif ? "avif" : "jxl"; }

// The suites derived from here share one working folder made in SetUpTestSuite. Their shell
// commands use bare names such as out.avif, and File resolves the same names.
class EncoderFiles : public test::ToolFolder<EncoderFiles> {
 protected:
  static void SetUpTestSuite() { MakeFolder(); }

  // Builds an encoder that writes into a fresh EncodedPicture, hands it the metadata before
  // encoding, and reports a failed Status through EXPECT, so the caller still gets the output to
  // check.
  static EncodedPicture Encode(Bitmap& picture, const EncoderSettings& settings, MetadataBlocks blocks = {}) {
    EncodedPicture output;
    const std::unique_ptr<OutputEncoder> encoder = MakeOutputEncoder(settings, output);
    encoder->SetMetadata(std::move(blocks));
    const Status status = EncodePicture(picture, *encoder);
    EXPECT_TRUE(status) << (status ? "" : status.error().message);
    return output;
  }

  // Truncates and rewrites out.avif or out.jxl, the name every decoder command reads.
  static void WriteOutput(const EncodedPicture& output, OutputFormat format) {
    std::ofstream out(File(std::string("out.") + Extension(format)), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(output.stream().data()), static_cast<std::streamsize>(output.stream().size()));
  }
};

// One case: a decoder, a shape and lossy or lossless, crossed in full by RoundTrips.
struct RoundTrip {
  Decoder decoder;
  Shape shape;
  bool lossless;
};

class EncodedAndDecoded : public EncoderFiles, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(EncodedAndDecoded, ComesBackAsItsSource) {
  const RoundTrip& c = GetParam();
  // The case is skipped, not failed, when the decoder or pngtopam is not installed.
  if (!test::HasTool(c.decoder.tool) || !test::HasTool("pngtopam")) GTEST_SKIP() << c.decoder.tool << " missing";
  // wide_strip becomes 32768 wide for the AVIF decoders and 65500 for djxl.
  const int width = c.shape.width > 0 ? c.shape.width : c.decoder.widestStrip;
  Bitmap picture = MakePicture(c.shape.kind, width, c.shape.height);
  const EncoderSettings settings{c.decoder.format, 80, c.lossless, kDefaultEffort, 1};
  const EncodedPicture output = Encode(picture, settings);
  ASSERT_FALSE(output.empty());
  EXPECT_EQ(output.width(), width);
  EXPECT_EQ(output.height(), c.shape.height);
  WriteOutput(output, c.decoder.format);
  // Removing dec.* first keeps a PNG or PAM left by an earlier case from passing for this one's.
  // pngtopam -alphapam keeps the alpha plane in the PAM.
  ASSERT_EQ(Run(std::string("rm -f dec.* && ") + c.decoder.command + " && pngtopam -alphapam dec.png > dec.pam"), 0)
      << c.decoder.command;
  const std::optional<DecodedPicture> decoded = test::ReadPam(File("dec.pam"));
  ASSERT_TRUE(decoded);
  ASSERT_EQ(decoded->width, width);
  ASSERT_EQ(decoded->height, c.shape.height);
  // Alpha must come back for the Alpha shape only, so an alpha channel added to an opaque picture
  // fails too.
  EXPECT_EQ(HasAlpha(File("dec.png")), c.shape.kind == Kind::Alpha);
  const double psnr = test::Psnr(picture, *decoded);
  // Lossless cases must reach exactly 99, the value expected for identical pixels. Lossy cases
  // need at least 35.
  if (c.lossless)
    EXPECT_EQ(psnr, 99) << "lossless differs, PSNR " << psnr;
  else
    EXPECT_GE(psnr, 35);
}

// 3 decoders x 8 shapes x 2 modes = 48 cases.
std::vector<RoundTrip> RoundTrips() {
  std::vector<RoundTrip> cases;
  for (const Decoder& decoder : kDecoders)
    for (const Shape& shape : kShapes)
      for (const bool lossless : {false, true}) cases.push_back({decoder, shape, lossless});
  return cases;
}

// Names read like avifdec_one_row_lossy. The '-' in heif-convert becomes '_' because gtest names
// allow only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Formats, EncodedAndDecoded, ::testing::ValuesIn(RoundTrips()),
                         [](const ::testing::TestParamInfo<RoundTrip>& param) {
                           const RoundTrip& c = param.param;
                           std::string name = std::string(c.decoder.tool) + "_" + c.shape.name +
                                              (c.lossless ? "_lossless" : "_lossy");
                           for (char& letter : name)
                             if (letter == '-') letter = '_';
                           return name;
                         });

// An XMP packet that sets only the creator tool, which must read back through exiftool as the
// CreatorTool tag.
constexpr std::string_view kXmp =
    "<?xpacket begin='\xEF\xBB\xBF' id='W5M0MpCehiHzreSzNTczkc9d'?>"
    "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
    "<rdf:Description rdf:about='' xmlns:xmp='http://ns.adobe.com/xap/1.0/' xmp:CreatorTool='Lumivo Probe'/>"
    "</rdf:RDF></x:xmpmeta><?xpacket end='w'?>";
// An RGB profile from the system's colour folder. The metadata test is skipped where the file is
// absent.
constexpr const char* kProfile = "/usr/share/color/icc/compatibleWithAdobeRGB1998.icc";

class ContainerMetadata : public EncoderFiles, public ::testing::WithParamInterface<OutputFormat> {
 protected:
  // exif.bin: the TIFF structure exiftool writes into a JPEG, with a few tags.
  static void SetUpTestSuite() {
    // The shared folder is made first, because the commands below write into it.
    EncoderFiles::SetUpTestSuite();
    // convert makes a small grey JPEG, exiftool tags it, and its EXIF block is dumped raw into
    // exif.bin.
    ASSERT_EQ(Run("convert -size 8x8 xc:gray tagged.jpg && exiftool -q -overwrite_original -Make=Lumivo"
                  " -Model=Probe -Artist=Tester '-DateTimeOriginal=2020:01:02 03:04:05' tagged.jpg"
                  " && exiftool -b -EXIF tagged.jpg > exif.bin"),
              0);
  }

  // exiftool -G1 puts each tag's group in brackets. sed strips it so that lines compare whatever
  // group holds the tag, and sort gives a fixed order.
  static std::string Tags(const std::string& file) {
    Run("exiftool -a -G1 -s -Make -Model -Artist -DateTimeOriginal -CreatorTool -ProfileDescription " + file +
        " | sed 's/^\\[[^]]*\\] *//' | sort > tags.txt");
    const std::vector<std::uint8_t> bytes = test::ReadFile(File("tags.txt"));
    return {bytes.begin(), bytes.end()};
  }
};

TEST_P(ContainerMetadata, ReadsBackWithExiftoolAsItWentIn) {
  if (!test::HasTool("exiftool")) GTEST_SKIP() << "exiftool missing";
  if (!std::filesystem::exists(kProfile)) GTEST_SKIP() << kProfile << " missing (icc-profiles-free)";
  // EXIF from exif.bin, the XMP packet and the profile's bytes. The first and the last fill the
  // exif and icc fields.
  MetadataBlocks blocks{test::ReadFile(File("exif.bin")), std::vector<std::uint8_t>(kXmp.begin(), kXmp.end()),
                        test::ReadFile(kProfile)};
  ASSERT_GE(blocks.exif.size(), 8u);
  // 'M' or 'I' starts a TIFF byte-order mark, so the dump carries no wrapper in front of the TIFF
  // structure.
  ASSERT_TRUE(blocks.exif[0] == 'M' || blocks.exif[0] == 'I');
  Bitmap picture = MakePicture(Kind::Photo, 64, 48);
  // source.bmp serves only the lossy JPEG XL branch, which converts it into the decoder's colour
  // space.
  folder_->Write("source.bmp", test::MakeBmp(picture));
  for (const bool lossless : {false, true}) {
    // Both passes write the same out file, the lossless one overwriting the lossy one.
    const EncodedPicture output = Encode(picture, {GetParam(), 80, lossless, kDefaultEffort, 1}, blocks);
    WriteOutput(output, GetParam());
    const std::string file = std::string("out.") + Extension(GetParam());
    const std::string tags = Tags(file);
    // The padding matches exiftool -s output once sed has removed the group.
    for (const char* line : {"Artist                          : Tester", "CreatorTool                     : Lumivo Probe",
                             "DateTimeOriginal                : 2020:01:02 03:04:05", "Make                            : Lumivo",
                             "Model                           : Probe"})
      EXPECT_NE(tags.find(line), std::string::npos) << line << " not in\n" << tags;
    // exiftool reads no profile inside a JPEG XL codestream: djxl hands
    // out the original one. Lossy pixels it gives in linear sRGB, tagged
    // so; lcms turns the source into that for the comparison.
    std::string profileFile = file;
    if (GetParam() == OutputFormat::JpegXl) {
      // Lossless compares dec.pam with the picture directly. Lossy also carries source.bmp from
      // the embedded profile into dec.png's profile, so both sides share one colour space.
      const std::string expected = lossless ? "pngtopam dec.png > dec.pam"
                                            : std::string("pngtopam dec.png > dec.pam && convert dec.png dec.icc && "
                                                          "convert source.bmp -profile ") +
                                                  kProfile + " -profile dec.icc -depth 8 source.pam";
      // --icc_out saves the profile djxl gives as original.icc. Removing dec.* and source.pam
      // first keeps the reads below from picking up the previous pass.
      ASSERT_EQ(Run("rm -f dec.* source.pam && djxl out.jxl dec.png --icc_out=original.icc && " + expected), 0);
      const std::optional<test::DecodedPicture> decoded = test::ReadPam(File("dec.pam"));
      const std::optional<test::DecodedPicture> source = test::ReadPam(File("source.pam"));
      ASSERT_TRUE(decoded);
      if (lossless) {
        EXPECT_EQ(test::Psnr(picture, *decoded), 99);
      } else {
        ASSERT_TRUE(source);
        EXPECT_GE(test::Psnr(source->bgra, *decoded), 35);
      }
      // The profile check below reads original.icc instead of the .jxl file.
      profileFile = "original.icc";
      // djxl 0.7 hands out the original profile only where it decodes into
      // it; jxlinfo shows that the file holds it.
      const std::string size = std::to_string(std::filesystem::file_size(kProfile));
      // grep succeeds only when jxlinfo reports an ICC profile of exactly the embedded file's byte
      // size.
      EXPECT_EQ(Run("jxlinfo out.jxl | grep -q 'Color space: " + size + "-byte ICC profile'"), 0);
    }
    // For lossy JPEG XL, original.icc need not be the embedded profile, so only the size check
    // above covers that case.
    if (GetParam() == OutputFormat::Avif || lossless) {
      EXPECT_NE(Tags(profileFile).find("ProfileDescription              : Compatible with Adobe RGB (1998)"),
                std::string::npos);
    }
    // Run's result is a raw wait status: 1 << 8 is exit code 1, which grep gives when no line
    // matches, so exiftool must print no Warning.
    EXPECT_EQ(Run("exiftool -validate -warning -a " + file + " | grep -q Warning"), 1 << 8) << "exiftool warns";
  }
}

// A profile that is not RGB must be dropped, so exiftool finds no ProfileDescription in the output
// at all.
TEST_P(ContainerMetadata, LeavesOutAProfileThatIsNotRgb) {
  constexpr const char* grey = "/usr/share/color/icc/Gray.icc";
  if (!test::HasTool("exiftool")) GTEST_SKIP() << "exiftool missing";
  if (!std::filesystem::exists(grey)) GTEST_SKIP() << grey << " missing (icc-profiles-free)";
  Bitmap picture = MakePicture(Kind::Grey, 16, 16);
  MetadataBlocks blocks;
  blocks.icc = test::ReadFile(grey);
  const EncodedPicture output = Encode(picture, {GetParam(), 80, false, kDefaultEffort, 1}, blocks);
  ASSERT_FALSE(output.empty());
  WriteOutput(output, GetParam());
  EXPECT_EQ(Tags(std::string("out.") + Extension(GetParam())).find("ProfileDescription"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Formats, ContainerMetadata, ::testing::Values(OutputFormat::Avif, OutputFormat::JpegXl),
                         [](const ::testing::TestParamInfo<OutputFormat>& param) {
                           return std::string(Extension(param.param));
                         });

struct Oversized {
  OutputFormat format;
  int width, height;
};

class OversizedOutput : public ::testing::TestWithParam<Oversized> {};

// Refused from Start, before any row is collected or encoded; whatever the
// output held before is gone.
TEST_P(OversizedOutput, IsRefusedAsTooLargeBeforeEncoding) {
  // The output starts as a 1 x 1 picture, so the test can see the refusal clear it.
  EncodedPicture output;
  output.Assign(1, 1, {1, 2, 3});
  const std::unique_ptr<OutputEncoder> encoder = MakeOutputEncoder({GetParam().format, 80, false, kDefaultEffort, 1}, output);
  // Only Start is called; no rows follow.
  const Status started = encoder->Start({GetParam().width, GetParam().height}, PixelFormat::Bgr24);
  ASSERT_FALSE(started);
  EXPECT_EQ(started.error().kind, ErrorKind::TooLarge);
  // The message must name the format, AVIF or JPEG XL.
  EXPECT_NE(started.error().message.find(GetParam().format == OutputFormat::Avif ? "AVIF" : "JPEG XL"),
            std::string::npos);
  // Finish after a refused Start still returns success.
  EXPECT_TRUE(encoder->Finish());
  EXPECT_TRUE(output.empty());
}

// AVIF is tried with 32769, one more than 32768, as width and as height. JPEG XL is tried with a
// width of 262145.
INSTANTIATE_TEST_SUITE_P(Formats, OversizedOutput,
                         ::testing::Values(Oversized{OutputFormat::Avif, 32769, 2}, Oversized{OutputFormat::Avif, 2, 32769},
                                           Oversized{OutputFormat::JpegXl, 262145, 1}));

// cjxl 0.7's -q: a straight line from 0.1 at quality 100 down to quality
// 30, a steep curve below it, held at libjxl's largest distance 25.
TEST(JxlDistance, FollowsCjxlsQualityScale) {
  // Traced: distance = 0.1 + (100 - quality) x 0.09 down to quality 30, so 80 gives 1.9 and 30
  // gives 6.4. At 29 the distance already reaches 6.592. Qualities outside 0..100 are clamped: -5
  // gives 25 and 120 gives 0.1.
  const struct {
    int quality;
    float distance;
  } cases[] = {{100, 0.1f}, {90, 1.0f}, {80, 1.9f}, {30, 6.4f}, {29, 6.592f}, {10, 12.65f}, {0, 25.0f}, {-5, 25.0f}, {120, 0.1f}};
  for (const auto& c : cases) EXPECT_NEAR(JxlDistance(c.quality), c.distance, 0.01f) << c.quality;
}

}  // namespace
}  // namespace lumivo
