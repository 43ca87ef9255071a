#pragma once
// The check every sampled route shares: a picture loaded at its output size
// must be byte for byte the whole picture stretched (a smooth stretch fed
// from the bottom within the rounding of its filter run the other way).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "imaging/sizing.h"
#include "batch/picture_road.h"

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

// Peak signal to noise of two pictures of one size and format, in dB.
inline double Psnr(const Bitmap& a, const Bitmap& b) {
  double squares = 0;
  for (int y = 0; y < a.height(); ++y)
    for (std::size_t i = 0; i < a.rowBytes(); ++i) squares += std::pow(a.Row(y)[i] - b.Row(y)[i], 2);
  return 10 * std::log10(255.0 * 255.0 * static_cast<double>(a.rowBytes()) * a.height() / std::max(squares, 1.0));
}

// The largest difference of one byte between two such pictures.
inline int MostDifference(const Bitmap& a, const Bitmap& b) {
  int most = 0;
  for (int y = 0; y < a.height(); ++y)
    for (std::size_t i = 0; i < a.rowBytes(); ++i) most = std::max(most, std::abs(a.Row(y)[i] - b.Row(y)[i]));
  return most;
}

// Loads `file` as an entry does for `request` and stretches what did not
// come at the output size; `whole` is the file loaded upright at its own
// size. `sampled` tells whether the load gave the output size itself.
// `upright`: the file holds the picture as it is shown.
inline ::testing::AssertionResult LoadsAsStretched(const std::filesystem::path& file, const Bitmap& whole,
                                                   const SizeRequest& request, bool& sampled, bool upright = true) {
  Bitmap expected = whole, holder, loaded;
  if (!SizeWorkingPicture(expected, request, holder).ok()) return ::testing::AssertionFailure() << "no stretch";
  const Result<Delivery> load = LoadSizedPicture(file, request, loaded);
  if (!load) return ::testing::AssertionFailure() << load.error().message;
  sampled = *load == Delivery::Output;
  if (request.smooth && loaded.width() == expected.width() && loaded.height() == expected.height()) {
    // A turned picture is stretched before its turn, the expected one
    // after it: the filter's passes run in the other order and clip its
    // overshoot elsewhere, so only the picture as a whole must agree.
    const int most = MostDifference(loaded, expected);
    const double psnr = Psnr(loaded, expected);
    if (upright ? most > 1 : psnr < 30)
      return ::testing::AssertionFailure() << "other pixels than the smooth stretch: " << most << " at most, " << psnr
                                           << " dB";
    return ::testing::AssertionSuccess();
  }
  if (!SameBytes(loaded, expected)) return ::testing::AssertionFailure() << "other pixels than the stretch";
  return ::testing::AssertionSuccess();
}

// Checks that `file`, which loads upright as `whole`, loads as the whole
// picture stretched for every request; the load gives the output size itself
// exactly when `samples` and the size changes (a smooth one only when it
// shrinks, also when the picture is turned upright after its stretch).
inline void ExpectStretchedForEvery(const std::filesystem::path& file, const Bitmap& whole, bool samples,
                                    const std::vector<SizeRequest>& requests) {
  SCOPED_TRACE(file.string());
  for (const SizeRequest& request : requests) {
    SCOPED_TRACE(::testing::Message() << "own size " << request.width << " x " << request.height << ", "
                                      << request.percent << " %" << (request.fit ? ", fitted" : ""));
    bool sampled = false;
    EXPECT_TRUE(LoadsAsStretched(file, whole, request, sampled, samples));
    const PictureSize output = TargetSize(request, {whole.width(), whole.height()});
    const bool resized = output.width != whole.width() || output.height != whole.height();
    const bool reduced = resized && output.width <= whole.width() && output.height <= whole.height();
    if (!request.smooth || samples) {
      EXPECT_EQ(sampled, samples && (request.smooth ? reduced : resized));
    }
  }
}

// The same, loading `file` whole first.
inline void ExpectStretchedForEvery(const std::filesystem::path& file, bool samples,
                                    const std::vector<SizeRequest>& requests) {
  Bitmap whole;
  ASSERT_TRUE(LoadUprightPicture(file, whole).ok()) << file;
  ExpectStretchedForEvery(file, whole, samples, requests);
}

// A shell command with each placeholder ("{ppm}") replaced by its path, quoted.
inline std::string FillIn(std::string command,
                          std::initializer_list<std::pair<std::string, std::filesystem::path>> values) {
  for (const auto& [key, value] : values)
    for (std::size_t at; (at = command.find(key)) != std::string::npos;)
      command.replace(at, key.size(), "'" + value.string() + "'");
  return command;
}

}  // namespace lumivo::test
