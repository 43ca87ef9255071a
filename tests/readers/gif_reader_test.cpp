/*
 * Tests the GIF reader and its LZW decoder. Whole files are compared pixel by pixel with Qt's
 * decoder after both become 24-bit BGR. Edited copies of fixtures cover interlacing, the first
 * frame, transparency, rewritten block layouts, truncation and errors. DescriptorAt walks the
 * blocks to the first image descriptor so edits can address its fields. PackCodes builds LZW
 * streams code by code for the decoder tests.
 */
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <functional>
#include <set>
#include <vector>

#include "readers/gif_lzw_decoder.h"
#include "readers/registered_classes.h"
#include "support/picture_files.h"
#include "support/reader_data.h"
#include "support/temp_dir.h"

namespace lumivo {
namespace {

using Bytes = std::vector<std::uint8_t>;
using test::Bgr;
using test::PixelAt;

const std::filesystem::path kData = std::filesystem::path(LUMIVO_TEST_DATA) / "gif";

Bytes Fixture(const char* name) { return test::ReadFile(kData / name); }

Bitmap LoadGif(const Bytes& bytes) {
  Bitmap picture;
  kGIFGraphic.load(bytes, picture);
  return picture;
}

Bitmap AsBgr(Bitmap picture) {
  EXPECT_TRUE(picture.ConvertToBgr24());
  return picture;
}

// Qt's GIF decoder as the reference, transparent parts over white.
Bitmap ReferenceDecode(const Bytes& bytes) {
  QImage image;
  EXPECT_TRUE(image.loadFromData(bytes.data(), static_cast<int>(bytes.size()), "GIF"));
  image = image.convertToFormat(QImage::Format_ARGB32);
  return test::MakeBitmap(image.width(), image.height(), [&](int x, int y) {
    const QRgb c = image.pixel(x, y);
    const int a = qAlpha(c);
    // Composites over white with rounding: alpha 0 gives (0 + 65025 + 127) / 255 = 255, and alpha
    // 255 gives back v exactly.
    auto over = [a](int v) { return (v * a + 255 * (255 - a) + 127) / 255; };
    return Bgr{over(qBlue(c)), over(qGreen(c)), over(qRed(c))};
  });
}

void ExpectSamePixels(const Bitmap& actual, const Bitmap& expected, const std::string& what) {
  ASSERT_EQ(actual.width(), expected.width()) << what;
  ASSERT_EQ(actual.height(), expected.height()) << what;
  for (int y = 0; y < expected.height(); ++y)
    for (int x = 0; x < expected.width(); ++x)
      ASSERT_EQ(PixelAt(actual, x, y), PixelAt(expected, x, y)) << what << " at " << x << "," << y;
}

// Where the first image descriptor starts (its separator byte).
std::size_t DescriptorAt(const Bytes& gif) {
  // 13 is the 6-byte signature plus the 7-byte logical screen descriptor. Bit 0x80 of its packed
  // byte at 10 flags a global colour table of 2^(n+1) entries, where n is the low three bits; n =
  // 7 skips 3 * 256 = 768 bytes.
  std::size_t at = 13;
  if (gif[10] & 0x80) at += 3 * (std::size_t{2} << (gif[10] & 7));
  // Each extension (0x21) is skipped past its label, then across sub-blocks of a size byte plus
  // data, up to the zero terminator; gif.at throws if the file ends first.
  while (gif.at(at) == 0x21) {
    at += 2;
    while (gif.at(at)) at += gif[at] + 1;
    ++at;
  }
  EXPECT_EQ(gif.at(at), 0x2C);
  return at;
}

TEST(GifReader, DecodesFilesFromImageMagickLikeQt) {
  // Noise fills the LZW table and clears it; the others cover 1-bit, 4-bit,
  // interlaced, animated, commented and transparent files.
  // Files the folder names as failures are the golden test's.
  std::set<std::filesystem::path> refused;
  for (const test::ReaderDataCase& c : test::ReaderDataCases("gif"))
    if (c.failure) refused.insert(c.file.filename());
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kData)) {
    if (entry.path().extension() != ".gif" || refused.contains(entry.path().filename())) continue;
    const Bytes bytes = test::ReadFile(entry.path());
    const Bitmap picture = LoadGif(bytes);
    EXPECT_EQ(picture.format(), PixelFormat::Indexed8);
    ExpectSamePixels(AsBgr(picture), ReferenceDecode(bytes), entry.path().filename().string());
    ++files;
  }
  EXPECT_GE(files, 7);
}

