/*
 * Encodes a copy of the source, using the encoder the settings choose, into an in-memory output,
 * records the output's size, and decodes that output back into the preview picture.
 */
#include "imaging/encoder_preview.h"

#include <memory>

#include "core/encoded_picture.h"
#include "imaging/picture_loading.h"

namespace lumivo {

Result<RenderedPreview> RenderThroughEncoder(const Bitmap& source, const EncoderSettings& settings) {
  Bitmap picture = source;
  EncodedPicture output;
  const std::unique_ptr<OutputEncoder> encoder = MakeOutputEncoder(settings, output);
  if (Status encoded = EncodePicture(picture, *encoder); !encoded) return encoded.error();
  RenderedPreview preview;
  preview.bytes = output.stream().size();
  // An empty output skips decoding.
  if (output.empty()) return preview;
  if (Status decoded = LoadPictureBytes(output.stream(), "preview", preview.picture); !decoded)
    return decoded.error();
  return preview;
}

}  // namespace lumivo
