/*
 * Feeds any bytes to the TIFF loader; a Failure refuses them, and a loaded picture is accepted
 * only when its conversion to BGR24 succeeds.
 */
#include "core/bitmap.h"
#include "core/result.h"
#include "fuzz_harness.h"
#include "readers/tiff_image.h"

bool LumivoFuzzAccepts(std::span<const std::uint8_t> bytes) {
  lumivo::Bitmap target;
  try {
    lumivo::WholePicture whole;
    lumivo::LoadTiffImage(bytes, target, whole);
  } catch (const lumivo::Failure&) {
    return false;
  }
  return target.ConvertToBgr24().ok();
}