TEST(GifReader, PlacesInterlacedRowsInPassOrder) {
  // Height 5: the file's rows belong to rows 0, 4, 2, 1, 3.
  const Bytes bytes = Fixture("interlaced-rows.gif");
  // Byte 9 of the image descriptor is its packed field, where 0x40 marks interlacing.
  ASSERT_TRUE(bytes[DescriptorAt(bytes) + 9] & 0x40) << "the fixture must be interlaced";
  const Bitmap picture = AsBgr(LoadGif(bytes));
  const Bgr rows[] = {{0, 0, 255}, {0, 255, 0}, {255, 0, 0}, {0, 255, 255}, {255, 255, 0}};
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(PixelAt(picture, x, y), rows[y]) << x << "," << y;
}

TEST(GifReader, LoadsTheFirstFrameAndShowsTransparentIndexWhite) {
  const Bitmap animated = AsBgr(LoadGif(Fixture("animated.gif")));
  EXPECT_EQ(animated.width(), 8);
  EXPECT_EQ(animated.height(), 6);
  EXPECT_EQ(PixelAt(animated, 7, 5), (Bgr{0, 0, 255})) << "red first frame, not the blue second";

  const Bitmap transparent = LoadGif(Fixture("transparent.gif"));
  EXPECT_TRUE(transparent.transparent());
  const Bitmap shown = AsBgr(transparent);
  EXPECT_EQ(PixelAt(shown, 0, 0), (Bgr{255, 255, 255}));
  EXPECT_EQ(PixelAt(shown, 3, 3), (Bgr{0, 0, 0}));
  EXPECT_EQ(PixelAt(shown, 5, 5), (Bgr{0, 0, 255}));
}

TEST(GifReader, ReadsRewrittenStructuresLikeTheOriginal) {
  struct Case {
    const char* what;
    std::function<void(Bytes&)> rewrite;
  };
  // Each rewrite changes only the file's layout, so the pixels must equal those of the unchanged
  // file. Width is at descriptor offsets 5–6 and height at 7–8, little-endian.
  const Case cases[] = {
      {"width 0 takes the screen's", [](Bytes& g) { g[DescriptorAt(g) + 5] = g[DescriptorAt(g) + 6] = 0; }},
      {"height 0 takes the screen's", [](Bytes& g) { g[DescriptorAt(g) + 7] = g[DescriptorAt(g) + 8] = 0; }},
      {"only a local colour table",
       [](Bytes& g) {
         // Moves the global table behind the descriptor. The global flag is cleared, the
         // descriptor's packed byte gets the local flag with the same size bits, and the table
         // goes in at offset 10, after the 10-byte descriptor. DescriptorAt runs after clearing,
         // so it skips no table.
         const std::uint8_t flags = g[10];
         const std::size_t tableBytes = 3 * (std::size_t{2} << (flags & 7));
         const Bytes table(g.begin() + 13, g.begin() + 13 + tableBytes);
         g.erase(g.begin() + 13, g.begin() + 13 + tableBytes);
         g[10] = flags & 0x7F;
         const std::size_t descriptor = DescriptorAt(g);
         g[descriptor + 9] |= 0x80 | (flags & 7);
         g.insert(g.begin() + descriptor + 10, table.begin(), table.end());
       }},
      {"unknown extensions are skipped as sub-blocks, separators inside them too",
       [](Bytes& g) {
         // Label 0x99 is not a known extension. Its sub-blocks of 3 and 2 bytes hold separator,
         // trailer and introducer bytes, and the final 0 ends it.
         const Bytes extension = {0x21, 0x99, 3, 0x2C, 0x3B, 0x21, 2, 0x2C, 0x2C, 0};
         g.insert(g.begin() + DescriptorAt(g), extension.begin(), extension.end());
       }},
      {"stray bytes between blocks are passed over",
       [](Bytes& g) { g.insert(g.begin() + DescriptorAt(g), {0x00, 0x42}); }},
  };
  for (const char* name : {"comment.gif", "noise.gif", "plasma-interlaced.gif"}) {
    const Bytes original = Fixture(name);
    const Bitmap expected = AsBgr(LoadGif(original));
    for (const Case& c : cases) {
      Bytes rewritten = original;
      c.rewrite(rewritten);
      ExpectSamePixels(AsBgr(LoadGif(rewritten)), expected, std::string(name) + ": " + c.what);
    }
  }
}

