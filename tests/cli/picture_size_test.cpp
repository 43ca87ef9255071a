// lumivo-batch on pictures at the edges of size: one row high or one column
// wide, written by other programs and checked with djpeg; a header announcing
// more rows than any JPEG can hold.

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "cli_fixture.h"
#include "core/text_format.h"
#include "resources/texts.h"

namespace lumivo::test {
namespace {

struct Decoded {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
};

// djpeg's decode of a JPEG file, as its binary PPM.
Decoded DecodeWithDjpeg(const fs::path& file) {
  Decoded picture;
  const std::string command = "djpeg -pnm '" + file.string() + "'";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return picture;
  int maximum = 0;
  if (std::fscanf(pipe, "P6 %d %d %d", &picture.width, &picture.height, &maximum) == 3 && std::fgetc(pipe) != EOF) {
    picture.rgb.resize(static_cast<std::size_t>(picture.width) * picture.height * 3);
    picture.rgb.resize(std::fread(picture.rgb.data(), 1, picture.rgb.size(), pipe));
  }
  pclose(pipe);
  return picture;
}

class PictureSizeTest : public CliTest {};

TEST_F(PictureSizeTest, OneRowAndOneColumnPicturesKeepTheirSizeAndColour) {
  // rgb(200, 40, 90): a colour whose chroma would show anything white
  // bleeding in below the row.
  const std::array<int, 3> colour = {200, 40, 90};
  const char* const kMakers[][2] = {
      {"im-png.png", "convert -size %dx%d xc:'rgb(200,40,90)' png24:%s"},
      {"netpbm-png.png", "ppmmake rgb:c8/28/5a %d %d | pnmtopng > %s"},
      {"im-bmp.bmp", "convert -size %dx%d xc:'rgb(200,40,90)' BMP3:%s"},
      {"cjpeg.jpg", "ppmmake rgb:c8/28/5a %d %d | cjpeg -quality 100 > %s"},
  };
  const std::pair<int, int> sizes[] = {{1, 1}, {7, 1}, {1, 9}};
  std::vector<std::string> arguments = {"--defaults", "--flat", "--number-on-collision", "--quality", "95", "-o", (temp() / "out").string()};
  struct Made {
    std::string output;
    int width, height;
  };
  std::vector<Made> made;
  for (const auto& [width, height] : sizes) {
    for (const auto& [name, maker] : kMakers) {
      const std::string base = std::to_string(width) + "x" + std::to_string(height) + "-" + name;
      const fs::path source = temp() / "src" / base;
      fs::create_directories(source.parent_path());
      char command[512];
      std::snprintf(command, sizeof command, maker, width, height, source.c_str());
      ASSERT_EQ(std::system(command), 0) << command;
      arguments.push_back(source.string());
      made.push_back({fs::path(base).replace_extension("jpg").string(), width, height});
    }
  }
  const Outcome run = Run(arguments);
  ASSERT_EQ(run.status, 0) << run.err;
  for (const Made& m : made) {
    const Decoded output = DecodeWithDjpeg(temp() / "out" / m.output);
    EXPECT_EQ(output.width, m.width) << m.output;
    EXPECT_EQ(output.height, m.height) << m.output;
    ASSERT_EQ(output.rgb.size(), static_cast<std::size_t>(m.width) * m.height * 3) << m.output;
    for (std::size_t i = 0; i < output.rgb.size(); ++i)
      EXPECT_NEAR(output.rgb[i], colour[i % 3], 6) << m.output << " byte " << i;
  }
}

TEST_F(PictureSizeTest, ABitmapAnnouncingMillionsOfRowsIsTooLargeAtOnce) {
  // 16 x 16,777,216 pixels in run-length data that ends after its first
  // row: within the pixel limit, but no JPEG holds that many rows.
  std::vector<std::uint8_t> bytes = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 62, 0, 0, 0, 40, 0, 0, 0, 16, 0, 0, 0,
                                     0,   0,   0, 1, 1, 0, 8, 0, 1, 0, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0, 0,  0,
                                     0,   0,   2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 255, 255, 0, 16, 1, 0, 0, 0, 1};
  bytes[2] = static_cast<std::uint8_t>(bytes.size());
  const fs::path source = temp().Write("hoch.bmp", bytes);
  const Outcome run = Run({"--defaults", "-o", (temp() / "out").string(), source.string()});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find(FormatText(texts::kPictureTooLarge, 16, 16777216)), std::string::npos) << run.err;
}

