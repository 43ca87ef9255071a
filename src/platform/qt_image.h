#pragma once
// Qt images and the working bitmap: wrapped without copying, or drawn
// into a fresh bitmap.

#include <QImage>

#include "core/bitmap.h"
#include "core/result.h"

namespace lumivo::platform {

// A QImage that paints straight into a 24-bit bitmap; valid while the
// bitmap keeps its size and format.
QImage WrapBitmap(Bitmap& bitmap);
QImage WrapBitmap(const Bitmap& bitmap);

// Draws a loaded platform picture at its natural size onto a fresh white
// 24-bit bitmap; an empty picture is refused.
// Takes the picture to free each copy as soon as the next one is made.
Status DrawPlatformPicture(QImage picture, Bitmap& target);

}  // namespace lumivo::platform
