// Colours checked as a colour-managed viewer shows them: the source and
// the output, each decoded by another program and taken to sRGB with lcms2
// through the profile it carries, agree as closely as a quality-100 JPEG
// of the source does; no output carries a profile of another colour model
// than its pixels. Sources are made with ImageMagick from Debian's profiles.

#include <lcms2.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>

#include "batch/picture_road.h"
#include "colour/lcms_handles.h"
#include "colour/profile_making.h"
#include "cli_fixture.h"
#include "support/decoded_picture.h"
#include "support/tool_output.h"

namespace lumivo::test {
namespace {

const fs::path kProfiles = "/usr/share/color/icc";
const fs::path kAdobeRgb = kProfiles / "compatibleWithAdobeRGB1998.icc";
const fs::path kSrgb = kProfiles / "sRGB.icc";
const fs::path kCmyk = kProfiles / "ghostscript/default_cmyk.icc";
const fs::path kGrey = kProfiles / "ghostscript/default_gray.icc";

// RGB samples, rows top first.
struct Rgb {
  int width = 0, height = 0;
  std::vector<std::uint8_t> samples;
};

std::vector<std::uint8_t> ProfileOf(const fs::path& file, const fs::path& scratch) {
  fs::remove(scratch);
  Shell("convert " + Quoted(file.string() + "[0]") + " " + Quoted("icc:" + scratch.string()));
  return fs::exists(scratch) ? ReadFile(scratch) : std::vector<std::uint8_t>();
}

std::string SpaceOf(const std::vector<std::uint8_t>& profile) {
  return profile.size() >= 128 ? std::string(reinterpret_cast<const char*>(profile.data()) + 16, 4) : "";
}

// The samples through the profile into sRGB (none: they are sRGB already).
Rgb ToSrgb(Rgb picture, const std::vector<std::uint8_t>& profile, cmsUInt32Number format) {
  if (profile.empty()) return picture;
  const ProfileHandle from = OpenProfile(profile), srgb(cmsCreate_sRGBProfile());
  const TransformHandle transform(cmsCreateTransform(from.get(), format, srgb.get(), TYPE_RGB_8, INTENT_PERCEPTUAL,
                                                     cmsFLAGS_BLACKPOINTCOMPENSATION));
  EXPECT_TRUE(transform);
  Rgb converted{picture.width, picture.height,
                std::vector<std::uint8_t>(static_cast<std::size_t>(picture.width) * picture.height * 3)};
  if (transform)
    cmsDoTransform(transform.get(), picture.samples.data(), converted.samples.data(),
                   static_cast<cmsUInt32Number>(picture.width * picture.height));
  return converted;
}

Rgb FromPam(const DecodedPicture& decoded);

// A source's samples in its profile's model, as another program decodes
// them: netpbm for PNG (ImageMagick applies gAMA even beside a profile),
// ImageMagick for the rest.
struct DecodedSource {
  Rgb samples;
  std::vector<std::uint8_t> profile;
  cmsUInt32Number format = TYPE_RGB_8;
};

DecodedSource DecodeSource(const fs::path& file, const fs::path& scratch) {
  DecodedSource source;
  source.profile = ProfileOf(file, scratch / "source.icc");
  const std::string space = SpaceOf(source.profile);
  if (file.extension() == ".png") {
    Shell("pngtopnm " + Quoted(file) + " > " + Quoted(scratch / "source.pnm"));
    const std::optional<DecodedPicture> decoded = ReadPam(scratch / "source.pnm");
    EXPECT_TRUE(decoded) << file;
    if (decoded) source.samples = FromPam(*decoded);
    return source;
  }
  const std::string model = space == "CMYK" ? "cmyk" : space == "GRAY" ? "gray" : "rgb";
  source.format = model == "cmyk" ? TYPE_CMYK_8 : model == "gray" ? TYPE_GRAY_8 : TYPE_RGB_8;
  std::istringstream size(Shell("identify -format '%w %h' " + Quoted(file) + "[0]"));
  size >> source.samples.width >> source.samples.height;
  const fs::path raw = scratch / "source.raw";
  Shell("convert " + Quoted(file) + "[0] -depth 8 " + Quoted(model + ":" + raw.string()));
  source.samples.samples = ReadFile(raw);
  return source;
}

Rgb FromPam(const DecodedPicture& decoded) {
  Rgb picture{decoded.width, decoded.height, {}};
  for (std::size_t i = 0; i < decoded.bgra.size(); i += 4)
    picture.samples.insert(picture.samples.end(), {decoded.bgra[i + 2], decoded.bgra[i + 1], decoded.bgra[i]});
  return picture;
}

// An output as the format's own decoder reads it, into sRGB; and its profile.
Rgb OutputInSrgb(const fs::path& file, const fs::path& scratch, std::vector<std::uint8_t>& profile) {
  profile = ProfileOf(file, scratch / "output.icc");
  const fs::path pam = scratch / "output.pnm";
  const std::string decoder = file.extension() == ".png" ? "pngtopnm " : "djpeg -pnm ";
  Shell(decoder + Quoted(file) + " > " + Quoted(pam));
  const std::optional<DecodedPicture> decoded = ReadPam(pam);
  EXPECT_TRUE(decoded) << file;
  return ToSrgb(decoded ? FromPam(*decoded) : Rgb{}, profile, TYPE_RGB_8);
}

double Psnr(const Rgb& a, const Rgb& b) {
  if (a.samples.size() != b.samples.size() || a.samples.empty()) return 0;
  double squares = 0;
  for (std::size_t i = 0; i < a.samples.size(); ++i) {
    const double difference = static_cast<double>(a.samples[i]) - b.samples[i];
    squares += difference * difference;
  }
  return squares == 0 ? 99 : 10 * std::log10(255.0 * 255.0 * a.samples.size() / squares);
}

int LargestDifference(const Rgb& a, const Rgb& b) {
  int largest = a.samples.size() == b.samples.size() ? 0 : 256;
  for (std::size_t i = 0; i < std::min(a.samples.size(), b.samples.size()); ++i)
    largest = std::max(largest, std::abs(int{a.samples[i]} - b.samples[i]));
  return largest;
}

// What the best JPEG of RGB pixels described by `profile` keeps, shown in
// sRGB beside `wanted`: written at quality 100 by cjpeg.
double PerfectJpegPsnr(const Rgb& picture, const std::vector<std::uint8_t>& profile, const Rgb& wanted,
                       const fs::path& scratch) {
  const fs::path ppm = scratch / "perfect.ppm";
  {
    std::ofstream out(ppm, std::ios::binary);
    out << "P6\n" << picture.width << ' ' << picture.height << "\n255\n";
    out.write(reinterpret_cast<const char*>(picture.samples.data()), static_cast<std::streamsize>(picture.samples.size()));
  }
  Shell("cjpeg -quality 100 " + Quoted(ppm) + " | djpeg -pnm > " + Quoted(scratch / "perfect.pnm"));
  const std::optional<DecodedPicture> decoded = ReadPam(scratch / "perfect.pnm");
  return decoded ? Psnr(wanted, ToSrgb(FromPam(*decoded), profile, TYPE_RGB_8)) : 0;
}

// A PNG chunk put in right after IHDR.
void InsertChunk(const fs::path& png, std::string_view type, const std::vector<std::uint8_t>& data) {
  std::vector<std::uint8_t> bytes = ReadFile(png);
  std::vector<std::uint8_t> chunk = {0, 0, 0, static_cast<std::uint8_t>(data.size())};
  chunk.insert(chunk.end(), type.begin(), type.end());
  chunk.insert(chunk.end(), data.begin(), data.end());
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 4; i < chunk.size(); ++i) {
    crc ^= chunk[i];
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  crc ^= 0xFFFFFFFFu;
  for (const int shift : {24, 16, 8, 0}) chunk.push_back(static_cast<std::uint8_t>(crc >> shift));
  constexpr std::size_t kAfterHeader = 8 + 25;
  bytes.insert(bytes.begin() + kAfterHeader, chunk.begin(), chunk.end());
  std::ofstream(png, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

// RGB primaries with sRGB's curve, made by lcms2: what an nclx box of
// these primaries and transfer 13 names.
std::vector<std::uint8_t> PrimariesProfile(cmsCIExyY white, cmsCIExyYTRIPLE primaries) {
  const cmsFloat64Number parameters[] = {2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045};
  cmsToneCurve* curve = cmsBuildParametricToneCurve(nullptr, 4, parameters);
  cmsToneCurve* curves[] = {curve, curve, curve};
  cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
  cmsUInt32Number size = 0;
  cmsSaveProfileToMem(profile, nullptr, &size);
  std::vector<std::uint8_t> bytes(size);
  cmsSaveProfileToMem(profile, bytes.data(), &size);
  cmsCloseProfile(profile);
  cmsFreeToneCurve(curve);
  return bytes;
}

std::vector<std::uint8_t> DisplayP3() {
  return PrimariesProfile({0.3127, 0.3290, 1}, {{0.680, 0.320, 1}, {0.265, 0.690, 1}, {0.150, 0.060, 1}});
}
std::vector<std::uint8_t> Bt2020() {
  return PrimariesProfile({0.3127, 0.3290, 1}, {{0.708, 0.292, 1}, {0.170, 0.797, 1}, {0.131, 0.046, 1}});
}

struct Source {
  const char* name;
  const char* making;  // ImageMagick's options between the picture and the file
  bool gammaChunk = false;  // a gAMA chunk of 1.0 put in beside the profile
  // A program that writes the file (OUT) from the PNG ImageMagick made (IN).
  const char* encoding = nullptr;
  // What the file's nclx box names, for a file encoded losslessly from IN:
  // IN's pixels with this profile are what the file holds.
  std::vector<std::uint8_t> (*named)() = nullptr;
  // A program that decodes the file (IN) into a PNG (OUT) for the comparison.
  const char* decoding = nullptr;
  // The decoder hands out the pixels in the source's own space (a lossy
  // JPEG XL's come out as sRGB, and so the output carries no profile).
  bool ownSpace = true;
};

class ColourManaged : public CliTest {
 protected:
  void SetUp() override {
    for (const char* tool : {"convert", "identify", "cjpeg", "djpeg", "pngtopnm"})
      if (!HaveTool(tool)) GTEST_SKIP() << tool << " is needed";
    for (const fs::path& profile : {kAdobeRgb, kSrgb, kCmyk, kGrey})
      if (!fs::exists(profile)) GTEST_SKIP() << profile << " is needed";
    // Smooth colours, bright and dark, well inside and at the edge of sRGB.
    displayP3_ = temp().Write("display-p3.icc", DisplayP3());
    picture_ = temp() / "picture.png";
    Shell("convert -size 96x64 gradient:'#ff2010-#1030e0' \\( -size 96x64 gradient:'#20f040-#402008' -rotate 90 "
          "-resize 96x64! \\) -compose blend -define compose:args=50 -composite -depth 8 " + Quoted(picture_));
  }

  // The file, and what the comparison decodes for it.
  std::pair<fs::path, DecodedSource> MakeAndDecode(const Source& source) const {
    const fs::path scratch = temp() / "scratch";
    fs::create_directories(scratch);
    if (!source.encoding) {
      const fs::path file = Make(source.name, source);
      return {file, DecodeSource(file, scratch)};
    }
    const fs::path in = Make(std::string(source.name) + ".png", source);
    const fs::path file = temp() / "src" / source.name;
    const auto run = [](std::string command, const fs::path& from, const fs::path& to) {
      command.replace(command.find("IN"), 2, Quoted(from));
      command.replace(command.find("OUT"), 3, Quoted(to));
      return Shell(command + " >/dev/null 2>&1");
    };
    run(source.encoding, in, file);
    EXPECT_TRUE(fs::exists(file)) << source.encoding;
    if (source.named) {
      DecodedSource decoded = DecodeSource(in, scratch);
      decoded.profile = source.named();
      return {file, decoded};
    }
    const fs::path decoded = scratch / "decoded.png";
    run(source.decoding, file, decoded);
    return {file, DecodeSource(decoded, scratch)};
  }

  // A source as a colour-managed viewer shows it.
  Rgb ViewedInSrgb(const fs::path& file) const {
    const DecodedSource decoded = DecodeSource(file, scratch());
    return ToSrgb(decoded.samples, decoded.profile, decoded.format);
  }

  fs::path scratch() const {
    const fs::path folder = temp() / "scratch";
    fs::create_directories(folder);
    return folder;
  }

  fs::path Make(const std::string& name, const Source& source) const {
    const fs::path file = temp() / "src" / name;
    fs::create_directories(file.parent_path());
    std::string making = source.making;
    for (const auto& [word, path] :
         {std::pair{"ADOBE", kAdobeRgb}, {"SRGB", kSrgb}, {"CMYK", kCmyk}, {"GREY", kGrey}, {"P3", displayP3_}})
      for (std::size_t at; (at = making.find(word)) != std::string::npos;)
        making.replace(at, std::strlen(word), Quoted(path));
    Shell("convert " + Quoted(picture_) + " -profile " + Quoted(kSrgb) + " " + making + " " + Quoted(file));
    if (source.gammaChunk) InsertChunk(file, "gAMA", {0x00, 0x01, 0x86, 0xA0});
    return file;
  }

  fs::path Convert(const fs::path& source, std::vector<std::string> extra, const std::string& into) const {
    const fs::path out = temp() / into;
    std::vector<std::string> arguments = {"--defaults", "--quiet", "--flat", "--number-on-collision", "--quality", "100", "--dest",
                                          out.string()};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    arguments.push_back(source.string());
    const Outcome outcome = Run(arguments);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    const std::vector<std::string> files = FilesBelow(out);
    EXPECT_EQ(files.size(), 1u);
    return files.empty() ? out : out / files.front();
  }

  fs::path picture_;
  fs::path displayP3_;
};

TEST_F(ColourManaged, OutputsLookAsTheirSourcesInEveryViewer) {
  const Source sources[] = {
      {"adobe.jpg", "-profile ADOBE -quality 98"},
      {"adobe.png", "-profile ADOBE"},
      {"cmyk.jpg", "-profile CMYK -quality 98"},
      {"cmyk.tif", "-profile CMYK -depth 8 -compress lzw"},
      {"cmyk.psd", "-profile CMYK -depth 8"},
      {"grey.jpg", "-colorspace gray -profile GREY -quality 98"},
      {"gamma-and-profile.png", "-profile ADOBE", true},
      {"p3.heic", "-profile P3", false, "heif-enc -L --matrix_coefficients=0 -o OUT IN", nullptr, "heif-convert IN OUT"},
      {"bt2020.avif", "-strip", false, "avifenc -l --cicp 9/13/0 IN OUT", Bt2020},
      {"adobe.jxl", "-profile ADOBE", false, "cjxl IN OUT -d 0.3", nullptr, "djxl IN OUT", false},
      {"adobe-lossless.jxl", "-profile ADOBE", false, "cjxl IN OUT -d 0", nullptr, "djxl IN OUT"},
  };
  for (const char* tool : {"heif-enc", "heif-convert", "avifenc", "cjxl", "djxl"})
    if (!HaveTool(tool)) GTEST_SKIP() << tool << " is needed";
  for (const Source& source : sources) {
    const auto [file, decoded] = MakeAndDecode(source);
    const fs::path scratch = temp() / "scratch";
    const Rgb wanted = ToSrgb(decoded.samples, decoded.profile, decoded.format);
    const std::string sourceSpace = SpaceOf(decoded.profile);
    for (const bool srgb : {false, true}) {
      SCOPED_TRACE(std::string(source.name) + (srgb ? " --srgb" : ""));
      std::vector<std::string> extra;
      if (srgb) extra.push_back("--srgb");
      const fs::path output = Convert(file, extra, std::string("out-") + source.name + (srgb ? "-srgb" : ""));
      std::vector<std::uint8_t> profile;
      const Rgb shown = OutputInSrgb(output, scratch, profile);
      // RGB pixels: an RGB profile, the source's while they stay in its space.
      const bool kept = sourceSpace == "RGB " && source.ownSpace && !srgb;
      const double best = kept ? PerfectJpegPsnr(decoded.samples, decoded.profile, wanted, scratch)
                               : PerfectJpegPsnr(wanted, {}, wanted, scratch);
      EXPECT_GE(Psnr(wanted, shown), best - 1.5) << "a quality-100 JPEG reaches " << best << " dB";
      EXPECT_EQ(SpaceOf(profile), kept ? "RGB " : "");
    }
  }
}

TEST_F(ColourManaged, SrgbPngOfAnAdobeRgbPhotoHoldsLcmsOwnConversion) {
  const fs::path file = Make("adobe-photo.jpg", {"", "-profile ADOBE -quality 95"});
  // The decoded source itself, not its JPEG-free original.
  const Rgb wanted = ViewedInSrgb(file);
  std::vector<std::uint8_t> profile;
  const Rgb written = OutputInSrgb(Convert(file, {"--srgb", "--format", "png"}, "out"), scratch(), profile);
  EXPECT_TRUE(profile.empty());
  EXPECT_LE(LargestDifference(wanted, written), 2);
}

// So does JPEG content by another name, whose EXIF is never carried.
TEST_F(ColourManaged, WithoutMetadataTheProfileStillTravelsAndNothingElse) {
  if (!HaveTool("exiftool")) GTEST_SKIP() << "exiftool is needed";
  const fs::path file = Make("adobe-tagged.jpg", {"", "-profile ADOBE -quality 95"});
  ASSERT_EQ(Shell("exiftool -q -q -overwrite_original -Artist=Ada " + Quoted(file)), "");
  const fs::path otherName = temp() / "src" / "adobe-tagged.jfif";
  fs::copy_file(file, otherName);
  for (const std::string format : {"jpeg", "png", "webp"}) {
    SCOPED_TRACE(format);
    const fs::path output = Convert(file, {"--format", format, "--no-exif"}, "out-" + format);
    std::map<std::string, std::string> tags = ExifToolTags(output);
    EXPECT_EQ(tags["[ICC-header] ColorSpaceData"], "RGB");
    EXPECT_EQ(tags.count("[IFD0] Artist"), 0u);
    tags = ExifToolTags(Convert(otherName, {"--format", format, "--exif"}, "jfif-" + format));
    EXPECT_EQ(tags["[ICC-header] ColorSpaceData"], "RGB");
    EXPECT_EQ(tags.count("[IFD0] Artist"), 0u);
  }
  std::vector<std::uint8_t> profile;
  const Rgb written = OutputInSrgb(Convert(otherName, {"--srgb", "--format", "png"}, "jfif-srgb"), scratch(), profile);
  EXPECT_TRUE(profile.empty());
  EXPECT_LE(LargestDifference(ViewedInSrgb(file), written), 2) << "converted through its profile";
}

// The XMP's colour space and profile name, as Photoshop writes them, too.
TEST_F(ColourManaged, AnExifMarkOfAdobeRgbIsHonouredAndTurnsSrgbWithThePixels) {
  if (!HaveTool("exiftool")) GTEST_SKIP() << "exiftool is needed";
  for (const std::string order : {"MM", "II"}) {
    SCOPED_TRACE(order);
    const fs::path file = Make("kamera-" + order + ".jpg", {"", "+profile '*' -quality 95"});
    ASSERT_EQ(Shell("exiftool -q -q -overwrite_original -ExifByteOrder=" + order +
                    " -InteropIndex=R03 -ColorSpace=65535 -Make=Cam -XMP-exif:ColorSpace#=65535"
                    " '-XMP-photoshop:ICCProfileName=Adobe RGB (1998)' -XMP-photoshop:ColorMode#=3 " + Quoted(file)),
              "");
    std::map<std::string, std::string> kept = ExifToolTags(Convert(file, {"--exif"}, "kept-" + order));
    EXPECT_EQ(kept["[ICC-header] ColorSpaceData"], "RGB");
    EXPECT_EQ(kept["[ExifIFD] ColorSpace"], "65535");
    EXPECT_EQ(kept["[InteropIFD] InteropIndex"], "R03");
    EXPECT_EQ(kept["[XMP-exif] ColorSpace"], "65535");
    EXPECT_EQ(kept["[XMP-photoshop] ICCProfileName"], "Adobe RGB (1998)");
    std::map<std::string, std::string> srgb = ExifToolTags(Convert(file, {"--exif", "--srgb"}, "srgb-" + order));
    EXPECT_EQ(srgb.count("[ICC-header] ColorSpaceData"), 0u);
    EXPECT_EQ(srgb["[ExifIFD] ColorSpace"], "1");
    EXPECT_EQ(srgb["[InteropIFD] InteropIndex"], "R98");
    EXPECT_EQ(srgb["[IFD0] Make"], "Cam");
    EXPECT_EQ(srgb["[XMP-exif] ColorSpace"], "1");
    EXPECT_EQ(srgb.count("[XMP-photoshop] ICCProfileName"), 0u);
    EXPECT_EQ(srgb["[XMP-photoshop] ColorMode"], "3");
  }
}

// Samples through lcms2 from one profile into another, as doubles or bytes.
std::vector<double> Transformed(const std::vector<std::uint8_t>& from, cmsUInt32Number fromFormat, const void* in,
                                const std::vector<std::uint8_t>& to, std::size_t pixels) {
  const ProfileHandle source = OpenProfile(from), target = OpenProfile(to);
  const TransformHandle transform(cmsCreateTransform(source.get(), fromFormat, target.get(), TYPE_RGB_DBL,
                                                     INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOOPTIMIZE));
  std::vector<double> out(pixels * 3);
  EXPECT_TRUE(transform);
  if (transform) cmsDoTransform(transform.get(), in, out.data(), static_cast<cmsUInt32Number>(pixels));
  return out;
}

// An HDR still coded on PQ (as Canon's HDR PQ HEIF): its light up to 0.8 of
// the reference white (203 cd/m2) shows as the SDR picture it holds, with
// --srgb and through the profile the output carries without it.
TEST_F(ColourManaged, PqStillsShowAsTheSdrPictureTheyHold) {
  if (!HaveTool("avifenc")) GTEST_SKIP() << "avifenc is needed";
  const Rgb sdr = ViewedInSrgb(picture_);
  const std::size_t pixels = sdr.samples.size() / 3;
  const std::vector<std::uint8_t> srgb = ReadFile(kSrgb), linear709 = NclxProfile(1, 8), linear2020 = NclxProfile(9, 8);
  // Light in BT.2020 at 0.8 of the reference white, PQ-coded (ST 2084) in 16 bits.
  const std::vector<double> light = Transformed(srgb, TYPE_RGB_8, sdr.samples.data(), linear2020, pixels);
  std::string ppm = "P6\n" + std::to_string(sdr.width) + " " + std::to_string(sdr.height) + "\n65535\n";
  for (const double l : light) {
    const double m1 = 2610.0 / 16384, m2 = 2523.0 / 4096 * 128, c1 = 3424.0 / 4096, c2 = 2413.0 / 4096 * 32,
                 c3 = 2392.0 / 4096 * 32;
    const double y = std::pow(std::clamp(l * 0.8 * 203 / 10000, 0.0, 1.0), m1);
    const auto code = static_cast<int>(std::lround(std::pow((c1 + c2 * y) / (1 + c3 * y), m2) * 65535));
    ppm += {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
  }
  const fs::path coded = temp().Write("pq.ppm", std::vector<std::uint8_t>(ppm.begin(), ppm.end()));
  const fs::path file = temp() / "src" / "hdr-pq.avif";
  fs::create_directories(file.parent_path());
  Shell("convert " + Quoted(coded) + " -depth 16 " + Quoted(scratch() / "pq.png") + " && avifenc -d 10 -y 444 --min 0"
        " --max 0 --cicp 9/16/9 " + Quoted(scratch() / "pq.png") + " " + Quoted(file) + " >/dev/null 2>&1");
  ASSERT_TRUE(fs::exists(file));
  // The SDR picture at 0.8 of its light.
  std::vector<double> dimmed = Transformed(srgb, TYPE_RGB_8, sdr.samples.data(), linear709, pixels);
  for (double& l : dimmed) l *= 0.8;
  Rgb wanted{sdr.width, sdr.height, {}};
  for (const double v : Transformed(linear709, TYPE_RGB_DBL, dimmed.data(), srgb, pixels))
    wanted.samples.push_back(static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)));
  for (const bool convert : {false, true}) {
    SCOPED_TRACE(convert ? "--srgb" : "profile kept");
    std::vector<std::string> options = {"--format", "png"};
    if (convert) options.push_back("--srgb");
    std::vector<std::uint8_t> profile;
    const Rgb shown = OutputInSrgb(Convert(file, options, convert ? "pq-srgb" : "pq-kept"), scratch(), profile);
    EXPECT_EQ(SpaceOf(profile), convert ? "" : "RGB ");
    EXPECT_GE(Psnr(wanted, shown), 40.0);
  }
}

TEST_F(ColourManaged, TheWindowPreviewsInSrgb) {
  const fs::path file = Make("adobe-preview.png", {"", "-profile ADOBE"});
  const Rgb wanted = ViewedInSrgb(file);
  const Result<Bitmap> preview = LoadPreviewPicture(file, {1000, 1000});
  ASSERT_TRUE(preview) << preview.error().message;
  ASSERT_EQ(preview->width(), wanted.width);
  Rgb shown{preview->width(), preview->height(), {}};
  for (int y = 0; y < preview->height(); ++y)
    for (int x = 0; x < preview->width(); ++x) {
      const Bgr pixel = PixelAt(*preview, x, y);
      for (const int channel : {2, 1, 0}) shown.samples.push_back(static_cast<std::uint8_t>(pixel[channel]));
    }
  EXPECT_LE(LargestDifference(wanted, shown), 2);
}

}  // namespace
}  // namespace lumivo::test
