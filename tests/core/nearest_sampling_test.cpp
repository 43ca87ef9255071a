#include "core/nearest_sampling.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace lumivo {
namespace {

// The gather, wide paths included, against picking pixel by pixel: for
// reductions, enlargements and tables too short for the wide paths.
TEST(NearestSampling, GatheredColumnsAreThePickedPixels) {
  for (const int sourceWidth : {1, 5, 64, 333, 4000}) {
    std::vector<std::uint8_t> source(static_cast<std::size_t>(sourceWidth) * 3);
    for (std::size_t i = 0; i < source.size(); ++i) source[i] = static_cast<std::uint8_t>(i * 7 + i / 3);
    for (const int targetWidth : {1, 3, 11, 12, 19, 100, 2000, 4001}) {
      const auto columns = NearestSampleTable(targetWidth, sourceWidth, 3);
      // The row's padding after the last pixel must stay as it was.
      std::vector<std::uint8_t> target(static_cast<std::size_t>(targetWidth) * 3 + 4, 0xA5);
      GatherColumns<3>(source.data(), target.data(), columns);
      for (int x = 0; x < targetWidth; ++x)
        for (int c = 0; c < 3; ++c)
          ASSERT_EQ(target[3 * x + c], source[columns[x] + c]) << sourceWidth << " -> " << targetWidth << " at " << x;
      for (std::size_t i = static_cast<std::size_t>(targetWidth) * 3; i < target.size(); ++i)
        ASSERT_EQ(target[i], 0xA5) << sourceWidth << " -> " << targetWidth;
    }
  }
}

}  // namespace
}  // namespace lumivo
