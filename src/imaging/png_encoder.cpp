#include "imaging/png_encoder.h"

#include "core/text_format.h"
#include "resources/texts.h"

namespace lumivo {

Status PngEncoder::Start(PictureSize /*size*/, PixelFormat /*rows*/) {
  failure_ = Error{FormatText(texts::kEncoderUnavailable, "PNG", "noch nicht eingebaut"), ErrorKind::Unsupported};
  return failure_;
}

void PngEncoder::Take(const std::uint8_t* /*row*/) {}

Status PngEncoder::Finish() {
  output_.Clear();
  return failure_;
}

}  // namespace lumivo
