#pragma once
// The compressed output picture of a run and the routines around it.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "core/bitmap.h"
#include "core/encoded_picture.h"
#include "core/result.h"

namespace lumivo {

// The compressed output of the JPEG encoder.
using JpegImage = EncodedPicture;

// Compresses 24-bit BGR rows as they come, top first, so that an output
// picture need never exist whole: baseline, 4:2:0, JFIF, the standard
// tables scaled for the quality (0..100, clamped).
class JpegRowEncoder {
 public:
  JpegRowEncoder();
  ~JpegRowEncoder();
  JpegRowEncoder(const JpegRowEncoder&) = delete;
  JpegRowEncoder& operator=(const JpegRowEncoder&) = delete;

  // `memory` is reused for the stream. Refuses sides no JPEG can hold.
  Status Start(int width, int height, int quality, std::vector<std::uint8_t> memory = {});
  // One row of width x 3 bytes, or a whole 24-bit picture of that width;
  // after a failure, rows are ignored and Finish reports it.
  void Write(const std::uint8_t* row);
  void Write(const Bitmap& picture);
  // After the last row: the complete stream (FF D8 ...), or the first failure.
  Result<std::vector<std::uint8_t>> Finish();

 private:
  struct State;
  void Failed();
  void Drop();

  std::unique_ptr<State> state_;
  Status failure_;
};

// Compresses the finished working bitmap at quality 0..100 (clamped), at
// exactly its size, one row high too; an empty one compresses to nothing.
Status CompressOutput(Bitmap& working, JpegImage& jpeg, int quality);

// Writes the compressed stream to the path, replacing a file of that name.
Status SaveJpeg(const JpegImage& jpeg, const std::filesystem::path& path);

}  // namespace lumivo
