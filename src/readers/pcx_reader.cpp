/*
 * Decodes a PCX picture into the target bitmap. It reads the 128-byte header and accepts one plane
 * of 1, 2, 4 or 8 bits, four 1-bit planes or three 8-bit planes. It then sets up the colour
 * manager and the palette, unpacks all run-length data into one buffer, and converts each scan
 * line into SampledRows from the top down.
 */
#include "core/text_format.h"

#include <array>
#include <cstring>
#include <vector>

#include "core/checked_math.h"
#include "core/sampled_rows.h"
#include "readers/colour_manager.h"
#include "readers/content_test.h"
#include "readers/registered_classes.h"
#include "readers/run_length_decoders.h"
#include "resources/texts.h"

namespace lumivo {

namespace {

bool AcceptsContent(std::istream& stream) {
  std::array<std::uint8_t, 128> h;
  if (!PeekHeader(stream, h)) return false;
  // A quick content test: each of the first three header bytes must be one of the listed values.
  return OneOf(h[0], {10, 12}) && OneOf(h[1], {0, 2, 3, 5}) && OneOf(h[2], {0, 1});
}

constexpr std::string_view kFormat = "PCX";
constexpr std::size_t kHeaderSize = 128;
constexpr std::size_t kTrailerSize = 769;  // the byte 12 and 256 red-green-blue triples

// The platform's standard 16 colours, for files of version 3 (no palette).
constexpr std::array<std::uint8_t, 48> kStandardColours = {
    0,   0,   0,   128, 0,   0,   0,   128, 0,   128, 128, 0,   0,   0,   128, 128, 0,   128, 0,   128, 128, 192, 192, 192,
    128, 128, 128, 255, 0,   0,   0,   255, 0,   255, 255, 0,   0,   0,   255, 255, 0,   255, 0,   255, 255, 255, 255, 255};

// Four one-bit planes make 4-bit pixels, plane k giving bit k. Each plane
// byte spreads into eight nibbles, so a group of eight pixels is four ORs.
void AssemblePlanes(const std::uint8_t* line, std::size_t planeBytes, std::uint8_t* row, std::size_t rowBytes) {
  // The table is built once. For a byte b, its bit i (counted from the top) becomes the low bit of
  // nibble i (counted from the top of the word); 0x80 gives 1 << 28, 0x01 gives 1.
  static const auto kSpread = [] {
    std::array<std::uint32_t, 256> table{};
    for (unsigned b = 0; b < 256; ++b)
      for (unsigned i = 0; i < 8; ++i)
        if (b & (0x80u >> i)) table[b] |= 1u << (28 - 4 * i);
    return table;
  }();
  for (std::size_t group = 0; group * 4 < rowBytes; ++group) {
    // Shifting plane k's spread by k sets bit k of each nibble. A first pixel set in planes 0 and
    // 2 becomes nibble 5.
    const std::uint32_t pixels = kSpread[line[group]] | kSpread[line[planeBytes + group]] << 1 |
                                 kSpread[line[2 * planeBytes + group]] << 2 | kSpread[line[3 * planeBytes + group]] << 3;
    // Each output byte takes two nibbles, high first; the last group stops at rowBytes when the
    // width is not a multiple of eight.
    for (std::size_t i = 0; i < 4 && group * 4 + i < rowBytes; ++i)
      row[group * 4 + i] = static_cast<std::uint8_t>(pixels >> (24 - 8 * i));
  }
}

void Load(std::span<const std::uint8_t> bytes, Bitmap& target, OutputRoute& route) {
  ByteReader in(bytes);
  const auto h = in.Bytes(kHeaderSize);
  if (h[0] != 10 && h[0] != 205) InvalidImageFormat(kFormat);
  const int version = h[1], bits = h[3], planes = h[65];
  const bool runLength = h[2] == 1;
  // The header's bounds are inclusive, so 0 to 639 gives a width of 640.
  const int width = LoadU16LE(&h[8]) - LoadU16LE(&h[4]) + 1;
  const int height = LoadU16LE(&h[10]) - LoadU16LE(&h[6]) + 1;
  const std::size_t planeBytes = LoadU16LE(&h[66]);
  const bool greyLevels = LoadU16LE(&h[68]) == 2;
  if (width <= 0 || height <= 0) InvalidImageFormat(kFormat);

  const bool fourPlanes = planes == 4 && bits == 1;
  const bool threePlanes = planes == 3 && bits == 8;
  if (!fourPlanes && !threePlanes && !(planes == 1 && OneOf(bits, {1, 2, 4, 8})))
    throw Failure(FormatText(texts::kInvalidColorFormat, kFormat));
  // A plane line must hold the row's pixels.
  if (planeBytes * 8 < static_cast<std::size_t>(width) * static_cast<std::size_t>(bits)) InvalidImageFormat(kFormat);

  TColorManager colours;
  if (threePlanes) {
    colours.SetSource(ColorLayout::RGB, 8);
    colours.SetTarget(ColorLayout::BGR, 8);
  } else {
    colours.SetSource(ColorLayout::Indexed, bits);
    // 2-bit pixels widen to 4-bit output, and four 1-bit planes are also assembled into 4-bit
    // pixels.
    colours.SetTarget(ColorLayout::Indexed, fourPlanes || bits == 2 ? 4 : bits);
  }
  const PixelFormat format = threePlanes ? PixelFormat::Bgr24 : *colours.PixelFormatFor(TColorManager::Side::Target);
  SampledRows rows(target, route, width, height, format, RowOrder::TopDown);

  std::span<const std::uint8_t> data = bytes.subspan(kHeaderSize);
  if (format == PixelFormat::Indexed8) {
    // The trailer is taken only when the byte 12 stands exactly 769 bytes before the end. The
    // trailer is then cut from the data, and its last 768 bytes become the palette.
    const bool trailer = bytes.size() >= kHeaderSize + kTrailerSize && bytes[bytes.size() - kTrailerSize] == 12;
    if (trailer) {
      data = data.first(data.size() - kTrailerSize);
      target.palette() = colours.MakeColourPalette({bytes.last(kTrailerSize - 1), 256});
    } else if (greyLevels) {
      target.palette() = colours.MakeGreyPalette(false);
    }
  } else if (format == PixelFormat::Indexed1) {
    target.palette() = colours.MakeGreyPalette(false);
  } else if (format == PixelFormat::Indexed4) {
    // Version 3 gets the fixed 16 colours; otherwise the header's 48 bytes from offset 16 are
    // used.
    if (version == 3) {
      target.palette() = colours.MakeColourPalette({kStandardColours, 16});
    } else if (greyLevels) {
      target.palette() = colours.MakeGreyPalette(false);
    } else {
      target.palette() = colours.MakeColourPalette({h.subspan(16, 48), 16});
    }
  }

  const std::size_t lineSize = planeBytes * static_cast<std::size_t>(planes);
  // If this product overflows, the file is reported as ending early.
  const auto total = CheckedMul(lineSize, static_cast<std::size_t>(height));
  if (!total) ThrowDataEnd();
  std::vector<std::uint8_t> unpacked;
  if (runLength) {
    // A PCX packet unpacks to at most 63 bytes: larger claims cannot be in the file.
    if (*total / 63 > data.size()) ThrowDataEnd();
    unpacked.resize(CheckAllocation(total, width, height));
    // The whole picture is one block: packets may cross rows, not its end.
    const DecodedBlock done = TPCXRLEDecoder().DecodeBlock(data, unpacked);
    if (done.damaged) CompressionError(kFormat);
    // Fewer bytes than the picture needs means the packed data stopped early.
    if (done.produced < *total) ThrowDataEnd();
    data = unpacked;
  } else if (data.size() < *total) {
    ThrowDataEnd();
  }

  // The width is counted in the target's bits, so 2-bit pixels widened to 4 bits over a width of 5
  // give 3 bytes.
  const std::size_t rowBytes = (static_cast<std::size_t>(width) * static_cast<std::size_t>(BitsPerPixel(format)) + 7) / 8;
  for (int y = 0; y < height; ++y) {
    // Each line holds its planes one after another, planeBytes each.
    const std::uint8_t* line = data.data() + static_cast<std::size_t>(y) * lineSize;
    std::span<std::uint8_t> row(rows.Row(y), rowBytes);
    if (fourPlanes) {
      AssemblePlanes(line, planeBytes, row.data(), rowBytes);
    } else if (threePlanes) {
      const std::array<std::span<const std::uint8_t>, 3> rgb = {std::span(line, planeBytes),
                                                                std::span(line + planeBytes, planeBytes),
                                                                std::span(line + 2 * planeBytes, planeBytes)};
      // Each of the three spans gives one colour plane of the line.
      colours.ConvertRow(rgb, row, static_cast<std::size_t>(width));
    } else {
      // A single plane is converted from the source's bit depth to the target's.
      colours.ConvertRow(std::span(line, planeBytes), row, static_cast<std::size_t>(width));
    }
    rows.Commit(y);
  }
  rows.Finish();
}

}  // namespace

const ReaderClass kPCXGraphic{"TPCXGraphic", true, AcceptsContent, Load};

}  // namespace lumivo
