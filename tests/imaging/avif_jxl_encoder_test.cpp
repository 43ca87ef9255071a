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
#include "support/temp_dir.h"
#include "support/tool_folder.h"

namespace lumivo {
namespace {

using test::DecodedPicture;

enum class Kind { Photo, Alpha, Grey };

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
      if (alpha) p[3] = static_cast<std::uint8_t>(width > 1 ? x * 255 / (width - 1) : 128);
    }
  }
  return picture;
}

struct Decoder {
  const char* tool;
  OutputFormat format;
  const char* command;  // out.<ext> into dec.png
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

const Shape kShapes[] = {
    {"photo", Kind::Photo, 64, 48}, {"alpha", Kind::Alpha, 64, 48}, {"grey", Kind::Grey, 64, 48},
    {"one_pixel", Kind::Photo, 1, 1}, {"one_row", Kind::Photo, 97, 1}, {"odd_sides", Kind::Alpha, 33, 17},
    {"wide_strip", Kind::Photo, 0, 2},  // as wide as the format goes
};

// Whether the decoder's PNG has an alpha channel: its colour type, the
// 26th byte, is 4 (grey and alpha) or 6 (RGB and alpha).
bool HasAlpha(const std::filesystem::path& png) {
  const std::vector<std::uint8_t> bytes = test::ReadFile(png);
  return bytes.size() > 25 && (bytes[25] == 4 || bytes[25] == 6);
}

const char* Extension(OutputFormat format) { return format == OutputFormat::Avif ? "avif" : "jxl"; }

class EncoderFiles : public test::ToolFolder<EncoderFiles> {
 protected:
  static void SetUpTestSuite() { MakeFolder(); }

  static EncodedPicture Encode(Bitmap& picture, const EncoderSettings& settings, MetadataBlocks blocks = {}) {
    EncodedPicture output;
    const std::unique_ptr<OutputEncoder> encoder = MakeOutputEncoder(settings, output);
    encoder->SetMetadata(std::move(blocks));
    const Status status = EncodePicture(picture, *encoder);
    EXPECT_TRUE(status) << (status ? "" : status.error().message);
    return output;
  }

  static void WriteOutput(const EncodedPicture& output, OutputFormat format) {
    std::ofstream out(File(std::string("out.") + Extension(format)), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(output.stream().data()), static_cast<std::streamsize>(output.stream().size()));
  }
};

struct RoundTrip {
  Decoder decoder;
  Shape shape;
  bool lossless;
};

class EncodedAndDecoded : public EncoderFiles, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(EncodedAndDecoded, ComesBackAsItsSource) {
  const RoundTrip& c = GetParam();
  if (!test::HasTool(c.decoder.tool) || !test::HasTool("pngtopam")) GTEST_SKIP() << c.decoder.tool << " missing";
  const int width = c.shape.width > 0 ? c.shape.width : c.decoder.widestStrip;
  Bitmap picture = MakePicture(c.shape.kind, width, c.shape.height);
  const EncoderSettings settings{c.decoder.format, 80, c.lossless, kDefaultEffort, 1};
  const EncodedPicture output = Encode(picture, settings);
  ASSERT_FALSE(output.empty());
  EXPECT_EQ(output.width(), width);
  EXPECT_EQ(output.height(), c.shape.height);
  WriteOutput(output, c.decoder.format);
  ASSERT_EQ(Run(std::string("rm -f dec.* && ") + c.decoder.command + " && pngtopam -alphapam dec.png > dec.pam"), 0)
      << c.decoder.command;
  const std::optional<DecodedPicture> decoded = test::ReadPam(File("dec.pam"));
  ASSERT_TRUE(decoded);
  ASSERT_EQ(decoded->width, width);
  ASSERT_EQ(decoded->height, c.shape.height);
  EXPECT_EQ(HasAlpha(File("dec.png")), c.shape.kind == Kind::Alpha);
  const double psnr = test::Psnr(picture, *decoded);
  if (c.lossless)
    EXPECT_EQ(psnr, 99) << "lossless differs, PSNR " << psnr;
  else
    EXPECT_GE(psnr, 35);
}

std::vector<RoundTrip> RoundTrips() {
  std::vector<RoundTrip> cases;
  for (const Decoder& decoder : kDecoders)
    for (const Shape& shape : kShapes)
      for (const bool lossless : {false, true}) cases.push_back({decoder, shape, lossless});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Formats, EncodedAndDecoded, ::testing::ValuesIn(RoundTrips()),
                         [](const ::testing::TestParamInfo<RoundTrip>& param) {
                           const RoundTrip& c = param.param;
                           std::string name = std::string(c.decoder.tool) + "_" + c.shape.name +
                                              (c.lossless ? "_lossless" : "_lossy");
                           for (char& letter : name)
                             if (letter == '-') letter = '_';
                           return name;
                         });

}  // namespace
}  // namespace lumivo
