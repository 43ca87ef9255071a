#pragma once
// The adjustments of a picture whose output keeps its transparency (a
// 32-bit picture with straight alpha): each works on the colour as it does
// on an opaque picture and carries the alpha along, so that nothing hidden
// under transparent pixels bleeds into the output.

#include <functional>

#include "core/bitmap.h"
#include "core/result.h"
#include "imaging/colouring.h"

namespace lumivo {

// Brings a Bgra32 picture to `size`. The smooth filter works on colour
// multiplied by alpha and on the alpha itself, then divides again: a
// transparent neighbour's colour never darkens or tints an edge. Nearest
// neighbour picks whole pixels, alpha with them.
Status StretchTransparent(Bitmap& picture, PictureSize size, bool smooth);

// The colouring on the colour of a Bgra32 picture; alpha stays as it is.
void ColourTransparent(Bitmap& picture, const RowColouring& colouring);

// Draws a mark over a Bgra32 picture. `draw` draws it on a 24-bit picture
// (as on an opaque one); `cover` draws the same mark in white on the black
// picture it is given, which tells how much of each pixel the mark covers.
// Where the picture is transparent the mark shows with its own opacity.
Status DrawOverTransparent(Bitmap& picture, const std::function<Status(Bitmap&)>& draw,
                           const std::function<Status(Bitmap&)>& cover);

}  // namespace lumivo
