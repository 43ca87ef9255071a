#pragma once
// The last stage of the road of one picture: the output's rows, top first,
// each once, into a file's bytes. A format whose library takes rows (JPEG,
// PNG) compresses them as they come; one whose library wants the whole
// picture collects them first (CollectingEncoder).

#include <cstdint>
#include <memory>
#include <string_view>

#include "core/bitmap.h"
#include "core/encoded_picture.h"
#include "core/metadata_blocks.h"
#include "core/output_format.h"
#include "core/result.h"
#include "imaging/jpeg_output.h"

namespace lumivo {

// How an output is encoded. The quality 0..100 is mapped onto each
// library's own scale; the effort counts as vips counts it (0 fastest,
// 9 slowest and smallest, kDefaultEffort the format's usual default).
struct EncoderSettings {
  OutputFormat format = OutputFormat::Jpeg;
  int quality = 50;
  bool lossless = false;  // WebP, AVIF, JPEG XL; PNG always is, JPEG never
  int effort = kDefaultEffort;
  // The library's own threads: 1 when the run prepares several entries at
  // once (they fill the cores already), 0 for as many as there are cores.
  int threads = 1;
};

class OutputEncoder : public RowSink {
 public:
  // Whether the format holds alpha: then rows may come as Bgra32, with
  // straight (not premultiplied) alpha.
  virtual bool keepsAlpha() const { return false; }
  // Starts an output of this size whose rows come as `rows`: Bgr24, or
  // Bgra32 when keepsAlpha(). Refuses sizes its format cannot hold.
  virtual Status Start(PictureSize size, PixelFormat rows) = 0;
  // The metadata the container is to carry, given before Finish: the EXIF
  // block patched to the output (sizes, orientation 1, thumbnail turned),
  // the XMP packet, the ICC profile. The JPEG encoder ignores it: a JPEG's
  // metadata is put in when the output is written.
  virtual void SetMetadata(MetadataBlocks /*blocks*/) {}
  // After the last row (or without a start, for an empty picture): the
  // output is made, or the first failure is answered.
  virtual Status Finish() = 0;
};

// The encoder of the settings' format, writing into `output`, whose memory
// it may reuse.
std::unique_ptr<OutputEncoder> MakeOutputEncoder(const EncoderSettings& settings, EncodedPicture& output);

// Hands a finished picture row by row to the encoder: with its alpha when
// it is transparent and the encoder keeps alpha, otherwise turned to
// 24-bit (laid over white). An empty picture makes an empty output.
Status EncodePicture(Bitmap& picture, OutputEncoder& encoder);

// JPEG at a quality 0..100 into `output`, whose memory it reuses.
class JpegEncoder final : public OutputEncoder {
 public:
  JpegEncoder(int quality, EncodedPicture& output) : quality_(quality), output_(output) {}
  Status Start(PictureSize size, PixelFormat rows) override;
  void Take(const std::uint8_t* row) override { encoder_.Write(row); }
  Status Finish() override;

 private:
  int quality_;
  EncodedPicture& output_;
  JpegRowEncoder encoder_;
  PictureSize size_;
};

// An encoder whose library wants the whole picture: the rows are collected
// (within the memory budget, with what the library holds beside them) and
// handed over at the end.
class CollectingEncoder : public OutputEncoder {
 public:
  // The order a library takes a pixel's colours in: B G R [A] as the rows
  // come, or R G B [A], swapped while they are collected.
  enum class Order { Bgr, Rgb };
  // A side over `maximumSide` (the format's own limit) is refused at the start.
  CollectingEncoder(const EncoderSettings& settings, EncodedPicture& output, int maximumSide, Order order = Order::Bgr)
      : settings_(settings), output_(output), maximumSide_(maximumSide), order_(order) {}
  bool keepsAlpha() const override { return true; }
  Status Start(PictureSize size, PixelFormat rows) override;
  void Take(const std::uint8_t* row) override;
  Status Finish() override;
  void SetMetadata(MetadataBlocks blocks) override { metadata_ = std::move(blocks); }

 protected:
  // The whole output, Bgr24 or Bgra32 as the rows came (their colours in
  // the collecting order), into output(); never empty.
  virtual Status Encode(const Bitmap& picture) = 0;
  // What the library holds beside the collected picture while it encodes
  // one of this size, reserved with it.
  virtual std::uint64_t LibraryBytes(PictureSize /*size*/, PixelFormat /*rows*/) const { return 0; }
  const EncoderSettings& settings() const { return settings_; }
  const MetadataBlocks& metadata() const { return metadata_; }
  EncodedPicture& output() { return output_; }

 private:
  EncoderSettings settings_;
  EncodedPicture& output_;
  int maximumSide_;
  Order order_;
  Bitmap picture_;
  int rows_ = 0;
  MetadataBlocks metadata_;
};

}  // namespace lumivo
