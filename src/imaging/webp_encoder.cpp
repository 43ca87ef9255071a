#include "imaging/webp_encoder.h"

#include "core/text_format.h"
#include "resources/texts.h"

namespace lumivo {

Status WebpEncoder::Encode(const Bitmap& /*picture*/) {
  return Error{FormatText(texts::kEncoderUnavailable, "WebP", "noch nicht eingebaut"), ErrorKind::Unsupported};
}

}  // namespace lumivo