TEST(GifReader, CutOffImageDataKeepsTheDecodedTopAndLeavesTheRestAtIndexZero) {
  const Bytes original = Fixture("noise.gif");
  const Bitmap full = LoadGif(original);
  Bytes cut = original;
  // The fourth sub-block's size becomes the terminator: the data ends early.
  std::size_t at = DescriptorAt(cut) + 11;
  for (int block = 0; block < 3; ++block) at += cut[at] + 1;
  cut[at] = 0;
  const Bitmap partial = LoadGif(cut);
  ASSERT_EQ(partial.width(), full.width());
  EXPECT_EQ(0, std::memcmp(partial.Row(0), full.Row(0), 96)) << "the first row is decoded";
  const int last = partial.height() - 1;
  EXPECT_EQ(Bytes(partial.Row(last), partial.Row(last) + 96), Bytes(96, 0));
}

TEST(GifReader, AnswersWhatIsWrongWithAFile) {
  Bitmap picture;
  const Bytes notGif = {'G', 'I', 'X', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, 0x3B};
  try {
    kGIFGraphic.load(notGif, picture);
    ADD_FAILURE() << "not a GIF";
  } catch (const Failure& failure) {
    EXPECT_STREQ(failure.what(), "Cannot load image. Invalid or unexpected GIF image format.");
  }

  // A 4 by 4 screen with no global table, a comment extension holding 'x', then the trailer: a
  // well-formed file with no image.
  const Bytes noImage = {'G', 'I', 'F', '8', '9', 'a', 4, 0, 4, 0, 0, 0, 0, 0x21, 0xFE, 1, 'x', 0, 0x3B};
  EXPECT_NO_THROW(kGIFGraphic.load(noImage, picture));
  EXPECT_TRUE(picture.empty()) << "no image before the trailer leaves the picture empty";

  Bytes huge = Fixture("bilevel.gif");
  const std::size_t descriptor = DescriptorAt(huge);
  // Width and height both become 0xFFFF, which must be refused as TooLarge rather than allocated.
  for (int i : {5, 6, 7, 8}) huge[descriptor + i] = 0xFF;
  EXPECT_THROW(kGIFGraphic.load(huge, picture), TooLarge);

  const Bytes whole = Fixture("comment.gif");
  // Cuts at 10 and 30 bytes and at 12 bytes before the end must each throw a Failure, but never
  // TooLarge.
  for (std::size_t size : {std::size_t{10}, std::size_t{30}, whole.size() - 12}) {
    const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
    try {
      kGIFGraphic.load(cut, picture);
      ADD_FAILURE() << "cut at " << size;
    } catch (const TooLarge&) {
      ADD_FAILURE() << "a cut file is broken, not too large";
    } catch (const Failure&) {
    }
  }

  Bytes badCodeSize = Fixture("bilevel.gif");
  // Offset 10 is the LZW minimum code size; 12 is beyond what the decoder takes, since it already
  // refuses 9.
  badCodeSize[DescriptorAt(badCodeSize) + 10] = 12;
  EXPECT_THROW(kGIFGraphic.load(badCodeSize, picture), Failure);
}

// Packs codes least significant bit first, each at its own width.
Bytes PackCodes(const std::vector<std::pair<int, int>>& codes) {
  // Bits collect in a 32-bit accumulator: each code goes above the pending bits, and whole bytes
  // leave from the bottom. Codes 4 and 1 at 3 bits give 4 | 1 << 3 = 0x0C with 6 bits pending,
  // which becomes the final partial byte.
  Bytes packed;
  std::uint32_t bits = 0;
  int count = 0;
  for (const auto& [code, width] : codes) {
    bits |= static_cast<std::uint32_t>(code) << count;
    count += width;
    for (; count >= 8; count -= 8, bits >>= 8) packed.push_back(static_cast<std::uint8_t>(bits));
  }
  if (count) packed.push_back(static_cast<std::uint8_t>(bits));
  return packed;
}

