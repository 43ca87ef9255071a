// TIFF files as libtiff's own tools write them, each compared with
// libtiff's own decode (tiff2rgba); floating-point samples and CMYK with
// alpha, which tiff2rgba does not read, with ImageMagick's (in RGB, laid
// over white: its CMYK over white loses the black ink).
// The files are made afresh at test time from small pictures, so every
// variant the tools offer stays covered.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "imaging/picture_loading.h"
#include "support/reader_data.h"
#include "support/temp_dir.h"
#include "support/tool_folder.h"

namespace lumivo {
namespace {

struct ToolCase {
  const char* name;
  const char* command;  // writes out.tif in the working folder
  int tolerance = 0;
  bool refused = false;  // a compression we recognise and do not read
  bool byImageMagick = false;  // the reference decode is ImageMagick's
};

// rgb.ppm is a 37 x 23 colour picture, grey.pgm its grey levels, alpha.pgm
// a gradient, bilevel.tif a black and white version, page.g3 that as raw fax
// data.
const ToolCase kCases[] = {
    {"none_little_endian", "tiffcp -L -c none rgb.tif out.tif"},
    {"none_big_endian", "tiffcp -B -c none rgb.tif out.tif"},
    {"lzw", "tiffcp -c lzw rgb.tif out.tif"},
    {"lzw_predictor", "tiffcp -c lzw:2 -r 7 rgb.tif out.tif"},
    {"zip", "tiffcp -c zip rgb.tif out.tif"},
    {"zip_predictor_big_endian", "tiffcp -B -c zip:2 rgb.tif out.tif"},
    {"packbits_row_strips", "tiffcp -c packbits -r 1 rgb.tif out.tif"},
    {"jpeg_ycbcr", "tiffcp -c jpeg:90 -r 16 rgb.tif out.tif", 2},
    {"jpeg_rgb", "tiffcp -c jpeg:r:90 rgb.tif out.tif", 2},
    {"planar_none", "tiffcp -p separate -c none rgb.tif out.tif"},
    {"planar_lzw", "tiffcp -p separate -c lzw -r 5 rgb.tif out.tif"},
    {"tiles_lzw_predictor", "tiffcp -t -w 16 -l 16 -c lzw:2 rgb.tif out.tif"},
    {"tiles_planar_zip", "tiffcp -t -w 16 -l 16 -p separate -c zip rgb.tif out.tif"},
    {"tiles_jpeg", "tiffcp -t -w 16 -l 16 -c jpeg:90 rgb.tif out.tif", 2},
    {"rgb16_lzw_predictor", "convert rgb.ppm -depth 16 rgb16.tif && tiffcp -c lzw:2 rgb16.tif out.tif", 1},
    {"grey_lzw_predictor", "tiffcp -c lzw:2 grey.tif out.tif"},
    // libtiff takes the high byte of 16-bit colour map entries, we round.
    {"palette_packbits", "convert rgb.ppm -colors 30 -type Palette palette.tif && tiffcp -c packbits palette.tif out.tif",
     1},
    {"bilevel_g3", "tiffcp -c g3 bilevel.tif out.tif"},
    {"bilevel_g3_2d_fill", "tiffcp -c g3:2d:fill bilevel.tif out.tif"},
    {"bilevel_g4", "tiffcp -c g4 bilevel.tif out.tif"},
    {"bilevel_g4_strips", "tiffcp -c g4 -r 5 bilevel.tif out.tif"},
    {"bilevel_g4_tiles", "tiffcp -c g4 -t -w 16 -l 16 bilevel.tif out.tif"},
    {"fax2tiff_g4", "fax2tiff -X 37 -4 -o out.tif page.g3"},
    {"fax2tiff_g3_2d_lsb", "fax2tiff -X 37 -6 -r 4 -o out.tif page.g3"},
    {"fax2tiff_mh_msb", "fax2tiff -X 37 -5 -1 -M -o out.tif page.g3"},
    {"ppm2tiff_lzw", "ppm2tiff -c lzw -r 3 rgb.ppm out.tif"},
    {"ppm2tiff_grey_zip", "ppm2tiff -c zip grey.pgm out.tif"},
    // raw2tiff writes lowest bit first (FillOrder 2), LZW codes and all.
    {"raw2tiff_rgb_lzw", "tail -c 2553 rgb.ppm > rgb.raw && raw2tiff -w 37 -l 23 -b 3 -p rgb -c lzw rgb.raw out.tif"},
    {"raw2tiff_rgb_none", "tail -c 2553 rgb.ppm > rgb.raw && raw2tiff -w 37 -l 23 -b 3 -p rgb rgb.raw out.tif"},
    {"tiffcrop_rotated", "tiffcrop -R 90 rgb.tif out.tif"},
    {"tiffcrop_region", "tiffcrop -U px -X 20 -Y 10 rgb.tif out.tif"},
    {"tiff2bw", "tiff2bw -c lzw rgb.tif out.tif"},
    {"float32_lzw_predictor3", "convert rgb.ppm -define quantum:format=floating-point -depth 32 -compress lzw out.tif",
     1, false, true},
    {"float16_zip_predictor3", "convert rgb.ppm -define quantum:format=floating-point -depth 16 -compress zip out.tif",
     1, false, true},
    {"float64_zip_predictor3", "convert rgb.ppm -define quantum:format=floating-point -depth 64 -compress zip out.tif",
     1, false, true},
    {"float32_lzw_predictor2", "convert rgb.ppm -define quantum:format=floating-point -depth 32 -compress zip f.tif"
     " && tiffcp -c lzw:2 f.tif out.tif", 1, false, true},
    {"float32_none_big_endian", "convert rgb.ppm -define quantum:format=floating-point -depth 32 -compress zip f.tif"
     " && tiffcp -B -c none f.tif out.tif", 1, false, true},
    {"float32_grey", "convert grey.pgm -define quantum:format=floating-point -depth 32 -compress zip out.tif",
     1, false, true},
    {"float32_rgba", "convert rgb.ppm alpha.pgm -alpha off -compose CopyOpacity -composite"
     " -define quantum:format=floating-point -depth 32 -compress lzw out.tif", 1, false, true},
    {"cmyk_alpha8_lzw", "convert rgb.ppm alpha.pgm -alpha off -compose CopyOpacity -composite -colorspace cmyk"
     " -compress lzw out.tif", 1, false, true},
    // 16-bit inks are taken at their high byte, ImageMagick mixes them whole.
    {"cmyk_alpha16_zip", "convert rgb.ppm alpha.pgm -alpha off -compose CopyOpacity -composite -colorspace cmyk"
     " -depth 16 -compress zip out.tif", 2, false, true},
    {"cmyk_alpha8_planar", "convert rgb.ppm alpha.pgm -alpha off -compose CopyOpacity -composite -colorspace cmyk"
     " f.tif && tiffcp -p separate f.tif out.tif", 1, false, true},
    {"webp_refused", "tiffcp -c webp rgb.tif out.tif", 0, true},
    {"zstd_refused", "tiffcp -c zstd rgb.tif out.tif", 0, true},
};

class TiffTools : public test::ToolFolder<TiffTools, ::testing::TestWithParam<ToolCase>> {
 protected:
  static void SetUpTestSuite() {
    MakeFolder();
    Run("convert -seed 7 -size 37x23 plasma:fractal -depth 8 rgb.ppm && convert rgb.ppm -colorspace gray grey.pgm"
        " && ppm2tiff rgb.ppm rgb.tif"
        " && ppm2tiff grey.pgm grey.tif"
        " && convert -size 37x23 gradient:white-black -rotate 90 -resize '37x23!' alpha.pgm"
        " && convert grey.pgm -threshold 50% -type bilevel -depth 1 -compress none bilevel.tif"
        " && convert bilevel.tif g3:page.g3");
  }
};

TEST_P(TiffTools, ConvertsLikeTiff2rgba) {
  const ToolCase& c = GetParam();
  ASSERT_EQ(Run(std::string("rm -f out.tif out.expected.ppm && ") + c.command), 0) << c.command;
  test::ReaderDataCase entry;
  entry.file = folder_->path() / "out.tif";
  if (c.refused) {
    entry.failure = ErrorKind::Unsupported;
  } else {
    // The reference decode as a portable pixmap for the comparison.
    ASSERT_EQ(Run(c.byImageMagick
                      ? "convert out.tif -colorspace sRGB -background white -alpha remove -alpha off -depth 8 out.expected.ppm"
                      : "tiff2rgba -n -c none out.tif reference.tif && tifftopnm reference.tif > out.expected.ppm"),
              0);
    entry.expected = folder_->path() / "out.expected.ppm";
    entry.tolerance = c.tolerance;
  }
  EXPECT_TRUE(test::MeetsExpectation(entry, LoadPictureFile)) << c.command;
}

INSTANTIATE_TEST_SUITE_P(Made, TiffTools, ::testing::ValuesIn(kCases),
                         [](const auto& instance) { return std::string(instance.param.name); });

}  // namespace
}  // namespace lumivo
