/*
 * Header checks every route shares, made before any pixel is allocated or decoded.
 */
#include "core/output_route.h"

#include "core/memory_budget.h"

namespace lumivo {

Status CheckSourceLimits(const OutputRoute& route, std::int64_t width, std::int64_t height) {
  if (Status size = CheckPictureSize(width, height); !size) return size;
  // Narrowed to int only after CheckPictureSize has accepted the size; the JPEG side limit applies
  // to the plan's output, not to the source.
  const PictureSize output = route.Plan({static_cast<int>(width), static_cast<int>(height)}).output;
  return CheckJpegSides(output.width, output.height);
}

Status CheckSourceSize(const OutputRoute& route, std::int64_t width, std::int64_t height) {
  if (Status limits = CheckSourceLimits(route, width, height); !limits) return limits;
  // Reserves the full source at 4 bytes a pixel, whatever the output size.
  return ReservePictureMemory(width, height);
}

void AllocatePicture(Bitmap& target, const OutputRoute& route, std::int64_t width, std::int64_t height,
                     PixelFormat format) {
  if (Status size = CheckSourceLimits(route, width, height); !size) throw TooLarge(size.message());
  AllocatePicture(target, width, height, format);
}

}  // namespace lumivo
