/*
 * Builds test pictures in code, runs them through an output encoder, writes the encoded stream to
 * disk for an outside decoder command, and reads the resulting PAM back as Bgra32 for comparison
 * with the source. Pixel reads blue, green, red and alpha from a Bgr24 or Bgra32 row, with alpha
 * 255 when the format has none. That lets SamePixels, PsnrOverWhite and MostAlphaDifference
 * compare a Bgr24 source with the Bgra32 picture read back. DecodedBy expects a decode command
 * that contains IN and OUT, and TestExif returns empty bytes when exiftool is missing.
 */
#include "encoder_check.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string_view>

#include "support/decoded_picture.h"
#include "support/temp_dir.h"
#include "support/tool_output.h"

namespace lumivo::test {
namespace {

// Clamping before the cast makes fixture values pushed out of range by the ripple saturate instead
// of wrapping, so 270 becomes 255 and -5 becomes 0.
std::uint8_t Byte(int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 255)); }

// Blue, green, red, alpha of a pixel of a Bgr24 or Bgra32 picture.
std::array<int, 4> Pixel(const Bitmap& picture, int x, int y) {
  const bool alpha = picture.format() == PixelFormat::Bgra32;
  // Any format other than Bgra32 is read as three bytes per pixel, so x = 2 starts at byte 6 of a
  // Bgr24 row and at byte 8 of a Bgra32 row.
  const std::uint8_t* p = picture.Row(y) + (alpha ? 4 : 3) * x;
  return {p[0], p[1], p[2], alpha ? p[3] : 255};
}

// Blends one channel over white in floating point: colour 0 at alpha 128 gives (0 + 255 * 127) /
// 255 = 127, and every fully transparent pixel reads as 255 whatever colour it stores.
double OverWhite(int colour, int alpha) { return (colour * alpha + 255.0 * (255 - alpha)) / 255.0; }

}  // namespace

std::string PictureCaseName(const ::testing::TestParamInfo<std::tuple<PictureCase, bool>>& instance) {
  // The bool in the tuple picks the suffix, so a case named photo with true becomes
  // photo_lossless.
  return std::string(std::get<0>(instance.param).name) + (std::get<1>(instance.param) ? "_lossless" : "_lossy");
}

Bitmap MakeFixture(Fixture kind, int width, int height) {
  Bitmap picture;
  (void)picture.Create(width, height, kind == Fixture::Alpha ? PixelFormat::Bgra32 : PixelFormat::Bgr24);
  // Only the Alpha fixture is flagged transparent, which matches the Bgra32 format it is created
  // with.
  picture.setTransparent(kind == Fixture::Alpha);
  const int channels = kind == Fixture::Alpha ? 4 : 3;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Gradients with a gentle ripple, as a photo's smooth areas; never
      // steeper than over 64 pixels, as a strip of a photo is.
      const double ripple = 24 * std::sin(x * 0.21) * std::cos(y * 0.17);
      // Dividing by at least 63 keeps the slope no steeper than 180 over 64 pixels: at width 16,
      // red runs from 40 to about 82 before the ripple, while at width 256 it spans the full 40 to
      // 220.
      const int red = static_cast<int>(40 + 180.0 * x / std::max(width - 1, 63) + ripple);
      const int green = static_cast<int>(60 + 150.0 * y / std::max(height - 1, 63) - ripple);
      const int blue = static_cast<int>(128 + 90 * std::sin((x + y) * 0.05));
      std::uint8_t* p = picture.Row(y) + channels * x;
      if (kind == Fixture::Grey) {
        // Grey averages the three values with integer division and writes the result to all three
        // channels, so 100, 150 and 200 give 150.
        p[0] = p[1] = p[2] = Byte((red + green + blue) / 3);
      } else {
        p[0] = Byte(blue);
        p[1] = Byte(green);
        p[2] = Byte(red);
      }
      // Alpha rises linearly from 0 in the left column to 255 in the right one; a one-pixel-wide
      // picture would divide by zero, so it gets 128 instead.
      if (kind == Fixture::Alpha) p[3] = Byte(width > 1 ? 255 * x / (width - 1) : 128);
    }
  return picture;
}

Result<EncodedPicture> EncodeWith(const EncoderSettings& settings, Bitmap picture, const MetadataBlocks& blocks) {
  EncodedPicture output;
  // The encoder is bound to output, which collects the bytes it writes, and the blocks are handed
  // over before EncodePicture runs.
  std::unique_ptr<OutputEncoder> encoder = MakeOutputEncoder(settings, output);
  encoder->SetMetadata(blocks);
  if (Status encoded = EncodePicture(picture, *encoder); !encoded) {
    // A failed encode has to leave no bytes behind; if some remain, that is reported as an error
    // of its own with the encoder's message attached.
    if (!output.empty()) return Error{"an output was left after: " + encoded.message()};
    return encoded.error();
  }
  return output;
}

Result<Bitmap> DecodedBy(const EncodedPicture& output, const std::filesystem::path& file, const std::string& decode) {
  // The temporary ofstream closes at the end of this statement, so the file is complete before the
  // shell command reads it.
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(output.stream().data()), static_cast<std::streamsize>(output.stream().size()));
  // The decoded file sits next to the input with .pam appended, so out.webp becomes out.webp.pam.
  const std::filesystem::path pam = file.string() + ".pam";
  std::string command = decode;
  // Only the first occurrence of each placeholder is replaced by the quoted path.
  command.replace(command.find("IN"), 2, Quoted(file));
  command.replace(command.find("OUT"), 3, Quoted(pam));
  // Success is judged only by whether the PAM file appeared; when it did not, the error carries
  // the command and what the shell printed.
  if (const std::string said = Shell(command); !std::filesystem::exists(pam)) return Error{command + ": " + said};
  return ReadPamPicture(pam);
}

