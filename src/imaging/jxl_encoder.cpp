#include "imaging/jxl_encoder.h"

#include "core/text_format.h"
#include "resources/texts.h"

namespace lumivo {

Status JxlEncoder::Encode(const Bitmap& /*picture*/) {
  return Error{FormatText(texts::kEncoderUnavailable, "JPEG XL", "noch nicht eingebaut"), ErrorKind::Unsupported};
}

}  // namespace lumivo
