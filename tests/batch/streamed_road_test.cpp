// Every reader's rows, streamed from the decoder through the reduction, the
// colouring and a watermark's band into the encoder, make the very bytes
// the bitmap route makes (the whole picture loaded, stretched, coloured,
// marked and compressed).
#include <gtest/gtest.h>

#include <string>

#include "batch/entry_preparation.h"
#include "batch/picture_road.h"
#include "imaging/jpeg_output.h"
#include "imaging/watermark.h"
#include "support/reader_data.h"

namespace lumivo {
namespace {

using test::ReaderDataCase;
using test::ReaderDataCases;

TEST(StreamedRoad, EveryReaderMakesTheBytesOfTheBitmapRoute) {
  ConversionSettings plain, sepia, marked;
  plain.ColouringMode = ColouringMode::None;
  plain.WatermarkMode = WatermarkMode::None;
  sepia = plain;
  sepia.ColouringMode = ColouringMode::Sepia;
  sepia.SepiaPercent = 60;
  // Low in the picture: the rows above it stream, the band is held.
  marked = sepia;
  marked.WatermarkMode = WatermarkMode::Text;
  marked.WatermarkText = "Lumivo";
  marked.WatermarkPosition = kBottomRight;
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
        settings.quality = 80;
        PreparationWorkspace workspace;
        const PreparedEntry prepared = PrepareEntry(golden.file.string(), settings, workspace);
        ASSERT_EQ(prepared.outcome, PreparedEntry::Outcome::Ready) << prepared.message;
        if (workspace.working.empty()) ++streamed;

        Bitmap expected = whole, scratch;
        ASSERT_TRUE(AdjustPicture(expected, settings, scratch).ok());
        JpegImage jpeg;
        ASSERT_TRUE(CompressOutput(expected, jpeg, 80).ok());
        EXPECT_TRUE(prepared.stream == jpeg.stream());
      }
  }
  EXPECT_GT(streamed, 100) << "the rows of readers that hand them over from the top go to the encoder";
}

}  // namespace
}  // namespace lumivo
