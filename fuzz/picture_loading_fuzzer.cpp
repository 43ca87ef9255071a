// The whole loading route on any bytes, as a source file takes it: the
// content lookup, the reader that claims the bytes, else the platform
// loader (JPEG, bitmaps, icons, GIF, metafiles). Accepted: a picture came
// out, which must then turn into the working bitmap. The input's length
// picks how it loads, so that every input still reads as the file it is:
// whole, or reduced to a third while it decodes, nearest neighbour or smooth.
#include <cstdlib>
#include <span>

#include "fuzz_harness.h"
#include "gui_application.h"
#include "imaging/picture_loading.h"
#include "imaging/sizing.h"

bool LumivoFuzzAccepts(std::span<const std::uint8_t> bytes) {
  NeedGuiApplication();
  lumivo::SizeRequest size;
  if (bytes.size() % 3 != 0) {
    size.percent = 33;
    size.smooth = bytes.size() % 3 == 2;
  }
  lumivo::SizedRoute route(size);
  lumivo::Bitmap target;
  if (!lumivo::LoadPictureBytes(bytes, "fuzz", target, route)) return false;
  if (!target.ConvertToBgr24()) std::abort();
  return true;
}
