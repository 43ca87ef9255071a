// Every reader's rows, streamed from the decoder through the reduction and
// the colouring into the encoder, make the very bytes the bitmap route
// makes (the whole picture loaded, stretched, coloured and compressed).
#include <gtest/gtest.h>

#include <string>

#include "batch/entry_preparation.h"
#include "batch/picture_road.h"
#include "imaging/jpeg_output.h"
#include "support/reader_data.h"

namespace lumivo {
namespace {

using test::ReaderDataCase;
using test::ReaderDataCases;

TEST(StreamedRoad, EveryReaderMakesTheBytesOfTheBitmapRoute) {
  ConversionSettings plain, sepia;
  plain.ColouringMode = ColouringMode::None;
  plain.WatermarkMode = WatermarkMode::None;
  sepia = plain;
  sepia.ColouringMode = ColouringMode::Sepia;
  sepia.SepiaPercent = 60;
  const SizeRequest sizes[] = {{}, {-1, -1, 50}, {-1, -1, 50, false, false, true}, {-1, -1, 150}, {7, 5}};
  int streamed = 0;
  for (const ReaderDataCase& golden : ReaderDataCases()) {
    if (golden.failure || golden.expected.empty()) continue;
    SCOPED_TRACE(golden.file.string());
    Bitmap whole;
    ASSERT_TRUE(LoadUprightPicture(golden.file, whole).ok());
    for (const SizeRequest& size : sizes)
      for (const ConversionSettings* colouring : {&plain, &sepia}) {
        SCOPED_TRACE(testing::Message() << size.width << " x " << size.height << ", " << size.percent << " %"
                                        << (size.smooth ? ", smooth" : "") << (colouring == &sepia ? ", sepia" : ""));
        EntrySettings settings;
        settings.conversion = *colouring;
        settings.size = size;
        settings.quality = 80;
        PreparationWorkspace workspace;
        const PreparedEntry prepared = PrepareEntry(golden.file.string(), settings, workspace);
        ASSERT_EQ(prepared.outcome, PreparedEntry::Outcome::Ready) << prepared.message;
        if (workspace.working.empty()) ++streamed;

        Bitmap expected = whole, scratch;
        ASSERT_TRUE(SizeWorkingPicture(expected, size, scratch).ok());
        ApplyColouring(expected, *colouring);
        JpegImage jpeg;
        ASSERT_TRUE(CompressOutput(expected, jpeg, 80).ok());
        EXPECT_TRUE(prepared.stream == jpeg.stream());
      }
  }
  EXPECT_GT(streamed, 100) << "the rows of readers that hand them over from the top go to the encoder";
}

}  // namespace
}  // namespace lumivo
