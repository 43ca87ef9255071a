#pragma once
// The check every sampled route shares: a picture loaded at its output size
// must be byte for byte the whole picture stretched.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "imaging/sizing.h"
#include "batch/upright_loading.h"

namespace lumivo::test {

// The bits after a row's last pixel are not the picture's.
inline bool SameBytes(const Bitmap& a, const Bitmap& b) {
  if (a.width() != b.width() || a.height() != b.height() || a.format() != b.format()) return false;
  const std::size_t bits = static_cast<std::size_t>(a.width()) * BitsPerPixel(a.format());
  const auto lastMask = static_cast<std::uint8_t>(0xFF00 >> (bits % 8 ? bits % 8 : 8));
  for (int y = 0; y < a.height(); ++y) {
    if (std::memcmp(a.Row(y), b.Row(y), bits / 8) != 0) return false;
    if (bits % 8 && ((a.Row(y)[bits / 8] ^ b.Row(y)[bits / 8]) & lastMask) != 0) return false;
  }
  return true;
}

// Loads `file` as an entry does for `request` and stretches what did not
// come at the output size; `whole` is the file loaded upright at its own
// size. `sampled` tells whether the load gave the output size itself.
inline ::testing::AssertionResult LoadsAsStretched(const std::filesystem::path& file, const Bitmap& whole,
                                                   const SizeRequest& request, bool& sampled) {
  Bitmap expected = whole, holder, scratch, loaded;
  if (!SizeWorkingPicture(expected, request, holder).ok()) return ::testing::AssertionFailure() << "no stretch";
  JpegDecodeRequest decode;
  decode.sampleTo = [&request](PictureSize size) { return TargetSize(request, size); };
  const Result<Decoded> load = LoadUprightPicture(file, loaded, scratch, decode);
  if (!load) return ::testing::AssertionFailure() << load.error().message;
  sampled = *load == Decoded::Sampled;
  if (!sampled && !SizeWorkingPicture(loaded, request, holder).ok())
    return ::testing::AssertionFailure() << "no stretch after the load";
  if (!SameBytes(loaded, expected)) return ::testing::AssertionFailure() << "other pixels than the stretch";
  return ::testing::AssertionSuccess();
}

}  // namespace lumivo::test
