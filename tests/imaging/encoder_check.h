#pragma once
// What the encoders' tests share: pictures made in code, the encoder run on
// one, the decoded file (a PAM or PPM from the format's own decoder) read
// back, and the comparisons.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "core/bitmap.h"
#include "core/metadata_blocks.h"
#include "core/result.h"
#include "imaging/output_encoder.h"

namespace lumivo::test {

enum class Fixture { Photo, Alpha, Grey };

struct PictureCase {
  const char* name;
  Fixture kind;
  int width, height;
};

// A table test's name from a picture case and the lossless switch.
std::string PictureCaseName(const ::testing::TestParamInfo<std::tuple<PictureCase, bool>>& instance);

// Photo: smooth colour with some detail, Bgr24. Alpha: the same as Bgra32
// with alpha rising from 0 left to 255 right and colour kept under it.
// Grey: Bgr24 with blue = green = red.
Bitmap MakeFixture(Fixture kind, int width, int height);

// The picture through an encoder of these settings, with the blocks.
Result<EncodedPicture> EncodeWith(const EncoderSettings& settings, Bitmap picture, const MetadataBlocks& blocks = {});

// The output written as `file`, decoded by `decode` (a shell command in
// which IN and OUT stand for the file and the PAM or PPM it writes) and
// read back.
Result<Bitmap> DecodedBy(const EncodedPicture& output, const std::filesystem::path& file, const std::string& decode);

// A binary PAM (RGB or RGB_ALPHA, maxval 255) or PPM as Bgra32, alpha 255
// where the file has none.
Result<Bitmap> ReadPamPicture(const std::filesystem::path& file);

// Whether the decoded pixels equal the source's, alpha too (255 for a
// Bgr24 source).
::testing::AssertionResult SamePixels(const Bitmap& source, const Bitmap& decoded);

// Peak signal to noise of the colours, both laid over white, in dB.
double PsnrOverWhite(const Bitmap& source, const Bitmap& decoded);

// The largest difference of an alpha value (255 taken for a Bgr24 source).
int MostAlphaDifference(const Bitmap& source, const Bitmap& decoded);

// A TIFF structure as exiftool writes EXIF alone (Make "Lumivo", Model
// "Probe", the resolution, an Exif IFD with its version and
// DateTimeOriginal), as the metadata stage hands it over; empty without
// exiftool.
std::vector<std::uint8_t> TestExif();

// Whether exiftool reads the test blocks' values from the file (EXIF, XMP
// title, profile description) and validates it without complaint.
::testing::AssertionResult ShowsTheTestMetadata(const std::filesystem::path& file);

// An XMP packet with the title "Hallo Welt".
std::vector<std::uint8_t> TestXmp();

}  // namespace lumivo::test
