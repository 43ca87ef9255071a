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

bool LumivoFuzzAccepts(std::span<const std::uint8_t> bytes) {
  NeedGuiApplication();
  lumivo::JpegDecodeRequest request;
  if (bytes.size() % 3 != 0) {
    request.sampleTo = [](lumivo::PictureSize full) {
      return lumivo::PictureSize{full.width / 3 > 0 ? full.width / 3 : 1, full.height / 3 > 0 ? full.height / 3 : 1};
    };
    request.smooth = bytes.size() % 3 == 2;
  }
  lumivo::Bitmap target;
  if (!lumivo::LoadPictureBytes(bytes, "fuzz", target, request)) return false;
  if (!target.ConvertToBgr24()) std::abort();
  return true;
}
