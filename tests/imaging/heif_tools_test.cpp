// HEIC and AVIF files as heif-enc and avifenc write them, each compared with
// libheif's own decode (heif-convert) laid over white; turned and mirrored
// ones with heif-convert's plain decode turned by ImageMagick, so that the
// turn itself is checked. Damaged, cut and oversized files are refused with
// their kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "core/byte_reader.h"
#include "imaging/picture_loading.h"
#include "readers/registered_classes.h"
#include "support/reader_data.h"
#include "support/temp_dir.h"
#include "support/tool_folder.h"

namespace lumivo {
namespace {

struct HeifCase {
  const char* name;
  const char* command;    // writes `file` in the working folder
  const char* file;
  int tolerance = 2;      // libheif's PNG writer and its 8-bit reduction round apart
  const char* patch = nullptr;  // heif-enc's pixi property becomes this one (irot, imir)
  int patchValue = 0;
  const char* reference = nullptr;  // writes expected.ppm; heif-convert of `file` when unset
};

// rgb.png is a 64 x 48 colour picture (heif-enc makes it a one-tile grid
// cropped to size), rgb16.png the same in 16 bits, rgba.png with an alpha
// gradient, wide.png 128 x 64 and square.png 128 x 128.
const HeifCase kCases[] = {
    {"heic_8bit_grid", "heif-enc -q 90 rgb.png -o out.heic", "out.heic"},
    {"heic_10bit", "heif-enc -b 10 -q 90 rgb16.png -o out.heic", "out.heic"},
    {"heic_alpha", "heif-enc -q 90 rgba.png -o out.heic", "out.heic"},
    {"heic_wide", "heif-enc -q 90 wide.png -o out.heic", "out.heic"},
    {"heic_irot_90", "heif-enc -q 90 wide.png -o out.heic && heif-convert out.heic plain.png", "out.heic", 2, "irot",
     1, "convert plain.png -rotate -90 -depth 8 expected.ppm"},
    {"heic_irot_270", "heif-enc -q 90 wide.png -o out.heic && heif-convert out.heic plain.png", "out.heic", 2, "irot",
     3, "convert plain.png -rotate 90 -depth 8 expected.ppm"},
    {"heic_imir_left_right", "heif-enc -q 90 wide.png -o out.heic && heif-convert out.heic plain.png", "out.heic", 2,
     "imir", 1, "convert plain.png -flop -depth 8 expected.ppm"},
    {"heic_imir_top_bottom", "heif-enc -q 90 wide.png -o out.heic && heif-convert out.heic plain.png", "out.heic", 2,
     "imir", 0, "convert plain.png -flip -depth 8 expected.ppm"},
    {"avif_8bit", "avifenc -s 10 rgb.png out.avif", "out.avif"},
    {"avif_10bit", "avifenc -s 10 -d 10 rgb.png out.avif", "out.avif"},
    {"avif_12bit", "avifenc -s 10 -d 12 rgb.png out.avif", "out.avif"},
    {"avif_alpha", "avifenc -s 10 rgba.png out.avif", "out.avif"},
    {"avif_grey", "avifenc -s 10 -y 400 rgb.png out.avif", "out.avif"},
    {"avif_444_lossless", "avifenc -s 10 -l rgb.png out.avif", "out.avif"},
    {"avif_grid_2x2", "avifenc -s 10 -g 2x2 square.png out.avif", "out.avif"},
    {"avif_irot_90", "avifenc -s 10 --irot 1 wide.png out.avif", "out.avif"},
    {"avif_imir", "avifenc -s 10 --imir 1 wide.png out.avif", "out.avif"},
    {"avif_clap_crop", "avifenc -s 10 --crop 16,8,64,32 wide.png out.avif", "out.avif"},
};

// The pictures the encoders start from, made once per suite.
class HeifFiles : public test::ToolFolder<HeifFiles> {
 protected:
  static void SetUpTestSuite() {
    MakeFolder();
    Run("convert -seed 7 -size 64x48 plasma:fractal -depth 8 rgb.png"
        " && convert rgb.png -depth 16 PNG48:rgb16.png"
        " && convert -size 48x64 gradient:white-black -rotate 90 alpha.png"
        " && convert rgb.png alpha.png -alpha off -compose CopyOpacity -composite PNG32:rgba.png"
        " && convert -seed 3 -size 128x64 plasma:fractal -depth 8 wide.png"
        " && convert -seed 5 -size 128x128 plasma:fractal -depth 8 square.png");
  }
};

class HeifTools : public HeifFiles, public ::testing::WithParamInterface<HeifCase> {};

void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << file;
}

// Offset of a box type in the file's bytes; fails the test when missing.
std::size_t FindBox(const std::vector<std::uint8_t>& bytes, std::string_view type, std::size_t from = 0) {
  const auto found = std::search(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.end(), type.begin(),
                                 type.end());
  EXPECT_NE(found, bytes.end()) << type;
  return found == bytes.end() ? 0 : static_cast<std::size_t>(found - bytes.begin()) - 4;
}

// heif-enc's pixi property (last in ipco, 16 bytes) turned into another of
// the same size: libheif reads a property's first byte and passes over the
// rest, and the ipma association stays as it was.
void ReplacePixi(const std::filesystem::path& file, std::string_view type, int value) {
  std::vector<std::uint8_t> bytes = test::ReadFile(file);
  const std::size_t box = FindBox(bytes, "pixi");
  std::memcpy(bytes.data() + box + 4, type.data(), 4);
  bytes[box + 8] = static_cast<std::uint8_t>(value);
  WriteBytes(file, bytes);
}

TEST_P(HeifTools, ConvertsLikeHeifConvert) {
  const HeifCase& c = GetParam();
  ASSERT_EQ(Run(std::string("rm -f out.* expected.ppm plain.png reference.png && ") + c.command), 0) << c.command;
  const std::filesystem::path file = folder_->path() / c.file;
  if (c.patch) ReplacePixi(file, c.patch, c.patchValue);
  const std::string reference =
      c.reference ? c.reference
                  : std::string("heif-convert ") + c.file +
                        " reference.png && convert reference.png -background white -alpha remove -alpha off"
                        " -depth 8 expected.ppm";
  ASSERT_EQ(Run(reference), 0) << reference;
  test::ReaderDataCase entry;
  entry.file = file;
  entry.expected = folder_->path() / "expected.ppm";
  entry.tolerance = c.tolerance;
  EXPECT_TRUE(test::MeetsExpectation(entry, LoadPictureFile)) << c.command;
}

INSTANTIATE_TEST_SUITE_P(Made, HeifTools, ::testing::ValuesIn(kCases),
                         [](const auto& instance) { return std::string(instance.param.name); });

// A file spoilt in one way, and the kind of refusal it must end in.
struct Spoilt {
  const char* name;
  const char* command;  // writes out.* in the working folder
  const char* file;
  void (*spoil)(std::vector<std::uint8_t>& bytes);
  ErrorKind kind;
};

void CutInHalf(std::vector<std::uint8_t>& bytes) { bytes.resize(bytes.size() / 2); }
void CutInMeta(std::vector<std::uint8_t>& bytes) { bytes.resize(FindBox(bytes, "iprp") + 20); }

// The first NAL unit's length turned over: libde265 takes any bits of a
// unit's content as some picture, so HEVC damage shows in the framing.
void FlipNalLength(std::vector<std::uint8_t>& bytes) { bytes[FindBox(bytes, "mdat") + 8] ^= 0xA5; }

// Every byte of the coded picture after its first few turned over.
void FlipMdat(std::vector<std::uint8_t>& bytes) {
  for (std::size_t i = FindBox(bytes, "mdat") + 20; i < bytes.size(); ++i) bytes[i] ^= 0xA5;
}

// Both ispe properties (grid and tile) say 100000 x 100000.
void HugeIspe(std::vector<std::uint8_t>& bytes) {
  for (std::size_t box = FindBox(bytes, "ispe"); box > 0 && box + 20 <= bytes.size();) {
    for (int i = 12; i < 20; i += 4) {
      bytes[box + i] = 0x00;
      bytes[box + i + 1] = 0x01;
      bytes[box + i + 2] = 0x86;
      bytes[box + i + 3] = 0xA0;
    }
    constexpr std::string_view kIspe = "ispe";
    const auto next = std::search(bytes.begin() + static_cast<std::ptrdiff_t>(box + 8), bytes.end(), kIspe.begin(),
                                  kIspe.end());
    box = next == bytes.end() ? 0 : static_cast<std::size_t>(next - bytes.begin()) - 4;
  }
}

const Spoilt kSpoilt[] = {
    {"heic_cut_in_half", "heif-enc -q 90 wide.png -o out.heic", "out.heic", CutInHalf, ErrorKind::Broken},
    {"heic_cut_in_meta", "heif-enc -q 90 wide.png -o out.heic", "out.heic", CutInMeta, ErrorKind::Broken},
    {"heic_nal_length_flipped", "heif-enc -q 90 wide.png -o out.heic", "out.heic", FlipNalLength, ErrorKind::Broken},
    {"heic_huge_ispe", "heif-enc -q 90 wide.png -o out.heic", "out.heic", HugeIspe, ErrorKind::TooLarge},
    {"heic_grid_huge_ispe", "heif-enc -q 90 rgb.png -o out.heic", "out.heic", HugeIspe, ErrorKind::TooLarge},
    {"avif_cut_in_half", "avifenc -s 10 wide.png out.avif", "out.avif", CutInHalf, ErrorKind::Broken},
    {"avif_mdat_flipped", "avifenc -s 10 wide.png out.avif", "out.avif", FlipMdat, ErrorKind::Broken},
    {"avif_huge_ispe", "avifenc -s 10 wide.png out.avif", "out.avif", HugeIspe, ErrorKind::TooLarge},
};

class HeifSpoilt : public HeifFiles, public ::testing::WithParamInterface<Spoilt> {};

TEST_P(HeifSpoilt, IsRefusedWithItsKind) {
  const Spoilt& c = GetParam();
  ASSERT_EQ(Run(std::string("rm -f out.* && ") + c.command), 0) << c.command;
  const std::filesystem::path file = folder_->path() / c.file;
  std::vector<std::uint8_t> bytes = test::ReadFile(file);
  c.spoil(bytes);
  WriteBytes(file, bytes);
  test::ReaderDataCase entry;
  entry.file = file;
  entry.failure = c.kind;
  EXPECT_TRUE(test::MeetsExpectation(entry, LoadPictureFile));
}

INSTANTIATE_TEST_SUITE_P(Made, HeifSpoilt, ::testing::ValuesIn(kSpoilt),
                         [](const auto& instance) { return std::string(instance.param.name); });


// The Exif item (behind its offset), the XMP item and the colr profile as
// the encoders stored them; libheif turns the picture itself.
TEST_F(HeifFiles, MetadataComesOutAsBlocks) {
  ASSERT_EQ(Run("rm -f out.* x.jpg && convert rgb.png x.jpg"
                " && exiftool -q -overwrite_original -Make=Lumivo -Model=Probe -DateTimeOriginal='2024:05:06 07:08:09'"
                " -Orientation#=6 x.jpg && exiftool -b -Exif x.jpg > exif.bin"
                " && printf '<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"/>' > meta.xmp"
                " && head -c 128 /dev/zero > fake.icc && printf acsp >> fake.icc && head -c 60 /dev/zero >> fake.icc"
                " && avifenc -s 10 --exif exif.bin --xmp meta.xmp --icc fake.icc rgb.png out.avif"
                " && heif-enc -q 50 x.jpg -o out.heic"),
            0);
  const auto blocksOf = [&](const char* name) {
    const std::vector<std::uint8_t> bytes = test::ReadFile(folder_->path() / name);
    return kHEIFGraphic.metadata(bytes);
  };
  const MetadataBlocks avif = blocksOf("out.avif");
  EXPECT_EQ(avif.exif, test::ReadFile(folder_->path() / "exif.bin"));
  EXPECT_EQ(avif.xmp, test::ReadFile(folder_->path() / "meta.xmp"));
  EXPECT_EQ(avif.icc, test::ReadFile(folder_->path() / "fake.icc"));
  EXPECT_TRUE(avif.turnedByDecoder);

  const MetadataBlocks heic = blocksOf("out.heic");
  EXPECT_EQ(heic.exif, test::ReadFile(folder_->path() / "exif.bin"));
  EXPECT_TRUE(heic.turnedByDecoder);

  // Broken or foreign bytes carry nothing, and say so without throwing.
  std::vector<std::uint8_t> cut = test::ReadFile(folder_->path() / "out.avif");
  cut.resize(40);
  EXPECT_TRUE(kHEIFGraphic.metadata(cut).empty());
  EXPECT_TRUE(kHEIFGraphic.metadata({}).empty());
}

}  // namespace
}  // namespace lumivo

