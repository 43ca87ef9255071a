#pragma once
// Pictures that other programs decoded, read back from PAM/PNM files for
// comparing an encoder's output with its source.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "core/bitmap.h"

namespace lumivo::test {

// Four bytes per pixel, B,G,R,A, rows top first; alpha 255 where the file
// has none (`alpha` false).
struct DecodedPicture {
  int width = 0;
  int height = 0;
  bool alpha = false;
  std::vector<std::uint8_t> bgra;
};

// A P5, P6 or P7 (GRAYSCALE, RGB and their _ALPHA) file of 8-bit samples.
std::optional<DecodedPicture> ReadPam(const std::filesystem::path& file);

// The peak signal-to-noise ratio over blue, green, red, and alpha when the
// source (Bgr24 or Bgra32 of the decoded size) has it; 99 when equal.
double Psnr(const Bitmap& source, const DecodedPicture& decoded);
// The same over blue, green, red of two decoded pictures of one size.
double Psnr(const std::vector<std::uint8_t>& bgra, const DecodedPicture& decoded);

// Whether the program is on the PATH.
bool HasTool(std::string_view name);

}  // namespace lumivo::test
