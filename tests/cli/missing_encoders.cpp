// Put in front of the AV1 and JPEG XL encoders (LD_PRELOAD): libheif finds
// no AV1 encoder and libjxl makes no encoder, as with a plugin missing or
// broken on the user's machine.
#include <jxl/encode.h>
#include <libheif/heif.h>

extern "C" {

struct heif_error heif_context_get_encoder_for_format(struct heif_context*, enum heif_compression_format,
                                                      struct heif_encoder** encoder) {
  *encoder = nullptr;
  struct heif_error error = {heif_error_Unsupported_feature, heif_suberror_Unsupported_codec, "no AV1 encoder"};
  return error;
}

JxlEncoder* JxlEncoderCreate(const JxlMemoryManager*) {
  return nullptr;
}

}  // extern "C"
