// Every reader's rows, streamed from the decoder through the reduction, the
// colouring and a watermark's band into the encoder, make the very bytes
// the bitmap route makes (the whole picture loaded, stretched, coloured,
// marked and compressed).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "batch/entry_preparation.h"
#include "batch/picture_road.h"
#include "core/file_bytes.h"
#include "imaging/jpeg_output.h"
#include "imaging/picture_loading.h"
#include "imaging/watermark.h"
#include "support/reader_data.h"
#include "support/temp_dir.h"

namespace lumivo {
namespace {

using test::ReaderDataCase;
using test::ReaderDataCases;

// Each golden file goes through PrepareEntry under five sizes and three sets of adjustments. The
// resulting bytes must equal those of the whole upright picture adjusted by AdjustPicture and
// compressed at the same quality of 80, so any deviation in the streamed path shows up as unequal
// streams.
TEST(StreamedRoad, EveryReaderMakesTheBytesOfTheBitmapRoute) {
  ConversionSettings plain, sepia, marked;
  plain.ColouringMode = ColouringMode::None;
  plain.WatermarkMode = WatermarkMode::None;
  // Each set copies the one before and changes one thing: sepia adds only the colouring, and
  // marked adds only the text watermark on top of it.
  sepia = plain;
  sepia.ColouringMode = ColouringMode::Sepia;
  sepia.SepiaPercent = 60;
  // Low in the picture: the rows above it stream, the band is held.
  marked = sepia;
  marked.WatermarkMode = WatermarkMode::Text;
  marked.WatermarkText = "Lumivo";
  marked.WatermarkPosition = kBottomRight;
  // These are the empty request, 50 percent, 50 percent with the smooth flag set, 150 percent and
  // a fixed 7 x 5.
  const SizeRequest sizes[] = {{}, {-1, -1, 50}, {-1, -1, 50, false, false, true}, {-1, -1, 150}, {7, 5}};
  int streamed = 0;
  for (const ReaderDataCase& golden : ReaderDataCases()) {
    if (golden.failure || golden.expected.empty()) continue;
    SCOPED_TRACE(golden.file.string());
    Bitmap whole;
    ASSERT_TRUE(LoadUprightPicture(golden.file, whole).ok());
    for (const SizeRequest& size : sizes)
      for (const ConversionSettings* adjustments : {&plain, &sepia, &marked}) {
        SCOPED_TRACE(testing::Message() << size.width << " x " << size.height << ", " << size.percent << " %"
                                        << (size.smooth ? ", smooth" : "") << (adjustments == &sepia ? ", sepia" : "")
                                        << (adjustments == &marked ? ", sepia and a text" : ""));
        EntrySettings settings;
        settings.conversion = *adjustments;
        settings.size = size;
        settings.encoder.quality = 80;
        PreparationWorkspace workspace;
        const PreparedEntry prepared = PrepareEntry(golden.file.string(), settings, workspace);
        ASSERT_EQ(prepared.outcome, PreparedEntry::Outcome::Ready) << prepared.message;
        // An entry that leaves workspace.working empty is counted as streamed. The final check
        // needs more than 100 of these across all files and combinations, so the streamed path is
        // not skipped silently.
        if (workspace.working.empty()) ++streamed;

        // The expected bitmap starts from a fresh copy of the picture loaded once per file, so one
        // combination's adjustments never leak into the next.
        Bitmap expected = whole, scratch;
        ASSERT_TRUE(AdjustPicture(expected, settings, scratch).ok());
        JpegImage jpeg;
        ASSERT_TRUE(CompressOutput(expected, jpeg, 80).ok());
        EXPECT_TRUE(prepared.stream == jpeg.stream());
      }
  }
  EXPECT_GT(streamed, 100) << "the rows of readers that hand them over from the top go to the encoder";
}

// A source of 16 MB or more is mapped, not read, and its pages leave memory
// behind the decoder: it converts to the bytes a source read whole gives.
TEST(StreamedRoad, AMappedSourceMakesTheBytesOfOneReadWhole) {
  const test::TempDir temp;
  // The samples take 2400 x 2400 x 3 = 17,280,000 bytes, above the 16 MB mark that the size check
  // against kMappedFileBytes demands.
  constexpr int kWidth = 2400, kHeight = 2400;
  std::string ppm = "P6\n" + std::to_string(kWidth) + " " + std::to_string(kHeight) + "\n255\n";
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      ppm += {static_cast<char>(x * 7 + y), static_cast<char>(y * 3 ^ x), static_cast<char>((x * y) >> 5)};
  const auto source = temp.Write("large.ppm", ppm);
  const auto png = temp / "large.png";
  // Compression 0 keeps the PNG at least as large as its raw samples, so it passes the same size
  // check.
  ASSERT_EQ(std::system(("pnmtopng -compression 0 '" + source.string() + "' > '" + png.string() + "'").c_str()), 0);
  for (const auto& file : {source, png}) {
    SCOPED_TRACE(file.string());
    ASSERT_GE(std::filesystem::file_size(file), kMappedFileBytes);
    for (const SizeRequest& size : {SizeRequest{-1, -1, 50}, SizeRequest{-1, -1, 30, false, false, true}}) {
      EntrySettings settings;
      settings.conversion.ColouringMode = ColouringMode::None;
      settings.conversion.WatermarkMode = WatermarkMode::None;
      settings.size = size;
      settings.encoder.quality = 80;
      PreparationWorkspace workspace;
      const PreparedEntry prepared = PrepareEntry(file.string(), settings, workspace);
      ASSERT_EQ(prepared.outcome, PreparedEntry::Outcome::Ready) << prepared.message;

      // The reference reads the whole file into memory and then loads and sizes it; with colouring
      // and watermark both off, sizing is the only change before compression.
      const auto bytes = ReadFileBytes(file);
      ASSERT_TRUE(bytes);
      Bitmap expected, scratch;
      ASSERT_TRUE(LoadPictureBytes(*bytes, file, expected).ok());
      ASSERT_TRUE(SizeWorkingPicture(expected, size, scratch).ok());
      JpegImage jpeg;
      ASSERT_TRUE(CompressOutput(expected, jpeg, 80).ok());
      EXPECT_TRUE(prepared.stream == jpeg.stream());
    }
  }
}

}  // namespace
}  // namespace lumivo
