// HEIF, WebP and JPEG XL files made by their own tools, their metadata as
// the readers hand it over: an EXIF payload that is no TIFF structure is
// left out, and the turn a decoder applies of its own is named exactly, so
// that the EXIF thumbnail can follow it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "imaging/orientation.h"
#include "imaging/picture_loading.h"
#include "readers/registered_classes.h"
#include "support/picture_files.h"
#include "support/temp_dir.h"
#include "support/tool_folder.h"

namespace lumivo {
namespace {

using Bytes = std::vector<std::uint8_t>;

class ContainerFiles : public test::ToolFolder<ContainerFiles> {
 protected:
  // blocks.png: 3 x 2 blocks of 16 pixels in six colours; tagged.jpg the
  // same with EXIF (an orientation of 1) as exiftool writes it; junk.bin
  // eight bytes that are no TIFF header.
  static void SetUpTestSuite() {
    MakeFolder();
    ASSERT_EQ(Run("convert -size 16x16 xc:blue xc:lime xc:red +append top.png"
                  " && convert -size 16x16 xc:yellow xc:magenta xc:cyan +append bottom.png"
                  " && convert top.png bottom.png -append +repage -depth 8 PNG24:blocks.png"
                  " && convert blocks.png -quality 95 tagged.jpg"
                  " && exiftool -q -overwrite_original -Make=Lumivo -Orientation#=1 tagged.jpg"
                  " && printf 'JUNKJUNK' > junk.bin"),
              0);
  }
};

void Write(const std::filesystem::path& file, const Bytes& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::size_t Find(const Bytes& bytes, std::string_view text) {
  const auto found = std::search(bytes.begin(), bytes.end(), text.begin(), text.end());
  EXPECT_NE(found, bytes.end()) << text;
  return found == bytes.end() ? 0 : static_cast<std::size_t>(found - bytes.begin());
}

// The TIFF header of the file's EXIF payload turned into "XX".
void SpoilTiffHeader(Bytes& bytes) {
  auto at = bytes.end();
  for (const std::string_view header : {std::string_view("MM\0*", 4), std::string_view("II*\0", 4)})
    at = std::min(at, std::search(bytes.begin(), bytes.end(), header.begin(), header.end()));
  ASSERT_NE(at, bytes.end());
  at[0] = 'X', at[1] = 'X';
}

// The Exif box's offset to its TIFF header pointing past the box.
void SpoilExifOffset(Bytes& bytes) {
  const std::size_t box = Find(bytes, "Exif") + 4;
  bytes[box] = 0x7F;
}

struct ExifCase {
  const char* name;
  const char* command;  // writes out.* in the working folder
  const char* file;
  void (*spoil)(Bytes&) = nullptr;
  bool carried = false;
};

const ExifCase kExifCases[] = {
    {"webp_tiff", "cwebp -quiet -metadata exif tagged.jpg -o out.webp", "out.webp", nullptr, true},
    {"webp_junk", "cwebp -quiet blocks.png -o plain.webp && webpmux -set exif junk.bin plain.webp -o out.webp",
     "out.webp"},
    {"webp_spoilt_header", "cwebp -quiet -metadata exif tagged.jpg -o out.webp", "out.webp", SpoilTiffHeader},
    {"jxl_tiff", "cjxl --quiet tagged.jpg out.jxl", "out.jxl", nullptr, true},
    {"jxl_spoilt_header", "cjxl --quiet --lossless_jpeg=0 blocks.png out.jxl && exiftool -q -m -overwrite_original"
     " -Make=Lumivo out.jxl", "out.jxl", SpoilTiffHeader},
    {"jxl_offset_outside", "cjxl --quiet --lossless_jpeg=0 blocks.png out.jxl && exiftool -q -m -overwrite_original"
     " -Make=Lumivo out.jxl", "out.jxl", SpoilExifOffset},
    {"heic_tiff", "heif-enc -q 90 tagged.jpg -o out.heic", "out.heic", nullptr, true},
    {"heic_spoilt_header", "heif-enc -q 90 tagged.jpg -o out.heic", "out.heic", SpoilTiffHeader},
};

class ContainerExif : public ContainerFiles, public ::testing::WithParamInterface<ExifCase> {};

TEST_P(ContainerExif, OnlyATiffStructureIsTaken) {
  const ExifCase& c = GetParam();
  ASSERT_EQ(Run(std::string("rm -f out.* && ") + c.command), 0) << c.command;
  Bytes bytes = test::ReadFile(File(c.file));
  if (c.spoil) c.spoil(bytes);
  const ReaderClass& reader = std::string_view(c.file).ends_with("webp") ? kWebPGraphic
                              : std::string_view(c.file).ends_with("jxl") ? kJXLGraphic
                                                                          : kHEIFGraphic;
  const MetadataBlocks blocks = reader.metadata(bytes);
  if (!c.carried) {
    EXPECT_TRUE(blocks.exif.empty());
    return;
  }
  ASSERT_GE(blocks.exif.size(), 8u);
  const std::string start(blocks.exif.begin(), blocks.exif.begin() + 4);
  EXPECT_TRUE(start == std::string("MM\0*", 4) || start == std::string("II*\0", 4)) << start;
  EXPECT_NE(std::string(blocks.exif.begin(), blocks.exif.end()).find("Lumivo"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Made, ContainerExif, ::testing::ValuesIn(kExifCases),
                         [](const auto& instance) { return std::string(instance.param.name); });

struct TurnCase {
  const char* name;
  const char* command;  // writes out.* from blocks.png (stored as it is)
  const char* file;
  int orientation;      // the turn the decoder applies, as EXIF names it
  const char* patch = nullptr;  // heif-enc's pixi property becomes this one
  int patchValue = 0;
};

const TurnCase kTurnCases[] = {
    {"heic_plain", "heif-enc -q 90 blocks.png -o out.heic", "out.heic", 1},
    {"heic_irot_270", "heif-enc -q 90 blocks.png -o out.heic", "out.heic", 6, "irot", 3},
    {"heic_imir_left_right", "heif-enc -q 90 blocks.png -o out.heic", "out.heic", 2, "imir", 1},
    {"avif_irot_90", "avifenc -s 10 -l --irot 1 blocks.png out.avif", "out.avif", 8},
    {"avif_irot_180", "avifenc -s 10 -l --irot 2 blocks.png out.avif", "out.avif", 3},
    {"avif_imir_top_bottom", "avifenc -s 10 -l --imir 0 blocks.png out.avif", "out.avif", 4},
    // Turned first, then mirrored, as the properties are listed.
    {"avif_irot_90_imir_top_bottom", "avifenc -s 10 -l --irot 1 --imir 0 blocks.png out.avif", "out.avif", 5},
    {"avif_irot_90_imir_left_right", "avifenc -s 10 -l --irot 1 --imir 1 blocks.png out.avif", "out.avif", 7},
    // cjxl takes a JPEG's EXIF orientation into the codestream.
    {"jxl_plain", "cjxl --quiet -d 0 blocks.png out.jxl", "out.jxl", 1},
    {"jxl_from_orientation_6", "cp tagged.jpg t.jpg && exiftool -q -overwrite_original -Orientation#=6 t.jpg"
     " && cjxl --quiet t.jpg out.jxl", "out.jxl", 6},
    {"jxl_from_orientation_5", "cp tagged.jpg t.jpg && exiftool -q -overwrite_original -Orientation#=5 t.jpg"
     " && cjxl --quiet --lossless_jpeg=0 t.jpg out.jxl", "out.jxl", 5},
    // EXIF says 6, the codestream nothing: the decoder turns nothing.
    {"jxl_exif_orientation_only", "cjxl --quiet -d 0 blocks.png out.jxl && exiftool -q -m -overwrite_original"
     " -Orientation#=6 out.jxl", "out.jxl", 1},
};

class DecoderTurns : public ContainerFiles, public ::testing::WithParamInterface<TurnCase> {};

// The named turn applied to the stored picture gives the decoder's picture.
TEST_P(DecoderTurns, AreNamedAsTheDecoderAppliesThem) {
  const TurnCase& c = GetParam();
  ASSERT_EQ(Run(std::string("rm -f out.* && ") + c.command), 0) << c.command;
  Bytes bytes = test::ReadFile(File(c.file));
  if (c.patch) {
    const std::size_t box = Find(bytes, "pixi");
    std::copy_n(c.patch, 4, bytes.begin() + static_cast<std::ptrdiff_t>(box));
    bytes[box + 4] = static_cast<std::uint8_t>(c.patchValue);
    Write(File(c.file), bytes);
  }
  const ReaderClass& reader = std::string_view(c.file).ends_with("jxl") ? kJXLGraphic : kHEIFGraphic;
  const MetadataBlocks blocks = reader.metadata(bytes);
  EXPECT_TRUE(blocks.turnedByDecoder);
  EXPECT_EQ(blocks.decoderOrientation, c.orientation);

  Bitmap decoded, expected, scratch;
  ASSERT_TRUE(LoadPictureFile(File(c.file), decoded).ok());
  ASSERT_TRUE(LoadPictureFile(File("blocks.png"), expected).ok());
  ASSERT_TRUE(TurnUpright(expected, blocks.decoderOrientation, scratch).ok());
  ASSERT_EQ(decoded.width(), expected.width());
  ASSERT_EQ(decoded.height(), expected.height());
  for (int y = 8; y < expected.height(); y += 16)
    for (int x = 8; x < expected.width(); x += 16) {
      const test::Bgr want = test::PixelAt(expected, x, y), got = test::PixelAt(decoded, x, y);
      for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], 40) << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Made, DecoderTurns, ::testing::ValuesIn(kTurnCases),
                         [](const auto& instance) { return std::string(instance.param.name); });

}  // namespace
}  // namespace lumivo