TEST_F(PictureSizeTest, ASideBeyondTheJpegLimitCountsOnlyWhereTheOutputKeepsIt) {
  const fs::path source = temp() / "panorama.png";
  ASSERT_EQ(std::system(("pgmmake 0.5 70000 2 | pnmtopng > " + source.string()).c_str()), 0);
  const Outcome fitted = Run({"--defaults", "--fit", "1600", "-o", (temp() / "out").string(), source.string()});
  EXPECT_EQ(fitted.status, 0) << fitted.err;
  const Outcome whole = Run({"--defaults", "-o", (temp() / "out").string(), source.string()});
  EXPECT_EQ(whole.status, 1);
  EXPECT_NE(whole.err.find(FormatText(texts::kPictureTooLarge, 70000, 2)), std::string::npos) << whole.err;
}

TEST_F(PictureSizeTest, APictureBeyondTheMemoryBudgetFailsAsTooLargeAndTheRestConverts) {
  // 3000 x 3000 pixels held whole take more than 16 MiB (Adam7 passes need
  // the whole picture); 1800 x 1800 with their output fit.
  const fs::path large = temp() / "gross.png";
  const fs::path small = temp() / "klein.png";
  ASSERT_EQ(std::system(("pgmmake 0.5 3000 3000 | pnmtopng -interlace > " + large.string()).c_str()), 0);
  ASSERT_EQ(std::system(("pgmmake 0.5 1800 1800 | pnmtopng > " + small.string()).c_str()), 0);
  const Outcome run =
      Run({"--defaults", "-j", "2", "--memory", "16M", "-o", (temp() / "out").string(), large.string(), small.string()});
  EXPECT_EQ(run.status, 1);
  const auto refusedFor = [&](int mebibytes) {
    return run.err.find(FormatText(texts::kPictureOverMemoryBudget, mebibytes, 16)) != std::string::npos;
  };
  bool refused = false;
  for (int mebibytes = 17; mebibytes <= 64; ++mebibytes) refused = refused || refusedFor(mebibytes);
  EXPECT_TRUE(refused) << run.err;
  std::vector<std::string> outputs;
  for (const auto& entry : fs::recursive_directory_iterator(temp() / "out"))
    if (entry.is_regular_file()) outputs.push_back(entry.path().filename().string());
  EXPECT_EQ(outputs, std::vector<std::string>{"[0001]_klein.jpg"});
}

// The watermark picture stays in memory for the whole run: it loads within
// the budget, and the entries share what is left beside it.
TEST_F(PictureSizeTest, TheWatermarkPictureCountsInTheMemoryBudget) {
  const fs::path mark = temp() / "zeichen.png";
  const fs::path photo = temp() / "foto.png";
  ASSERT_EQ(std::system(("pgmmake 0.5 3000 3000 | pgmtoppm red | pnmtopng > " + mark.string()).c_str()), 0);
  ASSERT_EQ(std::system(("pgmmake 0.5 2000 2000 | pnmtopng > " + photo.string()).c_str()), 0);
  const Outcome refused = Run({"--defaults", "--picture", mark.string(), "--memory", "16M", "-o",
                               (temp() / "out").string(), photo.string()});
  EXPECT_EQ(refused.status, 2) << refused.err;
  EXPECT_NE(refused.err.find(mark.string()), std::string::npos) << refused.err;
  EXPECT_FALSE(fs::exists(temp() / "out" / "[0001]_foto.jpg"));
  // 27 MB of watermark leave too little of 32 MiB for the photo.
  const Outcome crowded = Run({"--defaults", "--picture", mark.string(), "--memory", "32M", "-o",
                               (temp() / "out").string(), photo.string()});
  EXPECT_EQ(crowded.status, 1) << crowded.err;
  const Outcome roomy = Run({"--defaults", "--picture", mark.string(), "--memory", "64M", "-o",
                             (temp() / "out").string(), photo.string()});
  EXPECT_EQ(roomy.status, 0) << roomy.err;
}

// A reduction that the reader makes as it decodes holds only the output:
// it needs little of the budget, in either stretch and from PNG and JPEG.
TEST_F(PictureSizeTest, AReductionMadeWhileDecodingNeedsOnlyItsOutputInTheBudget) {
  const fs::path png = temp() / "gross.png";
  const fs::path jpeg = temp() / "gross.jpg";
  ASSERT_EQ(std::system(("pgmmake 0.5 3000 3000 | pnmtopng > " + png.string()).c_str()), 0);
  ASSERT_EQ(std::system(("pgmmake 0.5 3000 3000 | cjpeg > " + jpeg.string()).c_str()), 0);
  for (const char* stretch : {"--no-smooth", "--smooth"}) {
    const fs::path out = temp() / (std::string("out") + stretch);
    // At 50 % the smooth stretch takes the JPEG's rows at full size.
    for (const char* size : {"25%", "50%"}) {
      const Outcome run = Run({"--defaults", stretch, "--size", size, "--memory", "16M", "-o", (out / size).string(),
                               png.string(), jpeg.string()});
      EXPECT_EQ(run.status, 0) << stretch << " " << size << ": " << run.err;
    }
  }
}

}  // namespace
}  // namespace lumivo::test
