#pragma once
// Pictures for the Start page's preview: taken down the road of one picture
// to the box's size (a JPEG shrunk on load), so that painting never scales
// a photo. They take values and touch no widget, so that they run off the
// window's thread.

#include <QImage>
#include <QSize>

#include <cstdint>
#include <filesystem>
#include <span>

#include "core/bitmap.h"
#include "core/result.h"

namespace lumivo::app {

// The picture as it is, in 24 or 32 bits, in an image of its own; null
// where it cannot be converted.
QImage ToQImage(Bitmap picture);

// The picture scaled down (never up) to fit the box, keeping its aspect.
QImage FitImage(Bitmap picture, QSize box);

// A source file as the run converts it (upright), fitted to the box.
Result<QImage> LoadPreview(const std::filesystem::path& file, QSize box);

// A compressed output fitted to the box.
QImage DecodePreview(std::span<const std::uint8_t> jpeg, QSize box);

}  // namespace lumivo::app
