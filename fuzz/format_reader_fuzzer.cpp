// One reader (LUMIVO_READER, set by the build) on any bytes, its metadata
// blocks too: a Failure or an empty picture is a refusal; a picture it does
// load must turn into the working bitmap.
#include <cstdlib>

#include "fuzz_harness.h"
#include "readers/registered_classes.h"

bool LumivoFuzzAccepts(std::span<const std::uint8_t> bytes) {
  // The metadata blocks are read from the same bytes, and never throw.
  if (lumivo::LUMIVO_READER.metadata) (void)lumivo::LUMIVO_READER.metadata(bytes);
  lumivo::Bitmap picture;
  try {
    lumivo::LUMIVO_READER.load(bytes, picture);
  } catch (const lumivo::Failure&) {
    return false;
  }
  if (!picture.ConvertToBgr24()) std::abort();
  return !picture.empty();  // the run fails an empty picture
}