namespace lumivo {
namespace {

// An auxiliary image that is a depth map, not alpha (avifenc's alpha item
// with its auxC type turned into depth): the primary image's colours come
// out, as heif-convert and avifdec show them, never darkened or laid over white.
TEST_F(HeifFiles, ADepthMapIsNoAlpha) {
  ASSERT_EQ(Run("rm -f out.* expected.ppm && avifenc -s 10 -l rgba.png out.avif"), 0);
  const std::filesystem::path file = folder_->path() / "out.avif";
  std::vector<std::uint8_t> bytes = test::ReadFile(file);
  constexpr std::string_view kAlpha = "urn:mpeg:mpegB:cicp:systems:auxiliary:alpha";
  const auto at = std::search(bytes.begin(), bytes.end(), kAlpha.begin(), kAlpha.end());
  ASSERT_NE(at, bytes.end());
  std::copy_n("depth", 5, at + static_cast<std::ptrdiff_t>(kAlpha.size() - 5));
  WriteBytes(file, bytes);
  ASSERT_EQ(Run("avifdec out.avif reference.png && convert reference.png -alpha off -depth 8 expected.ppm"), 0);
  test::ReaderDataCase entry;
  entry.file = file;
  entry.expected = folder_->path() / "expected.ppm";
  entry.tolerance = 2;
  EXPECT_TRUE(test::MeetsExpectation(entry, LoadPictureFile));
  Bitmap picture;
  ASSERT_TRUE(LoadPictureFile(file, picture).ok());
  EXPECT_FALSE(picture.transparent());
}

}  // namespace
}  // namespace lumivo
