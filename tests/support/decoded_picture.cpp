/*
 * Reads 8-bit binary PNM/PAM files written by external decoders into BGRA buffers, and scores them
 * against sources by peak signal-to-noise ratio. ReadHeader parses the header and leaves the
 * stream at the first sample byte. ReadPam then reads width × height × depth bytes and reorders
 * them per pixel. Both Psnr overloads share RowPsnr, each passing a lambda that returns a source
 * row and the byte step between pixels. HasTool lets tests skip when an external program is
 * absent.
 */
#include "support/decoded_picture.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace lumivo::test {
namespace {

// Depth is samples per pixel (1 to 4); maximum must be 255 for one byte per sample.
struct Header {
  int width = 0, height = 0, depth = 0, maximum = 0;
  bool alpha = false;
};

std::optional<Header> ReadHeader(std::istream& in) {
  std::string magic;
  in >> magic;
  Header header;
  if (magic == "P5" || magic == "P6") {
    header.depth = magic == "P5" ? 1 : 3;
    in >> header.width >> header.height >> header.maximum;
    // Consumes the single whitespace byte after maxval so the read starts at the binary data.
    in.get();
  } else if (magic == "P7") {
    std::string line;
    // P7 headers are "KEY value" lines up to ENDHDR. Unknown keys are ignored, and a non-numeric
    // value makes std::stoi throw.
    while (std::getline(in, line) && line != "ENDHDR") {
      std::istringstream words(line);
      std::string key, value;
      words >> key >> value;
      if (key == "WIDTH") header.width = std::stoi(value);
      if (key == "HEIGHT") header.height = std::stoi(value);
      if (key == "DEPTH") header.depth = std::stoi(value);
      if (key == "MAXVAL") header.maximum = std::stoi(value);
      // "RGB_ALPHA" and "GRAYSCALE_ALPHA" set alpha; "RGB" leaves it false.
      if (key == "TUPLTYPE") header.alpha = value.ends_with("_ALPHA");
    }
  } else {
    return std::nullopt;
  }
  // A failed stream read also rejects the header, not just out-of-range fields.
  if (!in || header.maximum != 255 || header.width <= 0 || header.height <= 0 || header.depth < 1 ||
      header.depth > 4)
    return std::nullopt;
  return header;
}

}  // namespace

std::optional<DecodedPicture> ReadPam(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::optional<Header> header = ReadHeader(in);
  if (!header) return std::nullopt;
  // Multiplying in size_t avoids int overflow for large width × height.
  const std::size_t pixels = static_cast<std::size_t>(header->width) * header->height;
  std::vector<std::uint8_t> samples(pixels * header->depth);
  // A file shorter than the header promises yields nullopt.
  if (!in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size())))
    return std::nullopt;
  DecodedPicture decoded{header->width, header->height, header->alpha, std::vector<std::uint8_t>(pixels * 4)};
  // Grey means one colour sample: depth 1, or depth 2 with alpha. Depth 4 with alpha leaves 3 and
  // counts as colour.
  const bool grey = header->depth - (header->alpha ? 1 : 0) == 1;
  for (std::size_t i = 0; i < pixels; ++i) {
    const std::uint8_t* s = samples.data() + i * header->depth;
    std::uint8_t* d = decoded.bgra.data() + i * 4;
    // File order is R,G,B and the buffer order is B,G,R, so blue takes s[2]. Grey copies s[0] into
    // all three.
    d[0] = grey ? s[0] : s[2], d[1] = grey ? s[0] : s[1], d[2] = s[0];
    d[3] = header->alpha ? s[header->depth - 1] : 255;
  }
  return decoded;
}

namespace {

// Over `channels` samples of each pixel; `sourceRow` gives row y of the
// source, whose pixels are `step` bytes apart.
template <typename Rows>
double RowPsnr(int width, int height, int channels, int step, Rows sourceRow, const DecodedPicture& decoded) {
  double squares = 0;
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* s = sourceRow(y);
    const std::uint8_t* d = decoded.bgra.data() + static_cast<std::size_t>(y) * width * 4;
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < channels; ++c) {
        // The source step varies (3 or 4), but the decoded buffer is always 4 bytes per pixel.
        const double difference = s[x * step + c] - d[x * 4 + c];
        squares += difference * difference;
      }
  }
  // Identical pictures would make the mean 0 and the log infinite. A mean of 1 gives
  // 10·log10(65025) ≈ 48.1.
  if (squares == 0) return 99;
  const double mean = squares / (static_cast<double>(width) * height * channels);
  return 10 * std::log10(255.0 * 255.0 / mean);
}

}  // namespace

double Psnr(const Bitmap& source, const DecodedPicture& decoded) {
  // Bgra32 sources also compare alpha; Bgr24 uses 3 channels at a step of 3.
  const int channels = source.format() == PixelFormat::Bgra32 ? 4 : 3;
  return RowPsnr(source.width(), source.height(), channels, channels, [&](int y) { return source.Row(y); }, decoded);
}

double Psnr(const std::vector<std::uint8_t>& bgra, const DecodedPicture& decoded) {
  const std::size_t rowBytes = static_cast<std::size_t>(decoded.width) * 4;
  // The vector is read at the decoded size, with a step of 4 and 3 channels, so alpha is ignored.
  return RowPsnr(decoded.width, decoded.height, 3, 4, [&](int y) { return bgra.data() + rowBytes * y; }, decoded);
}

bool HasTool(std::string_view name) {
  // Runs "command -v" through the shell and treats exit status 0 as found.
  return std::system(("command -v " + std::string(name) + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace lumivo::test
