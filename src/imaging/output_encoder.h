#pragma once
// The last stage of the road of one picture: the output's rows, 24-bit BGR,
// top first, each once, into a compressed stream. A format whose library
// takes rows (JPEG) compresses them as they come; one whose library wants
// the whole picture collects them first (CollectingEncoder).

#include <cstdint>

#include "core/bitmap.h"
#include "core/result.h"
#include "imaging/jpeg_output.h"

namespace lumivo {

class OutputEncoder : public RowSink {
 public:
  // Starts an output of this size; refuses sizes its format cannot hold.
  virtual Status Start(PictureSize size) = 0;
  // After the last row (or without a start, for an empty picture): the
  // output is made, or the first failure is answered.
  virtual Status Finish() = 0;
};

// Hands a finished picture, turned to 24-bit, row by row to the encoder; an
// empty picture makes an empty output.
Status EncodePicture(Bitmap& picture, OutputEncoder& encoder);

// JPEG at a quality 0..100 into `output`, whose memory it reuses.
class JpegEncoder final : public OutputEncoder {
 public:
  JpegEncoder(int quality, JpegImage& output) : quality_(quality), output_(output) {}
  Status Start(PictureSize size) override;
  void Take(const std::uint8_t* row) override { encoder_.Write(row); }
  Status Finish() override;

 private:
  int quality_;
  JpegImage& output_;
  JpegRowEncoder encoder_;
  PictureSize size_;
};

// An encoder whose library wants the whole picture: the rows are collected
// (within the memory budget) and handed over at the end.
class CollectingEncoder : public OutputEncoder {
 public:
  Status Start(PictureSize size) override;
  void Take(const std::uint8_t* row) override;
  Status Finish() override;

 protected:
  // The whole output, 24-bit; empty for an empty picture.
  virtual Status Encode(const Bitmap& picture) = 0;

 private:
  Bitmap picture_;
  int rows_ = 0;
};

}  // namespace lumivo
