/*
 * Tests the PNG reader through kPNGGraphic.load and through the row unfilter on its own. Files
 * built with the test helpers are compared, laid over white, against a reference decode for every
 * colour type, depth and interlace. Further tests cover the bitmap format each depth gets, IDAT
 * split over many chunks, CRC checks, the message and kind of each refusal, which colour chunks
 * count, and the size limit. LoadPng, ErrorOf and KindOf turn one load into a picture, a message
 * or a failure kind; OverWhite flattens a picture to BGR bytes for comparison.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "readers/png_files.h"
#include "readers/png_filters.h"
#include "readers/registered_classes.h"
#include "support/picture_files.h"

namespace lumivo {
namespace {

using test::Bytes;
using test::Chunk;

Bitmap LoadPng(const Bytes& file) {
  Bitmap picture;
  kPNGGraphic.load(file, picture);
  return picture;
}

// Gives the message of any Failure, or "loaded" when nothing is thrown; other exceptions pass
// through to the test.
std::string ErrorOf(const Bytes& file) {
  try {
    LoadPng(file);
  } catch (const Failure& failure) {
    return failure.what();
  }
  return "loaded";
}

// The kind the loading boundary gives the failure; nothing when it loads.
std::optional<ErrorKind> KindOf(const Bytes& file) {
  // The first matching catch clause wins, so TooLarge and Unsupported are caught before the
  // broader Failure.
  try {
    LoadPng(file);
  } catch (const TooLarge&) {
    return ErrorKind::TooLarge;
  } catch (const Unsupported&) {
    return ErrorKind::Unsupported;
  } catch (const Failure&) {
    return ErrorKind::Broken;
  }
  return std::nullopt;
}

Bytes OverWhite(Bitmap picture) {
  // The conversion lays transparent pixels over white, which is what the reference decode produces
  // too.
  EXPECT_TRUE(picture.ConvertToBgr24());
  Bytes bgr;
  for (int y = 0; y < picture.height(); ++y)
    bgr.insert(bgr.end(), picture.Row(y), picture.Row(y) + picture.rowBytes());
  return bgr;
}

void ExpectSameAsReference(const Bytes& file, const std::string& what) {
  int width = 0, height = 0;
  // The reference decode reports the size through width and height. The sizes are asserted first
  // so that the byte comparison lines up.
  const Bytes expected = test::ReferenceOverWhite(file, width, height);
  const Bitmap picture = LoadPng(file);
  ASSERT_EQ(picture.width(), width) << what;
  ASSERT_EQ(picture.height(), height) << what;
  EXPECT_EQ(OverWhite(picture), expected) << what;
}

// A tRNS chunk for a pattern picture: for grey and RGB the colour of its
// pixel (1, 0), which recurs every five columns; for indexed ones alphas.
Bytes TransparencyFor(const test::PngPicture& p) {
  // Indexed pictures get one alpha per palette entry, at most five: depth 1 has two entries and
  // takes {0, 128}.
  if (p.colourType == 3) {
    const Bytes alphas = {0, 128, 255, 64, 200};
    return Bytes(alphas.begin(), alphas.begin() + std::min(5, 1 << p.depth));
  }
  const int channels = p.colourType == 2 ? 3 : 1;
  Bytes key;
  for (int c = 0; c < channels; ++c) {
    // Pixel (1, 0) starts right after the first pixel's samples, so sample c of that pixel has
    // index channels + c.
    const std::size_t index = static_cast<std::size_t>(channels + c);
    unsigned v;
    if (p.depth == 16) {
      // 16-bit samples are stored big-endian, two bytes each.
      v = p.samples[2 * index] << 8 | p.samples[2 * index + 1];
    } else {
      const std::size_t bit = index * static_cast<std::size_t>(p.depth);
      // Bit offset into the packed row, with the leftmost sample in the highest bits. At depth 2,
      // grey index 1 is at bit 2, shifted right by 8 - 2 - 2 = 4 and masked with 3.
      v = (p.samples[bit / 8] >> (8 - p.depth - bit % 8)) & ((1u << p.depth) - 1);
    }
    // tRNS holds each key as two big-endian bytes whatever the depth.
    key.push_back(static_cast<std::uint8_t>(v >> 8));
    key.push_back(static_cast<std::uint8_t>(v));
  }
  return key;
}

TEST(PngReader, DecodesEveryColourTypeDepthAndInterlaceLikeLibpng) {
  const std::pair<int, std::vector<int>> formats[] = {
      {0, {1, 2, 4, 8, 16}}, {2, {8, 16}}, {3, {1, 2, 4, 8}}, {4, {8, 16}}, {6, {8, 16}}};
  const std::pair<int, int> sizes[] = {{13, 11}, {1, 9}, {9, 1}};
  int files = 0;
  for (const auto& [colourType, depths] : formats)
    for (int depth : depths)
      for (bool interlaced : {false, true})
        for (auto [width, height] : sizes)
          for (bool withTrns : {false, true}) {
            // Grey with alpha and RGBA take no tRNS, so only one variant of those is made.
            if (withTrns && (colourType == 4 || colourType == 6)) continue;
            test::PngPicture picture = test::PatternPicture(width, height, colourType, depth, interlaced);
            if (withTrns) picture.transparency = TransparencyFor(picture);
            const std::string what = "type " + std::to_string(colourType) + " depth " + std::to_string(depth) +
                                     (interlaced ? " interlaced " : " ") + std::to_string(width) + "x" +
                                     std::to_string(height) + (withTrns ? " tRNS" : "");
            ExpectSameAsReference(test::WritePng(picture), what);
            ++files;
          }
  // There are 15 depths in all, and 11 of them without alpha also get a tRNS variant. Two
  // interlace settings and three sizes give 2 × 3 × (15 + 11) = 156 files.
  EXPECT_EQ(files, 2 * 3 * (15 + 11));
}

TEST(PngReader, KeepsDepthsAsTheirBitmapFormats) {
  struct Case {
    int colourType, depth;
    PixelFormat format;
    bool transparent;
  };
  const Case cases[] = {
      {0, 1, PixelFormat::Indexed1, false}, {0, 2, PixelFormat::Indexed4, false},
      {0, 16, PixelFormat::Indexed8, false}, {3, 2, PixelFormat::Indexed4, false},
      {2, 16, PixelFormat::Bgr24, false},    {6, 16, PixelFormat::Bgra32, true},
      {4, 8, PixelFormat::Bgra32, true},
  };
  for (const Case& c : cases) {
    const Bitmap picture = LoadPng(test::WritePng(test::PatternPicture(6, 2, c.colourType, c.depth, false)));
    EXPECT_EQ(picture.format(), c.format) << c.colourType << "/" << c.depth;
    EXPECT_EQ(picture.transparent(), c.transparent) << c.colourType << "/" << c.depth;
  }
  // A 2-bit grey picture goes onto a 16-entry grey ramp; entry 5 is 5 × 255 / 15 = 85.
  const Bitmap grey2 = LoadPng(test::WritePng(test::PatternPicture(6, 2, 0, 2, false)));
  ASSERT_EQ(grey2.palette().size(), 16u);
  EXPECT_EQ(grey2.palette()[5], (PaletteEntry{85, 85, 85, 255})) << "level 1 of 3 on the 4-bit grey palette";
}

TEST(PngReader, LaysTransparentPixelsOverWhite) {
  // RGBA: opaque blue, fully transparent red, half-transparent black.
  const Bytes rows = {0, 0, 0, 255, 255, 255, 0, 0, 0, 0, 0, 0, 128};
  Bitmap picture = LoadPng(test::MakePng(3, 1, 8, 6, rows));
  ASSERT_TRUE(picture.transparent());
  const Bytes bgr = OverWhite(picture);
  EXPECT_EQ(bgr, (Bytes{255, 0, 0, 255, 255, 255, 127, 127, 127}));

  // Grey with alpha keeps its alpha for the same purpose.
  EXPECT_EQ(OverWhite(LoadPng(test::MakePng(2, 1, 8, 4, {0, 0, 0, 0, 255}))), (Bytes{255, 255, 255, 0, 0, 0}));
}

TEST(PngReader, UndoesTheRowFilters) {
  struct Case {
    const char* what;
    std::uint8_t filter;
    Bytes row, prior;
    std::size_t bpp;
    Bytes expected;
  };
  // Sums wrap at 256: 250 + 10 gives 4. For Paeth's left case, the first byte takes above, 231 +
  // 30 = 5. The second byte has left 5, above 20 and upper-left 30; the estimate is 5 + 20 - 30 =
  // -5, and left is nearest at distance 10, so it takes 5.
  const Case cases[] = {
      {"sub on 8-bit RGB", 1, {10, 20, 30, 1, 2, 3}, {}, 3, {10, 20, 30, 11, 22, 33}},
      {"up", 2, {1, 2, 250}, {10, 20, 10}, 1, {11, 22, 4}},
      {"up on a first row", 2, {1, 2}, {}, 1, {1, 2}},
      {"average", 3, {4, 4}, {10, 20}, 1, {9, 4 + (9 + 20) / 2}},
      {"average on a first row", 3, {8, 4}, {}, 1, {8, 8}},
      {"paeth takes above for left 10, above 20, upper-left 10", 4, {0, 0}, {10, 20}, 1, {10, 20}},
      {"paeth takes left", 4, {231, 0}, {30, 20}, 1, {5, 5}},
      {"paeth on a first row is sub", 4, {5, 1}, {}, 1, {5, 6}},
      {"none", 0, {7, 8}, {1, 1}, 1, {7, 8}},
      {"filter 5 is refused and leaves the row", 5, {7, 8}, {1, 1}, 1, {7, 8}},
      {"sub on 16-bit grey with alpha", 1, {1, 2, 3, 4, 5, 6, 7, 8}, {}, 4, {1, 2, 3, 4, 6, 8, 10, 12}},
  };
  for (const Case& c : cases) {
    Bytes row = c.row;
    // The call must return true exactly for filters 0 to 4. For a refused filter the row stays as
    // it was. bpp is the distance back to the matching byte of the left pixel.
    EXPECT_EQ(UnfilterPngRow(c.filter, row, c.prior, c.bpp), c.filter <= 4) << c.what;
    EXPECT_EQ(row, c.expected) << c.what;
  }
}

TEST(PngReader, ReadsImageDataSplitOverChunksAndSkipsAncillaryOnes) {
  const Bytes whole = test::WritePng(test::PatternPicture(13, 11, 2, 8, true));
  std::vector<Chunk> chunks = test::SplitChunks(whole);
  std::vector<Chunk> split;
  for (const Chunk& chunk : chunks) {
    if (chunk.type != "IDAT") {
      if (chunk.type == "IEND") split.push_back({"tEXt", {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 'x'}});
      split.push_back(chunk);
      continue;
    }
    // Empty IDAT chunks come before the data and after every third 7-byte piece (at 0, 21, 42
    // ...). The reader must skip them and join the pieces into one stream.
    split.push_back({"IDAT", {}});
    for (std::size_t at = 0; at < chunk.data.size(); at += 7) {
      const std::size_t end = std::min(at + 7, chunk.data.size());
      split.push_back({"IDAT", Bytes(chunk.data.begin() + at, chunk.data.begin() + end)});
      if (at % 21 == 0) split.push_back({"IDAT", {}});
    }
  }
  const Bytes file = test::JoinChunks(split);
  EXPECT_EQ(OverWhite(LoadPng(file)), OverWhite(LoadPng(whole)));

  std::vector<Chunk> critical = split;
  // An uppercase first letter marks a chunk as critical in PNG, so an unknown one before IEND must
  // stop the load.
  critical.insert(critical.end() - 1, Chunk{"QUIX", {1, 2, 3}});
  EXPECT_EQ(ErrorOf(test::JoinChunks(critical)), "Cannot load PNG image. Unexpected but critical chunk detected.");
}

TEST(PngReader, ChecksTheCrcOfEveryChunkItReads) {
  const Bytes file = test::MakePng(2, 2, 2, 3, {0, 0x1B, 0, 0xE4}, {{"PLTE", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
                                                                     {"tEXt", {'a', 0, 'b'}},
                                                                     {"bKGD", {1}}});
  ASSERT_EQ(ErrorOf(file), "loaded");
  const std::vector<Chunk> chunks = test::SplitChunks(file);
  // Chunks start after the 8-byte signature.
  std::size_t at = 8;
  const std::string crc = "Cannot load image. CRC error found in PNG file.";
  for (const Chunk& chunk : chunks) {
    if (!chunk.data.empty()) {
      Bytes broken = file;
      // at + 8 skips the chunk's length and type fields.
      broken[at + 8] ^= 0x10;  // the chunk's first data byte
      // A bad CRC must be refused in every chunk that has data, except tEXt, whose damage is let
      // through.
      EXPECT_EQ(ErrorOf(broken) == crc, chunk.type != "tEXt") << chunk.type;
    }
    // 12 bytes of length, type and CRC surround each chunk's data.
    at += 12 + chunk.data.size();
  }
}

TEST(PngReader, RefusesBrokenFilesWithTheirMessage) {
  const Bytes rows = {0, 1, 2, 3};  // 1 x 1 RGB
  const Bytes good = test::MakePng(1, 1, 8, 2, rows);
  ASSERT_EQ(ErrorOf(good), "loaded");
  auto with = [&](const std::function<void(std::vector<Chunk>&)>& change) {
    std::vector<Chunk> chunks = test::SplitChunks(good);
    change(chunks);
    return test::JoinChunks(chunks);
  };
  // In the good file chunk 0 is IHDR and chunk 1 the only IDAT.
  auto idat = [](std::vector<Chunk>& c) -> Bytes& { return c[1].data; };
  const std::string invalid = "Cannot load image. Invalid or unexpected PNG image format.";
  struct Case {
    const char* what;
    Bytes file;
    std::string message;
  };
  Bytes badSignature = good;
  badSignature[1] = 'p';
  // Five bytes for a picture that needs four: a filter byte and one RGB pixel.
  Bytes longer = test::Zlib({0, 1, 2, 3, 4});
  Bytes trailing = test::Zlib(rows);
  trailing.push_back(0);
  Bytes corrupt = test::Zlib(rows);
  corrupt[2] ^= 0xFF;
  // IHDR data holds width at bytes 0 to 3, then depth at 8, colour type at 9, compression at 10
  // and interlace at 12. A 33-byte file is just the signature and IHDR. A stream longer than the
  // picture, bytes after it, and a file cut after IDAT still load.
  const Case cases[] = {
      {"bad signature", badSignature, invalid},
      {"no IHDR first", with([](auto& c) { std::swap(c[0], c[1]); }), invalid},
      {"width 0", with([](auto& c) { c[0].data[3] = 0; }), invalid},
      {"unknown interlace method", with([](auto& c) { c[0].data[12] = 2; }), invalid},
      {"compression 1", with([](auto& c) { c[0].data[10] = 1; }),
       "Cannot load image. The compression scheme is not supported for PNG files."},
      {"RGB of 4 bits", with([](auto& c) { c[0].data[8] = 4; }), "Invalid color format in PNG file."},
      {"colour type 5", with([](auto& c) { c[0].data[9] = 5; }), "Invalid color format in PNG file."},
      {"palette of 4 bytes", with([](auto& c) { c.insert(c.begin() + 1, Chunk{"PLTE", {1, 2, 3, 4}}); }),
       "Cannot load image. Palette in PNG file is invalid."},
      {"indexed without palette", with([](auto& c) { c[0].data[9] = 3; }),
       "Cannot load image. Palette in PNG file is invalid."},
      {"row filter 5", test::MakePng(1, 1, 8, 2, {5, 1, 2, 3}), "Die Bilddaten der PNG-Datei sind beschädigt."},
      {"row filter 255 in an interlaced pass", test::MakePng(1, 1, 8, 2, {255, 1, 2, 3}, {}, 1),
       "Die Bilddaten der PNG-Datei sind beschädigt."},
      {"corrupt deflate data", with([&](auto& c) { idat(c) = corrupt; }),
       "Cannot load image. Compression error found in PNG file."},
      {"stream ends early", with([&](auto& c) { idat(c) = test::Zlib({0, 1, 2}); }),
       "Cannot load image. Extra compressed data found in PNG file."},
      {"data cut in the stream", with([&](auto& c) { idat(c).resize(idat(c).size() - 6); }),
       "Die Bilddaten der PNG-Datei enden vor dem Ende des Bildes."},
      {"no image data", with([](auto& c) { c.erase(c.begin() + 1); }), invalid},
      {"file ends before the image data", Bytes(good.begin(), good.begin() + 33),
       "Die Bilddaten sind beschädigt: unerwartetes Dateiende"},
      {"longer stream than the picture", with([&](auto& c) { idat(c) = longer; }), "loaded"},
      {"bytes after the stream", with([&](auto& c) { idat(c) = trailing; }), "loaded"},
      {"file cut after the image data", Bytes(good.begin(), good.end() - 6), "loaded"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ErrorOf(c.file), c.message) << c.what;
    // Each refused file, whatever its message, must surface as the Broken kind.
    if (c.message != "loaded") {
      EXPECT_EQ(KindOf(c.file), ErrorKind::Broken) << c.what;
    }
  }
}

// The colour chunks count as the PNG rules and libpng have them: iCCP and
// sRGB overrule gAMA, a gAMA of 0 and a tRNS of the wrong length count for
// nothing. Orange, which a gAMA of 1.0 would turn yellowish, stays orange.
TEST(PngReader, TakesColourChunksOnlyWhereTheyHold) {
  const Bytes orangeAndGrey = {0, 255, 128, 0, 64, 64, 64};  // 2 x 1 RGB
  const Bytes asStored = {0, 128, 255, 64, 64, 64};           // BGR
  const Chunk gamma1{"gAMA", {0, 1, 0x86, 0xA0}};             // 100000
  Bytes profile(128, 0);
  profile[2] = 0x80;  // its header's size: 128
  Bytes iccp = {'x', 0, 0};
  const Bytes packedProfile = test::Zlib(profile);
  iccp.insert(iccp.end(), packedProfile.begin(), packedProfile.end());
  const Chunk twoColours{"PLTE", {255, 128, 0, 0, 0, 255}};
  const Bytes indices = {0, 0x40};  // 2 x 1 of 1 bit: entries 0 and 1
  const auto rgb = [&](const std::vector<Chunk>& chunks) { return test::MakePng(2, 1, 8, 2, orangeAndGrey, chunks); };
  struct Case {
    const char* what;
    Bytes file;
    Bytes bgr;
    bool likeLibpng;  // libpng's reference decode leaves gamma alone
  };
  // likeLibpng is false only where gAMA alone applies, since the reference decode ignores gamma. A
  // tRNS longer than PLTE leaves both pixels opaque. Two entries with alpha 0 turn both pixels
  // white. A grey tRNS of two keys is dropped.
  const Case cases[] = {
      {"gAMA 1.0 alone lightens", rgb({gamma1}), {0, 186, 255, 136, 136, 136}, false},
      {"iCCP overrules gAMA", rgb({{"iCCP", iccp}, gamma1}), asStored, true},
      {"sRGB overrules an earlier gAMA", rgb({gamma1, {"sRGB", {0}}}), asStored, true},
      {"gAMA 0 counts for nothing", rgb({{"gAMA", {0, 0, 0, 0}}}), asStored, true},
      {"tRNS with more alphas than PLTE has entries is ignored",
       test::MakePng(2, 1, 1, 3, indices, {twoColours, {"tRNS", {0, 0, 0}}}), {0, 128, 255, 255, 0, 0}, true},
      {"tRNS as long as PLTE holds", test::MakePng(2, 1, 1, 3, indices, {twoColours, {"tRNS", {0, 0}}}),
       {255, 255, 255, 255, 255, 255}, true},
      {"grey tRNS of two keys is ignored", test::MakePng(2, 1, 8, 0, {0, 10, 20}, {{"tRNS", {0, 10, 0, 20}}}),
       {10, 10, 10, 20, 20, 20}, true},
  };
  for (const Case& c : cases) {
    const Bitmap picture = LoadPng(c.file);
    EXPECT_EQ(OverWhite(picture), c.bgr) << c.what;
    // The reference comparison is made only where gamma does not apply.
    if (c.likeLibpng) ExpectSameAsReference(c.file, c.what);
  }
}

TEST(PngReader, RefusesPicturesBeyondTheLimitAsTooLarge) {
  // 100000 × 100000 is 10^10 pixels, refused before any of the one-row data is needed.
  const Bytes huge = test::MakePng(100000, 100000, 8, 2, {0, 1, 2, 3});
  EXPECT_THROW(LoadPng(huge), TooLarge);
  // Within the pixel limit, but taller than any JPEG: refused from the
  // header, not decoded (nor called cut short).
  const Bytes tall = test::MakePng(16, 1 << 24, 8, 0, {0, 0});
  EXPECT_THROW(LoadPng(tall), TooLarge);
}

}  // namespace
}  // namespace lumivo
