#include "imaging/avif_encoder.h"

#include "core/text_format.h"
#include "resources/texts.h"

namespace lumivo {

Status AvifEncoder::Encode(const Bitmap& /*picture*/) {
  return Error{FormatText(texts::kEncoderUnavailable, "AVIF", "noch nicht eingebaut"), ErrorKind::Unsupported};
}

}  // namespace lumivo