TEST(GifLzwDecoder, DecodesAndStopsOnCodesThatCannotBe) {
  // Initial code size 2: clear 4, end 5, first free 6, three bits wide.
  struct Case {
    const char* what;
    Bytes packed;
    Bytes expected;
    // True where decoding stopped on a code it cannot decode: one beyond the next free entry, or
    // the next free code with no previous string after a clear.
    bool damaged;
  };
  // KwKwK: code 6 is read while being defined, so it is the previous string plus its own first
  // pixel, giving 1 1. Widening: reading 3 defines 7, and next free becomes 8 = 1 << 3, so later
  // codes take four bits. After a clear, 6 again decodes as 2 2. The byte 0x0C holds clear and 1,
  // with two bits too few for another code.
  const Case cases[] = {
      {"roots then the end code", PackCodes({{4, 3}, {1, 3}, {2, 3}, {5, 3}, {3, 3}}), {1, 2}, false},
      {"the code being defined (KwKwK)", PackCodes({{4, 3}, {1, 3}, {6, 3}, {5, 3}}), {1, 1, 1}, false},
      {"widens to four bits after entry 7",
       PackCodes({{4, 3}, {1, 3}, {2, 3}, {3, 3}, {0, 4}, {8, 4}, {5, 4}}), {1, 2, 3, 0, 3, 0}, false},
      {"a clear code starts the table again: 6 is no longer 1 2",
       PackCodes({{4, 3}, {1, 3}, {2, 3}, {4, 3}, {2, 3}, {6, 3}, {5, 3}}), {1, 2, 2, 2, 2}, false},
      {"a code beyond the table stops", PackCodes({{4, 3}, {1, 3}, {7, 3}, {2, 3}}), {1}, true},
      {"the next free code right after a clear stops", PackCodes({{4, 3}, {6, 3}, {1, 3}}), {}, true},
      {"data ending inside a code stops", Bytes{0x0C}, {1}, false},
  };
  // out is cut to the count Decode returns, so the 0xEE filler shows only if too much was
  // reported.
  for (const Case& c : cases) {
    TGIFLZWDecoder decoder(2, c.packed);
    Bytes out(16, 0xEE);
    out.resize(decoder.Decode(out));
    EXPECT_EQ(out, c.expected) << c.what;
    EXPECT_EQ(decoder.damaged(), c.damaged) << c.what;
  }
}

TEST(GifLzwDecoder, HandsOutLongStringsInPiecesOfAnySize) {
  // Strings of 1, 2, 3 and 4 pixels: ten ones.
  const Bytes packed = PackCodes({{4, 3}, {1, 3}, {6, 3}, {7, 3}, {8, 4}, {5, 4}});
  for (std::size_t piece : {1, 3, 7, 16}) {
    TGIFLZWDecoder decoder(2, packed);
    Bytes all;
    for (;;) {
      Bytes out(piece);
      const std::size_t got = decoder.Decode(out);
      all.insert(all.end(), out.begin(), out.begin() + static_cast<std::ptrdiff_t>(got));
      // A piece that comes back short ends the loop; with pieces of 1 that is a call returning 0.
      if (got < piece) break;
    }
    EXPECT_EQ(all, Bytes(10, 1)) << "pieces of " << piece;
  }
  EXPECT_THROW(TGIFLZWDecoder(0, packed), Failure);
  EXPECT_THROW(TGIFLZWDecoder(9, packed), Failure);
}

TEST(GifLzwDecoder, AFullTableKeepsItsLastEntryAndTwelveBits) {
  // Alternating roots 1, 2 add one entry each until code 4095 holds "2 1";
  // an encoder that defers its clear may then still use it.
  std::vector<std::pair<int, int>> codes = {{4, 3}};
  // The smallest width from 3 to 12 bits that holds nextFree: 4 bits once nextFree is 8, and never
  // more than 12.
  const auto widthFor = [](int nextFree) {
    int width = 3;
    while (width < 12 && nextFree >= 1 << width) ++width;
    return width;
  };
  int nextFree = 6;
  // 4091 roots, each after the first adding an entry, so nextFree runs from 6 to 6 + 4090 = 4096.
  // The last, i = 4090, is root 1 after root 2 and defines 4095 as 2 1.
  for (int i = 0; i <= 4090; ++i) {
    codes.push_back({i % 2 ? 2 : 1, widthFor(nextFree)});
    if (i > 0) ++nextFree;
  }
  ASSERT_EQ(nextFree, 4096);
  codes.push_back({4095, 12});
  codes.push_back({5, 12});
  const Bytes packed = PackCodes(codes);  // the decoder reads it in place
  TGIFLZWDecoder decoder(2, packed);
  Bytes out(5000);
  // 4091 root pixels plus the two of code 4095 give 4093.
  ASSERT_EQ(decoder.Decode(out), 4093u);
  EXPECT_EQ(out[4091], 2);
  EXPECT_EQ(out[4092], 1);
}

}  // namespace
}  // namespace lumivo
