
/*
 * Reads SGI images. AcceptsContent checks the magic number and header fields. Load parses the
 * 512-byte header, chooses grey, grey-alpha, RGB or RGBA conversions and fills the bitmap one row
 * at a time. ChannelRows finds each channel's row in one of two ways: at a fixed offset after the
 * header, or through the tables of row starts and sizes that follow it, decoding run-length rows
 * with one TSGIRLEDecoder. Load reads every channel of a stored row into one buffer, converts the
 * planes together into the target row and commits it before reading the next row.
 */
#include <algorithm>
#include <array>
#include <vector>

#include "core/checked_math.h"
#include "core/sampled_rows.h"
#include "readers/colour_manager.h"
#include "readers/content_test.h"
#include "readers/registered_classes.h"
#include "readers/run_length_decoders.h"

namespace lumivo {

namespace {

bool AcceptsContent(std::istream& stream) {
  std::array<std::uint8_t, 512> h;
  if (!PeekHeader(stream, h)) return false;
  // Bytes 0-1 hold the magic number 474, byte 3 the bytes per sample, and bytes 4-5 the dimension
  // count.
  return LoadU16BE(&h[0]) == 474 && OneOf(h[3], {1, 2}) && OneOf(LoadU16BE(&h[4]), {1, 2, 3});
}

constexpr std::string_view kFormat = "sgi, bw or rgb(a)";
constexpr std::size_t kHeaderSize = 512;

// The rows of one channel, stored bottom row first, verbatim or run-length
// coded with tables of row starts and sizes.
class ChannelRows {
 public:
  ChannelRows(std::span<const std::uint8_t> bytes, bool runLength, std::size_t height, std::size_t channels,
              std::size_t rowBytes, int sampleBits)
      : bytes_(bytes), height_(height), rowBytes_(rowBytes), decoder_(sampleBits) {
    if (!runLength) return;
    ByteReader in(bytes);
    in.Seek(kHeaderSize);
    const auto entries = CheckedMul(height, channels);
    // The tables hold one 4-byte start and one 4-byte size for each row of each channel: all the
    // starts first, then all the sizes. For example, 100 rows of 3 channels need 300 entries,
    // which is 2400 bytes after the header. Dividing `remaining` instead of multiplying `entries`
    // keeps the test from overflowing.
    if (!entries || *entries > in.remaining() / 8) ThrowDataEnd();
    starts_.resize(*entries);
    sizes_.resize(*entries);
    for (auto& start : starts_) start = in.U32BE();
    for (auto& size : sizes_) size = in.U32BE();
  }

  // Channel c of stored row r into `samples` (rowBytes bytes).
  void Read(std::size_t c, std::size_t r, std::span<std::uint8_t> samples) {
    // All rows of one channel lie together, one channel after another: with height 100, row 5 of
    // channel 2 is entry 205.
    const std::size_t index = c * height_ + r;
    if (starts_.empty()) {
      // Verbatim rows follow the header back to back, so with 20-byte rows entry 205 starts at 512
      // + 4100.
      const auto start = CheckedMul(index, rowBytes_);
      ByteReader in(bytes_);
      in.Seek(kHeaderSize);
      if (!start) ThrowDataEnd();
      in.Skip(*start);
      in.Read(samples.data(), rowBytes_);
      return;
    }
    if (starts_[index] >= bytes_.size()) ThrowDataEnd();
    const auto packed = bytes_.subspan(starts_[index]);
    // A row that ends early (at its zero count) leaves black samples.
    std::fill(samples.begin(), samples.end(), std::uint8_t{0});
    // The packed row is cut at its stored size and also at the file's end, so a size that reaches
    // past the file is trimmed.
    if (decoder_.DecodeBlock(packed.first(std::min<std::size_t>(sizes_[index], packed.size())), samples).damaged)
      CompressionError(kFormat);
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t height_;
  std::size_t rowBytes_;
  TSGIRLEDecoder decoder_;
  std::vector<std::uint32_t> starts_, sizes_;
};

// One channel is grey; two are grey and alpha, three RGB, four RGBA; more
// are read as four.
void Load(std::span<const std::uint8_t> bytes, Bitmap& target, OutputRoute& route) {
  ByteReader in(bytes);
  const auto h = in.Bytes(kHeaderSize);
  const int sampleBytes = h[3];
  if (LoadU16BE(&h[0]) != 474 || (sampleBytes != 1 && sampleBytes != 2)) InvalidImageFormat(kFormat);
  // Byte 2 gives the storage kind: 1 means run-length rows, and any other value means verbatim
  // rows.
  const bool runLength = h[2] == 1;
  const int width = LoadU16BE(&h[6]), height = LoadU16BE(&h[8]);
  const int stored = h[11];  // the low byte of the channel count
  if (stored == 0) InvalidImageFormat(kFormat);
  // The tables and offsets still count all stored channels, because `stored` goes to ChannelRows,
  // but only the first four channels are read.
  const auto channels = static_cast<std::size_t>(std::min(stored, 4));

  static constexpr std::array<ColorLayout, 4> kSource = {ColorLayout::Grey, ColorLayout::GreyAlpha, ColorLayout::RGB,
                                                         ColorLayout::RGBA};
  // Two channels target BGRA, so grey and alpha come out as four samples per pixel.
  static constexpr std::array<ColorLayout, 4> kTarget = {ColorLayout::Grey, ColorLayout::BGRA, ColorLayout::BGR,
                                                         ColorLayout::BGRA};
  TColorManager colours;
  colours.SetSource(kSource[channels - 1], 8 * sampleBytes);
  // The file's 16-bit header values and samples are big-endian.
  colours.SetSourceByteSwap(true);
  colours.SetTarget(kTarget[channels - 1], 8);
  // Rows are stored from the bottom; each reads its channels wherever they lie.
  SampledRows picture(target, route, width, height, *colours.PixelFormatFor(TColorManager::Side::Target), RowOrder::BottomUp);
  if (channels == 1) target.palette() = colours.MakeGreyPalette(false);
  target.setTransparent(channels == 2 || channels == 4);

  const std::size_t rowBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(sampleBytes);
  ChannelRows rows(bytes, runLength, static_cast<std::size_t>(height), static_cast<std::size_t>(stored), rowBytes,
                   8 * sampleBytes);
  std::vector<std::uint8_t> buffer(rowBytes * channels);
  std::array<std::span<const std::uint8_t>, 4> planes;
  // The planes view the same buffer that Read fills below, so each row's new samples are seen
  // without copying.
  for (std::size_t c = 0; c < channels; ++c) planes[c] = std::span(buffer).subspan(c * rowBytes, rowBytes);
  for (int r = 0; r < height; ++r) {
    for (std::size_t c = 0; c < channels; ++c)
      rows.Read(c, static_cast<std::size_t>(r), std::span(buffer).subspan(c * rowBytes, rowBytes));
    colours.ConvertRow(std::span(planes).first(channels),
                       std::span(picture.Row(height - 1 - r), picture.rowBytes()), static_cast<std::size_t>(width));
    picture.Commit(height - 1 - r);
  }
  picture.Finish();
}

}  // namespace

const ReaderClass kSGIGraphic{"TSGIGraphic", true, AcceptsContent, Load};

}  // namespace lumivo
