// WebP and JPEG XL files as their own encoders write them, each compared
// with the same library's command-line decode (dwebp, djxl); pictures with
// alpha laid over white by ImageMagick for the comparison. Damaged, cut and
// oversized files must be refused with their kind.
#include <gtest/gtest.h>


#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "imaging/picture_loading.h"
#include "readers/registered_classes.h"
#include "support/reader_data.h"
#include "support/address_space.h"
#include "support/temp_dir.h"
#include "support/tool_folder.h"

namespace lumivo {
namespace {

// Lays a decoded picture with alpha over white, as a run does.
#define OVER_WHITE(input) "convert " input " -background white -alpha remove -alpha off -depth 8 out.expected.ppm"

#define SRGB "--color_space=RGB_D65_SRG_Rel_SRG"

struct ToolCase {
  const char* name;
  const char* command;    // writes out.webp or out.jxl in the working folder
  const char* reference;  // writes out.expected.ppm from it
  int tolerance = 0;
};

// rgb.png is a 64 x 48 colour picture, alpha.png the same with a gradient
// alpha, blue.png a plain blue picture of its size, two.gif both as frames.
const ToolCase kCases[] = {
    {"webp_lossy", "cwebp -q 80 rgb.png -o out.webp", "dwebp out.webp -ppm -o out.expected.ppm"},
    {"webp_lossless", "cwebp -lossless rgb.png -o out.webp", "dwebp out.webp -ppm -o out.expected.ppm"},
    {"webp_lossy_alpha", "cwebp -q 80 alpha.png -o out.webp", "dwebp out.webp -pam -o out.pam && " OVER_WHITE("out.pam"),
     1},
    {"webp_lossless_alpha", "cwebp -lossless -exact alpha.png -o out.webp",
     "dwebp out.webp -pam -o out.pam && " OVER_WHITE("out.pam"), 1},
    // The first frame is what shows; lossless, so it is its source.
    {"webp_animated", "img2webp -lossless rgb.png -d 200 blue.png -o out.webp", "convert rgb.png out.expected.ppm"},
    {"webp_animated_lossy", "img2webp -lossy -q 90 rgb.png -d 200 blue.png -o out.webp",
     "webpmux -get frame 1 out.webp -o first.webp && dwebp first.webp -ppm -o out.expected.ppm"},
    // ImageMagick's PNGs say gamma 1/2.2: lossy files come out in sRGB.
    {"jxl_lossy", "cjxl rgb.png out.jxl -d 1", "djxl out.jxl out.expected.ppm " SRGB},
    {"jxl_lossless", "cjxl rgb.png out.jxl -d 0", "djxl out.jxl out.expected.ppm"},
    // Rows of 61 pixels end 1 byte short of the 4-byte boundary the next one starts on.
    {"jxl_lossless_odd_width", "convert rgb.png -crop 61x47+0+0 +repage odd.png && cjxl odd.png out.jxl -d 0",
     "djxl out.jxl out.expected.ppm"},
    {"jxl_lossy_grey", "convert rgb.png -colorspace gray grey.png && cjxl grey.png out.jxl -d 1",
     "djxl out.jxl out.expected.pgm --color_space=Gra_D65_Rel_SRG && convert out.expected.pgm out.expected.ppm", 1},
    {"jxl_lossy_alpha", "cjxl alpha.png out.jxl -d 1", "djxl out.jxl out.png " SRGB " && " OVER_WHITE("out.png"), 1},
    {"jxl_lossless_alpha", "cjxl alpha.png out.jxl -d 0", "djxl out.jxl out.png && " OVER_WHITE("out.png"), 1},
    {"jxl_animated", "cjxl two.gif out.jxl", "convert 'two.gif[0]' out.expected.ppm"},
};

class Tools : public test::ToolFolder<Tools> {
 protected:
  static void SetUpTestSuite() {
    MakeFolder();
    ASSERT_EQ(Run("convert -seed 7 -size 64x48 plasma:fractal -depth 8 rgb.png"
                  " && convert -size 48x64 gradient:white-black -rotate 90 alpha.pgm"
                  " && convert rgb.png alpha.pgm -alpha off -compose CopyOpacity -composite alpha.png"
                  " && convert -size 64x48 xc:blue blue.png"
                  " && convert -delay 50 rgb.png blue.png -loop 0 two.gif"),
              0);
  }
};

class MadeByTools : public Tools, public ::testing::WithParamInterface<ToolCase> {};

TEST_P(MadeByTools, LoadsLikeTheLibrarysOwnDecoder) {
  const ToolCase& c = GetParam();
  ASSERT_EQ(Run(std::string("rm -f out.* && ") + c.command), 0) << c.command;
  ASSERT_EQ(Run(c.reference), 0) << c.reference;
  test::ReaderDataCase entry;
  entry.file = File(std::string_view(c.name).starts_with("webp") ? "out.webp" : "out.jxl");
  entry.expected = File("out.expected.ppm");
  entry.tolerance = c.tolerance;
  EXPECT_TRUE(test::MeetsExpectation(entry, LoadPictureFile)) << c.command;
}

INSTANTIATE_TEST_SUITE_P(Made, MadeByTools, ::testing::ValuesIn(kCases),
                         [](const auto& instance) { return std::string(instance.param.name); });

struct RefusedCase {
  const char* name;
  const char* command;  // writes out.webp or out.jxl
  ErrorKind kind;
};

// Patches bytes of out.* at an offset.
#define PATCH(bytes, offset) \
  "printf '" bytes "' | dd of=$(ls out.*) bs=1 seek=" #offset " conv=notrunc"

const RefusedCase kRefused[] = {
    {"webp_cut", "cwebp -q 80 rgb.png -o all.webp && head -c 200 all.webp > out.webp", ErrorKind::Broken},
    {"webp_cut_in_header", "cwebp -q 80 rgb.png -o all.webp && head -c 24 all.webp > out.webp", ErrorKind::Broken},
    {"webp_lossless_cut", "cwebp -lossless rgb.png -o all.webp && head -c 1000 all.webp > out.webp",
     ErrorKind::Broken},
    // The VP8 frame's start code.
    {"webp_damaged_frame_header", "cwebp -q 80 rgb.png -o out.webp && " PATCH("\\0\\0\\0", 23), ErrorKind::Broken},
    {"webp_damaged_lossless_data", "cwebp -lossless rgb.png -o out.webp && " PATCH("\\377\\377\\377\\377\\377\\377", 26),
     ErrorKind::Broken},
    {"webp_animated_cut", "img2webp -lossless rgb.png blue.png -o all.webp && head -c 2000 all.webp > out.webp",
     ErrorKind::Broken},
    {"jxl_cut", "cjxl rgb.png all.jxl -d 1 && head -c 300 all.jxl > out.jxl", ErrorKind::Broken},
    {"jxl_lossless_cut", "cjxl rgb.png all.jxl -d 0 && head -c 2000 all.jxl > out.jxl", ErrorKind::Broken},
    {"jxl_cut_in_header", "cjxl rgb.png all.jxl -d 1 && head -c 5 all.jxl > out.jxl", ErrorKind::Broken},
    {"jxl_damaged", "cjxl rgb.png out.jxl -d 0 && " PATCH("\\377\\377\\377\\377\\377\\377\\377\\377", 20),
     ErrorKind::Broken},
};

class RefusedFromTools : public Tools, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedFromTools, IsRefusedWithItsKind) {
  const RefusedCase& c = GetParam();
  ASSERT_EQ(Run(std::string("rm -f out.* all.* && ") + c.command), 0) << c.command;
  test::ReaderDataCase entry;
  entry.file = File(std::string_view(c.name).starts_with("webp") ? "out.webp" : "out.jxl");
  entry.failure = c.kind;
  EXPECT_TRUE(test::MeetsExpectation(entry, LoadPictureFile)) << c.command;
}

INSTANTIATE_TEST_SUITE_P(Made, RefusedFromTools, ::testing::ValuesIn(kRefused),
                         [](const auto& instance) { return std::string(instance.param.name); });

// A JPEG XL codestream header alone: 100000 x 100000 (both sizes as 18-bit
// fields), default metadata, then nothing of the frame.
const std::vector<std::uint8_t> kHugeJxl = {0xFF, 0x0A, 0xFC, 0x34, 0x0C, 0x7E, 0x1A, 0x16, 0, 0, 0, 0, 0, 0, 0, 0};

std::string Text(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// exif.exif is a TIFF structure as exiftool writes EXIF alone; webpmux and
// exiftool put the blocks into the files.
TEST_F(Tools, MetadataBlocksComeOutAsTheFileHoldsThem) {
  ASSERT_EQ(Run("rm -f out.* meta.* && exiftool -Make=Lumivo -Model=Probe -o exif.exif"
                " && printf 'Exif\\0\\0' > prefixed.exif && cat exif.exif >> prefixed.exif"
                " && printf '<x:xmpmeta>Hallo</x:xmpmeta>' > packet.xmp && printf 'an ICC profile' > profile.icc"
                " && cwebp -q 80 rgb.png -o plain.webp"
                " && webpmux -set exif exif.exif plain.webp -o e.webp && webpmux -set xmp packet.xmp e.webp -o ex.webp"
                " && webpmux -set icc profile.icc ex.webp -o meta.webp"
                " && webpmux -set exif prefixed.exif plain.webp -o prefixed.webp"
                " && cjxl rgb.png plain.jxl -d 1 && cp plain.jxl meta.jxl"
                " && exiftool -m -overwrite_original -Make=Lumivo -Model=Probe -XMP-dc:Title=Hallo meta.jxl"),
            0);
  const auto exif = test::ReadFile(File("exif.exif"));
  ASSERT_GT(exif.size(), 8u);

  const MetadataBlocks webp = kWebPGraphic.metadata(test::ReadFile(File("meta.webp")));
  EXPECT_EQ(webp.exif, exif);
  EXPECT_EQ(Text(webp.xmp), "<x:xmpmeta>Hallo</x:xmpmeta>");
  EXPECT_EQ(Text(webp.icc), "an ICC profile");
  EXPECT_FALSE(webp.turnedByDecoder);
  EXPECT_EQ(kWebPGraphic.metadata(test::ReadFile(File("prefixed.webp"))).exif, exif);
  EXPECT_TRUE(kWebPGraphic.metadata(test::ReadFile(File("plain.webp"))).empty());

  // The Exif box's offset to the TIFF header is honoured; a plain sRGB file
  // has no profile of its own to hand on.
  const MetadataBlocks jxl = kJXLGraphic.metadata(test::ReadFile(File("meta.jxl")));
  ASSERT_GE(jxl.exif.size(), 8u);
  EXPECT_TRUE(Text(jxl.exif).starts_with("MM") || Text(jxl.exif).starts_with("II"));
  EXPECT_NE(Text(jxl.exif).find("Lumivo"), std::string::npos);
  EXPECT_NE(Text(jxl.xmp).find("Hallo"), std::string::npos);
  EXPECT_TRUE(jxl.icc.empty());
  EXPECT_TRUE(jxl.turnedByDecoder);
  EXPECT_TRUE(kJXLGraphic.metadata(test::ReadFile(File("plain.jxl"))).empty());

  // Cut or foreign bytes give no blocks and no exception.
  auto cut = test::ReadFile(File("meta.jxl"));
  cut.resize(60);
  EXPECT_TRUE(kJXLGraphic.metadata(cut).empty());
  EXPECT_TRUE(kJXLGraphic.metadata(kHugeJxl).empty());
  auto cutWebp = test::ReadFile(File("meta.webp"));
  cutWebp.resize(cutWebp.size() / 2);
  EXPECT_TRUE(kWebPGraphic.metadata(cutWebp).empty());
}

TEST_F(Tools, AHugeHeaderIsRefusedBeforeAnyBigAllocation) {
  // An animation's canvas patched to 60000 x 60000 (24-bit fields, less
  // one): libwebp itself refuses a canvas of 2^32 pixels or more as broken.
  ASSERT_EQ(Run("rm -f out.* && img2webp -lossless rgb.png blue.png -o out.webp && "
                PATCH("\\137\\352\\000\\137\\352\\000", 24)),
            0);
  const std::filesystem::path files[] = {File("out.webp"), folder_->Write("huge.jxl", kHugeJxl)};
  for (const auto& file : files) {
    // With 100 MB to spare, the pictures' rows (30 GB) or the libraries'
    // own canvases cannot be allocated unnoticed.
    EXPECT_TRUE(test::RefusedAsTooLargeWithin(file, 100u << 20, "0000 ×"));
  }
}

}  // namespace
}  // namespace lumivo
