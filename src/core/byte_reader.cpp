/*
 * Defines the one failure the bounded byte reader throws when data runs out.
 */
#include "core/byte_reader.h"

#include "core/text_format.h"
#include "resources/texts.h"

namespace lumivo {

void ThrowDataEnd() { throw Failure(FormatText(texts::kCorruptPicture, Translated(texts::kUnexpectedEnd))); }

}  // namespace lumivo