Result<Bitmap> ReadPamPicture(const std::filesystem::path& file) {
  const std::optional<DecodedPicture> decoded = ReadPam(file);
  if (!decoded) return Error{"not a PAM or PNM of 8-bit samples: " + file.string()};
  Bitmap picture;
  // The picture is always Bgra32, and rows are copied one at a time through Row(y), so the
  // bitmap's own row layout is respected.
  if (Status created = picture.Create(decoded->width, decoded->height, PixelFormat::Bgra32); !created)
    return created.error();
  const std::size_t rowBytes = static_cast<std::size_t>(decoded->width) * 4;
  for (int y = 0; y < decoded->height; ++y)
    std::memcpy(picture.Row(y), decoded->bgra.data() + rowBytes * static_cast<std::size_t>(y), rowBytes);
  return picture;
}

::testing::AssertionResult SamePixels(const Bitmap& source, const Bitmap& decoded) {
  // A size mismatch fails before any pixel is read, which also keeps Pixel inside both pictures.
  if (source.width() != decoded.width() || source.height() != decoded.height())
    return ::testing::AssertionFailure() << "size " << decoded.width() << " x " << decoded.height();
  for (int y = 0; y < source.height(); ++y)
    for (int x = 0; x < source.width(); ++x)
      if (Pixel(source, x, y) != Pixel(decoded, x, y)) {
        const auto [b, g, r, a] = Pixel(decoded, x, y);
        const auto [sb, sg, sr, sa] = Pixel(source, x, y);
        return ::testing::AssertionFailure() << "pixel " << x << "," << y << ": BGRA " << b << " " << g << " " << r
                                             << " " << a << ", source " << sb << " " << sg << " " << sr << " " << sa;
      }
  return ::testing::AssertionSuccess();
}

double PsnrOverWhite(const Bitmap& source, const Bitmap& decoded) {
  // Pictures of different sizes score 0 dB.
  if (source.width() != decoded.width() || source.height() != decoded.height()) return 0;
  double squares = 0;
  for (int y = 0; y < source.height(); ++y)
    for (int x = 0; x < source.width(); ++x) {
      const auto s = Pixel(source, x, y), d = Pixel(decoded, x, y);
      // Only the colour channels count, each laid over white first, so differences under full
      // transparency vanish.
      for (int c = 0; c < 3; ++c) squares += std::pow(OverWhite(s[c], s[3]) - OverWhite(d[c], d[3]), 2);
    }
  // This is the mean squared error over three channels per pixel; a mean of 6.5 gives 10 *
  // log10(65025 / 6.5), about 40 dB.
  const double mean = squares / (3.0 * source.width() * source.height());
  // Identical pictures get a fixed 99 instead of dividing by zero.
  return mean == 0 ? 99.0 : 10 * std::log10(255.0 * 255.0 / mean);
}

int MostAlphaDifference(const Bitmap& source, const Bitmap& decoded) {
  int most = 0;
  // Only the overlapping area is compared, so pictures of different sizes still give a number.
  for (int y = 0; y < std::min(source.height(), decoded.height()); ++y)
    for (int x = 0; x < std::min(source.width(), decoded.width()); ++x)
      most = std::max(most, std::abs(Pixel(source, x, y)[3] - Pixel(decoded, x, y)[3]));
  return most;
}

std::vector<std::uint8_t> TestExif() {
  if (!HaveTool("exiftool")) return {};
  const TempDir folder;
  const auto file = folder / "test.exif";
  // exiftool writes an EXIF-only file into a temporary folder; if no file appears, an empty vector
  // comes back rather than an error.
  Shell("exiftool -o " + Quoted(file) +
        " -Make=Lumivo -Model=Probe -XResolution=72 -YResolution=72 -ResolutionUnit=inches"
        " -ExifVersion=0232 -DateTimeOriginal='2024:05:06 07:08:09' -ColorSpace=sRGB");
  return std::filesystem::exists(file) ? ReadFile(file) : std::vector<std::uint8_t>{};
}

::testing::AssertionResult ShowsTheTestMetadata(const std::filesystem::path& file) {
  auto tags = ExifToolTags(file);
  const std::pair<const char*, const char*> expected[] = {{"[IFD0] Make", "Lumivo"},
                                                          {"[IFD0] Model", "Probe"},
                                                          {"[ExifIFD] DateTimeOriginal", "2024:05:06 07:08:09"},
                                                          {"[XMP-dc] Title", "Hallo Welt"},
                                                          {"[ICC_Profile] ProfileDescription", "Lumivo Testprofil"}};
  // The first tag whose value differs fails the check and shows what exiftool read; after that,
  // any complaint fails it too, even when every value matched, and only the first complaint is
  // shown.
  for (const auto& [tag, value] : expected)
    if (tags[tag] != value) return ::testing::AssertionFailure() << tag << " is '" << tags[tag] << "'";
  if (const auto complaints = ExifToolComplaints(file); !complaints.empty())
    return ::testing::AssertionFailure() << "exiftool: " << *complaints.begin();
  return ::testing::AssertionSuccess();
}

std::vector<std::uint8_t> TestXmp() {
  // The title in this packet is the one ShowsTheTestMetadata expects under XMP-dc Title.
  constexpr std::string_view packet =
      "<?xpacket begin='\xEF\xBB\xBF' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
      "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
      "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/'>"
      "<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>Hallo Welt</rdf:li></rdf:Alt></dc:title>"
      "</rdf:Description></rdf:RDF></x:xmpmeta>\n<?xpacket end='w'?>";
  return {packet.begin(), packet.end()};
}

}  // namespace lumivo::test
