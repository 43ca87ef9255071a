#include "imaging/smooth_scaling.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <vector>

namespace lumivo {

namespace {

// Weights are fixed-point with this many fraction bits: 8-bit samples times
// a weight, summed over any kernel, stay far inside 32 bits.
constexpr int kWeightBits = 14;
constexpr std::int32_t kOne = 1 << kWeightBits;
constexpr std::int32_t kHalf = 1 << (kWeightBits - 1);
constexpr int kChannels = 3;

double Lanczos3(double x) {
  x = std::fabs(x);
  if (x < 1e-9) return 1.0;
  if (x >= 3.0) return 0.0;
  const double pix = std::numbers::pi * x;
  return 3.0 * std::sin(pix) * std::sin(pix / 3.0) / (pix * pix);
}

// The weights of one axis, computed once per picture: for each target index
// the first source index and that many weights (the rest of its row zero).
struct AxisTaps {
  std::vector<int> first;
  std::vector<int> count;
  std::vector<std::int32_t> weights;  // `stride` per target index
  int stride = 0;

  const std::int32_t* Of(std::size_t index) const { return weights.data() + index * static_cast<std::size_t>(stride); }
};

AxisTaps MakeTaps(int sourceLength, int targetLength, double extent) {
  const double scale = (extent > 0 ? extent : sourceLength) / targetLength;
  const double widen = std::max(scale, 1.0);
  const double support = 3.0 * widen;
  AxisTaps taps;
  taps.stride = static_cast<int>(std::ceil(2.0 * support)) + 2;
  taps.first.resize(static_cast<std::size_t>(targetLength));
  taps.count.resize(static_cast<std::size_t>(targetLength));
  taps.weights.assign(static_cast<std::size_t>(targetLength) * static_cast<std::size_t>(taps.stride), 0);
  std::vector<double> exact(static_cast<std::size_t>(taps.stride));
  for (int i = 0; i < targetLength; ++i) {
    const double centre = (i + 0.5) * scale;
    // Taps outside the picture are left out and the rest renormalised, so
    // that the edges keep their brightness.
    const int start = std::max(static_cast<int>(std::floor(centre - support + 0.5)), 0);
    const int stop = std::min(static_cast<int>(std::floor(centre + support + 0.5)), sourceLength);
    const int n = std::min(std::max(stop - start, 1), taps.stride);
    double sum = 0;
    for (int k = 0; k < n; ++k) {
      exact[static_cast<std::size_t>(k)] = Lanczos3((start + k + 0.5 - centre) / widen);
      sum += exact[static_cast<std::size_t>(k)];
    }
    std::int32_t* w = taps.weights.data() + static_cast<std::size_t>(i) * static_cast<std::size_t>(taps.stride);
    std::int32_t total = 0;
    int largest = 0;
    for (int k = 0; k < n; ++k) {
      w[k] = static_cast<std::int32_t>(std::lround(exact[static_cast<std::size_t>(k)] / sum * kOne));
      total += w[k];
      if (w[k] > w[largest]) largest = k;
    }
    // The rounding rest goes to the largest weight: a flat area stays exact.
    w[largest] += kOne - total;
    taps.first[static_cast<std::size_t>(i)] = start;
    taps.count[static_cast<std::size_t>(i)] = n;
  }
  return taps;
}

inline std::uint8_t Clamped(std::int32_t sum) {
  const std::int32_t value = sum >> kWeightBits;
  return static_cast<std::uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
}

void FilterRow(const std::uint8_t* in, std::uint8_t* out, const AxisTaps& taps) {
  const std::size_t width = taps.first.size();
  for (std::size_t x = 0; x < width; ++x, out += kChannels) {
    const std::uint8_t* p = in + static_cast<std::size_t>(taps.first[x]) * kChannels;
    const std::int32_t* w = taps.Of(x);
    std::int32_t b = kHalf, g = kHalf, r = kHalf;
    for (int k = 0, n = taps.count[x]; k < n; ++k, p += kChannels) {
      b += p[0] * w[k];
      g += p[1] * w[k];
      r += p[2] * w[k];
    }
    out[0] = Clamped(b);
    out[1] = Clamped(g);
    out[2] = Clamped(r);
  }
}

// One target row of the vertical pass: the weighted sum of the rows its
// taps name, over whole rows at once (which the compiler vectorises).
template <typename RowAt>
void MixRows(const AxisTaps& rows, std::size_t y, RowAt rowAt, std::vector<std::int32_t>& sums, std::uint8_t* out) {
  std::fill(sums.begin(), sums.end(), kHalf);
  const std::int32_t* w = rows.Of(y);
  const int first = rows.first[y];
  for (int k = 0; k < rows.count[y]; ++k) {
    const std::uint8_t* in = rowAt(first + k);
    const std::int32_t weight = w[k];
    for (std::size_t i = 0; i < sums.size(); ++i) sums[i] += in[i] * weight;
  }
  for (std::size_t i = 0; i < sums.size(); ++i) out[i] = Clamped(sums[i]);
}

// Rows a target row may need that are not yet left behind: the ring must
// hold every row from a target row's first tap to the furthest row filtered.
int RingRows(const AxisTaps& taps) {
  int furthest = 0, rows = 1;
  for (std::size_t y = 0; y < taps.first.size(); ++y) {
    furthest = std::max(furthest, taps.first[y] + taps.count[y]);
    rows = std::max(rows, furthest - taps.first[y]);
  }
  return rows;
}

// Fewer target rows than source rows: mixing the rows first leaves the
// costlier horizontal pass only the target's rows.
void VerticalFirst(const Bitmap& source, Bitmap& target, const AxisTaps& columns, const AxisTaps& rows) {
  std::vector<std::int32_t> sums(static_cast<std::size_t>(source.width()) * kChannels);
  std::vector<std::uint8_t> mixed(sums.size());
  for (int y = 0; y < target.height(); ++y) {
    MixRows(rows, static_cast<std::size_t>(y), [&](int row) { return source.Row(row); }, sums, mixed.data());
    FilterRow(mixed.data(), target.Row(y), columns);
  }
}

// As many target rows or more: each source row is filtered once into a ring
// that holds just the rows the next target rows mix.
void HorizontalFirst(const Bitmap& source, Bitmap& target, const AxisTaps& columns, const AxisTaps& rows) {
  const std::size_t rowBytes = static_cast<std::size_t>(target.width()) * kChannels;
  const int ringRows = RingRows(rows);
  std::vector<std::uint8_t> ring(rowBytes * static_cast<std::size_t>(ringRows));
  std::vector<std::int32_t> sums(rowBytes);
  const auto slot = [&](int row) { return ring.data() + static_cast<std::size_t>(row % ringRows) * rowBytes; };
  int filtered = 0;
  for (int y = 0; y < target.height(); ++y) {
    const std::size_t at = static_cast<std::size_t>(y);
    for (; filtered < rows.first[at] + rows.count[at]; ++filtered)
      FilterRow(source.Row(filtered), slot(filtered), columns);
    MixRows(rows, at, slot, sums, target.Row(y));
  }
}

}  // namespace

void StretchSmooth(const Bitmap& source, Bitmap& target) { StretchSmooth(source, target, SourceExtent{}); }

SourceExtent ScaledDecodeExtent(PictureSize full, PictureSize decoded) {
  for (const int n : {2, 4, 8})
    if ((full.width + n - 1) / n == decoded.width && (full.height + n - 1) / n == decoded.height)
      return {static_cast<double>(full.width) / n, static_cast<double>(full.height) / n};
  return {};
}

void StretchSmooth(const Bitmap& source, Bitmap& target, SourceExtent extent) {
  const AxisTaps columns = MakeTaps(source.width(), target.width(), extent.width);
  const AxisTaps rows = MakeTaps(source.height(), target.height(), extent.height);
  if (target.height() < source.height()) {
    VerticalFirst(source, target, columns, rows);
  } else {
    HorizontalFirst(source, target, columns, rows);
  }
}

}  // namespace lumivo
