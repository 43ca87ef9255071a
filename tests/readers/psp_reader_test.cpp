/*
 * Builds small PSP files in memory with PspFile and checks what the PSP reader makes of them. The
 * first layer's three channels are decoded from run-length or zlib-packed data into Bgr24. A
 * version-3 file is read with its palette as Indexed8, and canvas outside the one layer is filled
 * with 255. Layers reaching past the canvas, short or undecodable channel data, and a file without
 * any layer all throw Failure.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include "readers/reader_test_support.h"
#include "readers/registered_classes.h"
#include "support/picture_files.h"
#include "support/psp_builder.h"

namespace lumivo::test {
namespace {

// compress rewrites size with the packed length, so the resize drops the unused tail of the
// compressBound-sized buffer.
Bytes Deflated(const Bytes& data) {
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  Bytes packed(size);
  compress(packed.data(), &size, data.data(), static_cast<uLong>(data.size()));
  packed.resize(size);
  return packed;
}

TEST(PspReader, ReadsTheFirstLayerRunLengthOrDeflated) {
  // 2 x 1, red 10 20, green 30 40, blue 50 60.
  PspFile rle(5, 2, 1, 24, 1);
  // Channels 1, 2 and 3 in run-length packets: 0x02 precedes two literal bytes and 0x82 repeats 50
  // twice. The stored channels come out reversed as Bgr, so pixel 0 is blue 50, green 30, red 10.
  rle.AddLayer(0, 0, 2, 1, {{1, {0x02, 10, 20}, 2}, {2, {0x02, 30, 40}, 2}, {3, {0x82, 50}, 2}});
  Bitmap picture = LoadBytes(rle.bytes());
  ASSERT_EQ(picture.format(), PixelFormat::Bgr24);
  EXPECT_EQ(PixelAt(picture, 0, 0), (Bgr{50, 30, 10}));
  EXPECT_EQ(PixelAt(picture, 1, 0), (Bgr{50, 40, 20}));

  PspFile deflated(6, 2, 1, 24, 2);
  deflated.AddLayer(0, 0, 2, 1, {{1, Deflated({10, 20}), 2}, {2, Deflated({30, 40}), 2}, {3, Deflated({50, 60}), 2}});
  picture = LoadBytes(deflated.bytes());
  // Here the blue channel is 50 60, unlike the run-length file, so pixel 1 shows 60.
  EXPECT_EQ(PixelAt(picture, 1, 0), (Bgr{60, 40, 20}));
}

TEST(PspReader, VersionThreePaletteAndALayerOffTheCorner) {
  // 3 x 2 canvas, a 1 x 1 layer at (2, 1); plain rows padded to four bytes.
  PspFile file(3, 3, 2, 8, 0);
  file.AddPalette({0, 0, 0, 0, 1, 2, 3, 0});
  // The rectangle runs from (2, 1) to (3, 2), one pixel, and its single index 1 is padded to four
  // bytes.
  file.AddLayer(2, 1, 3, 2, {{0, {1, 0, 0, 0}, 4}});
  const Bitmap picture = LoadBytes(file.bytes());
  ASSERT_EQ(picture.format(), PixelFormat::Indexed8);
  // The palette's second entry, bytes 1 2 3 0, reads back with alpha 255 rather than its fourth
  // byte.
  EXPECT_EQ(picture.palette()[1], (PaletteEntry{1, 2, 3, 255}));
  EXPECT_EQ(picture.Row(1)[2], 1);
  EXPECT_EQ(picture.Row(0)[0], 255) << "the canvas outside the layer";
}

TEST(PspReader, BrokenFilesFail) {
  PspFile outside(5, 2, 1, 24, 1);
  // The right edge 3 lies past the canvas width of 2.
  outside.AddLayer(1, 0, 3, 1, {{1, {0x02, 1, 2}, 2}});
  PspFile shortData(5, 2, 1, 24, 1);
  // 0x81 is a run of one byte, but the channel needs two.
  shortData.AddLayer(0, 0, 2, 1, {{1, {0x81, 1}, 2}});
  PspFile badDeflate(5, 2, 1, 24, 2);
  // 1 2 3 is no zlib stream.
  badDeflate.AddLayer(0, 0, 2, 1, {{1, {1, 2, 3}, 2}});
  PspFile noLayer(5, 2, 1, 24, 1);
  for (const PspFile* file : {&outside, &shortData, &badDeflate, &noLayer}) {
    Bitmap picture;
    EXPECT_THROW(kPSPGraphic.load(file->bytes(), picture), Failure);
  }
}

}  // namespace
}  // namespace lumivo::test
