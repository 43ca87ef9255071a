// A JPEG decoded straight at its output size must be byte for byte the full
// decode turned upright and stretched: sources of every sampling, grey,
// CMYK and progressive, made here by cjpeg and ImageMagick.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "batch/entry_preparation.h"
#include "imaging/jpeg_output.h"
#include "imaging/sizing.h"
#include "support/jpeg_fixtures.h"
#include "sampled_loading_check.h"
#include "batch/picture_road.h"
#include "support/picture_files.h"
#include "support/temp_dir.h"

namespace lumivo {
namespace {

using namespace test;
namespace fs = std::filesystem;

// Asks the shell's command -v for the tool; std::system returns zero only when that succeeds, so
// the tests skip instead of failing where cjpeg or ImageMagick is missing.
bool HaveTool(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// Fine detail in every row and column, so that a row or column off by one shows.
Bitmap Detailed(int width, int height) {
  // Blue and red come from a multiplicative hash of both coordinates, and green from a ramp
  // stepping 9 per column and 3 per row, so a wrongly picked row or column changes bytes; e.g.
  // green at (1, 2) is 15.
  return MakeBitmap(width, height, [](int x, int y) {
    const unsigned h = static_cast<unsigned>(x * 7919 + y * 104729) * 2654435761u;
    return Bgr{static_cast<int>(h >> 24), (x * 9 + y * 3) % 256, static_cast<int>((h >> 8) & 255)};
  });
}

// One generated JPEG: its name, the size of the detailed BMP it starts from, and the shell command
// that encodes it.
struct Source {
  const char* name;
  int width, height;
  std::string command;  // {in} and {out} are replaced
};

// Writes the detailed BMP, puts the single-quoted BMP and JPEG paths in place of {in} and {out},
// and runs the command. A failing command records a failure, but the path is still returned so
// later loads report their own errors.
fs::path Make(const TempDir& temp, const Source& source) {
  const fs::path bmp = temp.Write(std::string(source.name) + ".bmp", MakeBmp(Detailed(source.width, source.height)));
  const fs::path jpeg = temp / (std::string(source.name) + ".jpg");
  std::string command = source.command;
  // Both placeholders must appear in the command; find returning npos would make replace throw.
  command.replace(command.find("{in}"), 4, "'" + bmp.string() + "'");
  command.replace(command.find("{out}"), 5, "'" + jpeg.string() + "'");
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return jpeg;
}

// The same file with an EXIF orientation in front of its data.
fs::path WithOrientation(const TempDir& temp, const fs::path& jpeg, int orientation) {
  const Bytes plain = ReadFile(jpeg);
  // A big-endian EXIF segment whose only IFD0 entry holds the orientation.
  Bytes file = JpegHead({ExifSegment({.bigEndian = true, .ifd0 = {ShortEntry(0x112, static_cast<std::uint16_t>(orientation), true)}})});
  // Skipping the plain file's two-byte start-of-image marker lets its remaining segments follow
  // the new head.
  file.insert(file.end(), plain.begin() + 2, plain.end());
  return temp.Write("oriented-" + std::to_string(orientation) + ".jpg", file);
}

// The sizes are odd and never a multiple of 8, so every source has partial blocks at its right and
// bottom edges. The commands cover each chroma sampling, progressive and arithmetic coding,
// restart markers, grey and CMYK.
const std::vector<Source>& Sources() {
  static const std::vector<Source> sources = {
      {"4-2-0", 61, 47, "cjpeg -quality 90 -sample 2x2 {in} > {out}"},
      {"4-2-2", 61, 47, "cjpeg -quality 90 -sample 2x1 {in} > {out}"},
      {"4-4-4", 61, 47, "cjpeg -quality 90 -sample 1x1 {in} > {out}"},
      {"4-4-0", 45, 39, "cjpeg -quality 90 -sample 1x2 {in} > {out}"},
      {"4-1-1", 45, 39, "cjpeg -quality 90 -sample 4x1 {in} > {out}"},
      {"4-2-0 progressive", 45, 33, "cjpeg -quality 90 -sample 2x2 -progressive {in} > {out}"},
      {"4-2-0 with a restart marker every MCU", 53, 35, "cjpeg -quality 90 -sample 2x2 -restart 1b {in} > {out}"},
      {"4-2-0, many MCU rows", 161, 243, "cjpeg -quality 90 -sample 2x2 {in} > {out}"},
      {"4-2-0 arithmetic-coded", 161, 243, "cjpeg -quality 90 -sample 2x2 -arithmetic {in} > {out}"},
      {"4-2-2 progressive with restart markers", 53, 35, "cjpeg -quality 90 -sample 2x1 -progressive -restart 1 {in} > {out}"},
      {"grey", 37, 29, "cjpeg -quality 90 -grayscale {in} > {out}"},
      {"grey progressive", 37, 29, "cjpeg -quality 90 -grayscale -progressive {in} > {out}"},
      {"CMYK", 37, 29, "convert {in} -colorspace CMYK -quality 90 {out}"},
      {"CMYK progressive", 37, 29, "convert {in} -colorspace CMYK -interlace JPEG -quality 90 {out}"},
  };
  return sources;
}

std::vector<SizeRequest> Requests() {
  std::vector<SizeRequest> requests;
  // Every percent from 1 to 200 covers reductions, the unchanged size at 100 and enlargements,
  // each with its own rounding of the output size.
  for (int percent = 1; percent <= 200; ++percent) requests.push_back({-1, -1, percent});
  // Explicit sizes, including ones with a zero side and a narrow 7 by 300, exercise TargetSize
  // beyond plain percentages.
  for (const auto& [width, height] : std::vector<std::pair<int, int>>{{1, 1}, {7, 300}, {0, 5}, {500, 0}, {3, 2}, {64, 48}})
    requests.push_back({width, height, 0});
  return requests;
}

TEST(SampledJpegLoading, IsTheFullDecodeStretched) {
  if (!HaveTool("cjpeg") || !HaveTool("convert")) GTEST_SKIP() << "cjpeg and ImageMagick's convert make the sources";
  TempDir temp;
  std::vector<std::pair<std::string, fs::path>> files;
  for (const Source& source : Sources()) files.emplace_back(source.name, Make(temp, source));
  // The orientation files reuse the first source's data; orientation 1 needs no turn, while 3 and
  // 6 do.
  for (const int orientation : {1, 3, 6})
    files.emplace_back("orientation " + std::to_string(orientation), WithOrientation(temp, files.front().second, orientation));

  for (const auto& [name, file] : files) {
    SCOPED_TRACE(name);
    Bitmap full;
    // The reference for every request: the full decode, turned upright, at its own size.
    ASSERT_TRUE(LoadUprightPicture(file, full).ok());
    for (const SizeRequest& request : Requests()) {
      SCOPED_TRACE(testing::Message() << "own size " << request.width << " x " << request.height << ", "
                                      << request.percent << " %");
      bool sampled = false;
      // LoadsAsStretched stretches whatever did not arrive at the output size, so the pixels are
      // checked whether or not the decoder sampled.
      EXPECT_TRUE(LoadsAsStretched(file, full, request, sampled));
      const PictureSize output = TargetSize(request, {full.width(), full.height()});
      const bool resized = output.width != full.width() || output.height != full.height();
      // An orientation 1 file is stored upright like the plain sources; 3 and 6 must be turned
      // after loading, so their load must come back whole.
      const bool storedUpright = name != "orientation 3" && name != "orientation 6";
      EXPECT_EQ(sampled, resized && storedUpright) << "sampled only when the size changes and nothing turns";
    }
  }
}

// Without a watermark an entry's rows go from the decoder through the
// stretch and the colouring into the encoder: the stream must be the one the
// bitmap route (decode, stretch, colouring, compression) gives, and no
// output bitmap is ever made. A picture to be turned, and a smooth stretch
// that enlarges a side, take the bitmap route.
TEST(SampledJpegLoading, StreamedEntriesCompressAsTheBitmapRoute) {
  if (!HaveTool("cjpeg") || !HaveTool("convert")) GTEST_SKIP() << "cjpeg and ImageMagick's convert make the sources";
  TempDir temp;
  std::vector<std::pair<std::string, fs::path>> files;
  for (const Source& source : Sources()) files.emplace_back(source.name, Make(temp, source));
  files.emplace_back("orientation 6", WithOrientation(temp, files.front().second, 6));
  ConversionSettings plain, sepia, ownColour;
  sepia.ColouringMode = ColouringMode::Sepia;
  sepia.SepiaPercent = 40;
  ownColour.ColouringMode = ColouringMode::OwnColour;
  ownColour.OwnColour = 0x3366CC;
  ownColour.OwnColourPercent = 50;
  ownColour.WhiteFilter = true;
  const std::pair<const char*, const ConversionSettings*> colourings[] = {
      {"no colouring", &plain}, {"sepia", &sepia}, {"own colour", &ownColour}};
  // Reductions at three scales, the unchanged size, an enlargement and an explicit size; each also
  // runs smooth below.
  const SizeRequest requests[] = {{-1, -1, 50}, {-1, -1, 33}, {-1, -1, 20}, {-1, -1, 100}, {-1, -1, 150}, {7, 300, 0}};

  for (const auto& [name, file] : files) {
    Bitmap whole;
    ASSERT_TRUE(LoadUprightPicture(file, whole).ok()) << name;
    for (const auto& [colouringName, colouring] : colourings)
      for (const SizeRequest& asked : requests)
        for (const bool smooth : {false, true}) {
          SizeRequest request = asked;
          request.smooth = smooth;
          SCOPED_TRACE(testing::Message() << name << ", " << colouringName << ", " << request.width << " x "
                                          << request.height << ", " << request.percent << " %"
                                          << (smooth ? ", smooth" : ""));
          // The quality of 85 must match what CompressOutput gets below, or the two streams could
          // not agree.
          EntrySettings settings;
          settings.conversion = *colouring;
          settings.size = request;
          settings.encoder.quality = 85;
          // A fresh workspace per case, so working reflects only this entry: it stays empty when
          // the rows were streamed without an output bitmap.
          PreparationWorkspace workspace;
          const PreparedEntry prepared = PrepareEntry(file.string(), settings, workspace);
          ASSERT_EQ(prepared.outcome, PreparedEntry::Outcome::Ready) << prepared.message;
          const PictureSize output = TargetSize(request, {whole.width(), whole.height()});
          const bool enlarges = output.width > whole.width() || output.height > whole.height();
          // E.g. 150 % enlarges both sides, so only its smooth run keeps a working bitmap, and the
          // turned file keeps one in every case.
          EXPECT_EQ(workspace.working.empty(), name != "orientation 6" && !(smooth && enlarges))
              << "streamed unless turned or enlarged smoothly";

          // A smooth reduction starts from the decoder's reduced scale, as the
          // bitmap route's decode does.
          Bitmap expected = whole, holder;
          if (smooth) {
            ASSERT_TRUE(LoadSizedPicture(file, request, expected).ok());
          } else {
            // Otherwise the whole upright picture is stretched, as the bitmap route does.
            ASSERT_TRUE(SizeWorkingPicture(expected, request, holder).ok());
          }
          // Colouring and compression follow the sizing in the entry's order, so only the streamed
          // route's arithmetic could make a difference.
          ApplyColouring(expected, *colouring);
          JpegImage jpeg;
          ASSERT_TRUE(CompressOutput(expected, jpeg, 85).ok());
          EXPECT_EQ(prepared.width, jpeg.width());
          EXPECT_EQ(prepared.height, jpeg.height());
          // The encoded bytes must be identical, not merely close.
          EXPECT_TRUE(prepared.stream == jpeg.stream());
        }
  }
}

TEST(SampledJpegLoading, SmoothReductionsStartFromASmallerDecode) {
  if (!HaveTool("cjpeg") || !HaveTool("convert")) GTEST_SKIP() << "cjpeg and ImageMagick's convert make the sources";
  TempDir temp;
  // Soft content, as photos have: what the DCT scale leaves out is detail
  // the filter removes anyway.
  const fs::path bmp = temp.Write("soft.bmp", MakeBmp(MakeBitmap(643, 482, [](int x, int y) {
    return Bgr{static_cast<int>(128 + 100 * std::sin(x / 9.0)), (x + 2 * y) % 256, static_cast<int>(128 + 90 * std::cos(y / 13.0))};
  })));
  // A 4-2-0 and a CMYK encoding of the same soft picture, written at high quality.
  std::vector<std::pair<std::string, fs::path>> files = {{"4-2-0", temp / "soft.jpg"}, {"CMYK", temp / "cmyk.jpg"}};
  ASSERT_EQ(std::system(("cjpeg -quality 95 '" + bmp.string() + "' > '" + files[0].second.string() + "'").c_str()), 0);
  ASSERT_EQ(std::system(("convert '" + bmp.string() + "' -colorspace CMYK -quality 95 '" + files[1].second.string() + "'").c_str()), 0);
  // Turned copies of the 4-2-0 file; by the cases below, their smooth reductions still stream,
  // because the stretch comes before the turn.
  for (const int orientation : {3, 6})
    files.emplace_back("orientation " + std::to_string(orientation), WithOrientation(temp, files.front().second, orientation));

  for (const auto& [name, file] : files) {
    Bitmap full;
    ASSERT_TRUE(LoadUprightPicture(file, full).ok());
    // Whether the decode starts at 1/2 scale or smaller, or at full size,
    // its rows go straight into a reducing filter; a stretch that enlarges
    // a side needs the whole picture.
    const struct {
      SizeRequest request;
      // Whether the load must deliver the output size itself.
      bool streamed;
    } cases[] = {
        {{-1, -1, 5, false, false, true}, true},   {{-1, -1, 12, false, false, true}, true},
        {{-1, -1, 24, false, false, true}, true},  {{-1, -1, 26, false, false, true}, true},
        {{-1, -1, 50, false, false, true}, true},  {{40, 700, 0, false, false, true}, false},
        {{30, 20, 0, false, false, true}, true},
    };
    // Every request is smooth; only 40 by 700, which enlarges a side, is expected to take the
    // whole picture.
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << name << ": " << c.request.width << " x " << c.request.height << ", "
                                      << c.request.percent << " %");
      Bitmap expected = full, holder;
      ASSERT_TRUE(SizeWorkingPicture(expected, c.request, holder).ok());
      Bitmap loaded;
      const Result<Delivery> load = LoadSizedPicture(file, c.request, loaded);
      ASSERT_TRUE(load.ok());
      EXPECT_EQ(*load == Delivery::Output, c.streamed);
      ASSERT_EQ(loaded.width(), expected.width());
      ASSERT_EQ(loaded.height(), expected.height());
      // A decode at reduced scale drops detail the full-size filter would see, so only closeness
      // is required: at least 32 dB against the stretch of the full decode.
      EXPECT_GE(Psnr(loaded, expected), 32.0);
    }
  }
}

TEST(SampledJpegLoading, FailsOnAFileCutShortAsTheFullDecodeDoes) {
  if (!HaveTool("cjpeg")) GTEST_SKIP() << "cjpeg makes the source";
  TempDir temp;
  const fs::path whole = Make(temp, {"whole", 161, 243, "cjpeg -quality 90 -sample 2x2 {in} > {out}"});
  Bytes bytes = ReadFile(whole);
  // Keeping three quarters of the bytes drops the end of the file, including its end marker.
  bytes.resize(bytes.size() * 3 / 4);
  const fs::path cut = temp.Write("cut.jpg", bytes);
  Bitmap picture;
  EXPECT_FALSE(LoadUprightPicture(cut, picture).ok());
  // The sized load must fail too, at every scale, instead of returning a picture built from the
  // part that decoded.
  for (const int percent : {1, 10, 50, 99})
    EXPECT_FALSE(LoadSizedPicture(cut, {-1, -1, percent}, picture).ok()) << percent << " %";
}

}  // namespace
}  // namespace lumivo
