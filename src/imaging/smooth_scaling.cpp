#include "imaging/smooth_scaling.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <vector>

#include "core/simd_level.h"
#include "imaging/row_mixing.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__SSE2__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
// Shipped builds target the baseline processor; the wider passes run where
// the process's SIMD level allows them.
#define LUMIVO_SMOOTH_AVX2 1
#endif

namespace lumivo {

namespace {

constexpr int kWeightBits = kMixWeightBits;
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

}  // namespace

// The weights of one axis, computed once per picture: for each target index
// the first source index and that many weights (the rest of its row zero).
struct AxisTaps {
  std::vector<int> first;
  std::vector<int> count;
  std::vector<std::int16_t> weights;  // `stride` per target index, a multiple of four
  int stride = 0;

  const std::int16_t* Of(std::size_t index) const { return weights.data() + index * static_cast<std::size_t>(stride); }
};

namespace {

AxisTaps MakeTaps(int sourceLength, int targetLength, double extent) {
  const double scale = (extent > 0 ? extent : sourceLength) / targetLength;
  const double widen = std::max(scale, 1.0);
  const double support = 3.0 * widen;
  AxisTaps taps;
  // Past every count and a multiple of four: the taps are weighed in pairs or
  // fours, the missing ones with zeros.
  taps.stride = (static_cast<int>(std::ceil(2.0 * support)) + 4) / 4 * 4;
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
    std::int16_t* w = taps.weights.data() + static_cast<std::size_t>(i) * static_cast<std::size_t>(taps.stride);
    std::int32_t total = 0;
    int largest = 0;
    for (int k = 0; k < n; ++k) {
      // Below 1.3 even where the edge cuts the kernel: well inside 16 bits.
      w[k] = static_cast<std::int16_t>(std::lround(exact[static_cast<std::size_t>(k)] / sum * kOne));
      total += w[k];
      if (w[k] > w[largest]) largest = k;
    }
    // The rounding rest goes to the largest weight: a flat area stays exact.
    w[largest] = static_cast<std::int16_t>(w[largest] + kOne - total);
    // Zeros at the ends cost time and add nothing: a side that keeps its
    // length falls to a single tap.
    int lead = 0, tail = n;
    while (lead < largest && w[lead] == 0) ++lead;
    while (tail > largest + 1 && w[tail - 1] == 0) --tail;
    std::copy(w + lead, w + tail, w);
    std::fill(w + tail - lead, w + n, std::int16_t{0});
    taps.first[static_cast<std::size_t>(i)] = start + lead;
    taps.count[static_cast<std::size_t>(i)] = tail - lead;
  }
  return taps;
}

inline std::uint8_t Clamped(std::int32_t sum) {
  const std::int32_t value = sum >> kWeightBits;
  return static_cast<std::uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
}

void FilterRowPlain(const std::uint8_t* in, std::uint8_t* out, const AxisTaps& taps, std::size_t x) {
  const std::uint8_t* p = in + static_cast<std::size_t>(taps.first[x]) * kChannels;
  const std::int16_t* w = taps.Of(x);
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

#if defined(__SSE2__)
// Two neighbouring pixels' channels paired up ([b0 b1 g0 g1 r0 r1 ..]), so
// that one multiply-add weighs both taps at once. Reads 8 bytes from `p`.
inline __m128i PixelPair(const std::uint8_t* p) {
  const __m128i words = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), _mm_setzero_si128());
  return _mm_unpacklo_epi16(words, _mm_srli_si128(words, 6));
}
#endif

#if defined(LUMIVO_SMOOTH_AVX2)
// Four taps per step, one pair in each half. Returns how far it got: it
// stops where reading 16 bytes would run past the row.
__attribute__((target("avx2"))) std::size_t FilterRowAvx2(const std::uint8_t* in, std::size_t readable,
                                                          std::uint8_t* out, const AxisTaps& taps) {
  // Per half: [b0 b1 g0 g1 r0 r1 0 0] as 16-bit words, pixels 0-1 and 2-3.
  const __m256i order = _mm256_setr_epi8(0, -1, 3, -1, 1, -1, 4, -1, 2, -1, 5, -1, -1, -1, -1, -1,  //
                                         6, -1, 9, -1, 7, -1, 10, -1, 8, -1, 11, -1, -1, -1, -1, -1);
  const std::size_t width = taps.first.size();
  std::size_t x = 0;
  for (; x < width; ++x, out += kChannels) {
    const int fours = (taps.count[x] + 3) / 4;
    const std::uint8_t* p = in + static_cast<std::size_t>(taps.first[x]) * kChannels;
    if (static_cast<std::size_t>(p - in) + static_cast<std::size_t>(fours - 1) * 4 * kChannels + 16 > readable) break;
    const std::int16_t* w = taps.Of(x);
    __m256i sum = _mm256_setzero_si256();
    for (int k = 0; k < fours; ++k, p += 4 * kChannels, w += 4) {
      const __m256i pixels = _mm256_shuffle_epi8(
          _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))), order);
      // Broadcasts from memory and a blend keep the shuffle port for the
      // pixels.
      const __m256i weights = _mm256_blend_epi32(_mm256_broadcastd_epi32(_mm_loadu_si32(w)),
                                                 _mm256_broadcastd_epi32(_mm_loadu_si32(w + 2)), 0xF0);
      sum = _mm256_add_epi32(sum, _mm256_madd_epi16(pixels, weights));
    }
    __m128i total = _mm_add_epi32(_mm256_castsi256_si128(sum), _mm256_extracti128_si256(sum, 1));
    total = _mm_srai_epi32(_mm_add_epi32(total, _mm_set1_epi32(kHalf)), kWeightBits);
    total = _mm_packus_epi16(_mm_packs_epi32(total, total), total);
    const std::uint32_t bgr = static_cast<std::uint32_t>(_mm_cvtsi128_si32(total));
    out[0] = static_cast<std::uint8_t>(bgr);
    out[1] = static_cast<std::uint8_t>(bgr >> 8);
    out[2] = static_cast<std::uint8_t>(bgr >> 16);
  }
  return x;
}

#endif

// `inWidth` bounds the reads: the last pixels of a row go the plain way,
// where reading a pair would run past the row.
void FilterRow(const std::uint8_t* in, int inWidth, std::uint8_t* out, const AxisTaps& taps) {
  const std::size_t width = taps.first.size();
  std::size_t x = 0;
#if defined(__SSE2__)
  const SimdLevel level = ActiveSimdLevel();
  const std::size_t readable = static_cast<std::size_t>(inWidth) * kChannels;
#if defined(LUMIVO_SMOOTH_AVX2)
  if (level >= SimdLevel::Avx2) {
    x = FilterRowAvx2(in, readable, out, taps);
    out += x * kChannels;
  }
#endif
  const std::size_t pairedUntil = level >= SimdLevel::Sse2 ? width : 0;
  for (; x < pairedUntil; ++x, out += kChannels) {
    const int pairs = (taps.count[x] + 1) / 2;
    const std::uint8_t* p = in + static_cast<std::size_t>(taps.first[x]) * kChannels;
    if (static_cast<std::size_t>(p - in) + static_cast<std::size_t>(pairs - 1) * 2 * kChannels + 8 > readable) break;
    const std::int16_t* w = taps.Of(x);
    __m128i sum = _mm_set1_epi32(kHalf);
    for (int k = 0; k < pairs; ++k, p += 2 * kChannels) {
      std::int32_t pair;
      std::memcpy(&pair, w + 2 * k, sizeof pair);
      sum = _mm_add_epi32(sum, _mm_madd_epi16(PixelPair(p), _mm_set1_epi32(pair)));
    }
    sum = _mm_srai_epi32(sum, kWeightBits);
    sum = _mm_packus_epi16(_mm_packs_epi32(sum, sum), sum);
    const std::uint32_t bgr = static_cast<std::uint32_t>(_mm_cvtsi128_si32(sum));
    out[0] = static_cast<std::uint8_t>(bgr);
    out[1] = static_cast<std::uint8_t>(bgr >> 8);
    out[2] = static_cast<std::uint8_t>(bgr >> 16);
  }
#else
  (void)inWidth;
#endif
  for (; x < width; ++x, out += kChannels) FilterRowPlain(in, out, taps, x);
}

// One target row of the vertical pass: the weighted sum of the rows its
// taps name. `in` holds a pointer per tap, padded to an even count with a
// zero-weight repeat.
void MixRows(const std::uint8_t* const* in, const std::int16_t* w, int count, std::size_t bytes, std::uint8_t* out) {
  std::size_t i = 0;
  const SimdLevel level = ActiveSimdLevel();
#if defined(LUMIVO_SMOOTH_AVX2)
  if (level >= SimdLevel::Avx2) i = MixRowsAvx2(in, w, count, i, bytes, out);
#endif
  if (level >= SimdLevel::Sse2) i = MixRowsSse2(in, w, count, i, bytes, out);
  for (; i < bytes; ++i) {
    std::int32_t sum = kHalf;
    for (int k = 0; k < count; ++k) sum += in[k][i] * w[k];
    out[i] = Clamped(sum);
  }
}

// The rows one target row mixes, as MixRows takes them.
template <typename RowAt>
void MixRows(const AxisTaps& rows, std::size_t y, RowAt rowAt, std::vector<const std::uint8_t*>& in, std::size_t bytes,
             std::uint8_t* out) {
  const int count = rows.count[y] + rows.count[y] % 2;
  for (int k = 0; k < count; ++k)
    in[static_cast<std::size_t>(k)] = rowAt(rows.first[y] + std::min(k, rows.count[y] - 1));
  MixRows(in.data(), rows.Of(y), count, bytes, out);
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

}  // namespace

void StretchSmooth(const Bitmap& source, Bitmap& target) { StretchSmooth(source, target, SourceExtent{}); }

SourceExtent ScaledDecodeExtent(PictureSize full, PictureSize decoded) {
  for (const int n : {2, 4, 8})
    if ((full.width + n - 1) / n == decoded.width && (full.height + n - 1) / n == decoded.height)
      return {static_cast<double>(full.width) / n, static_cast<double>(full.height) / n};
  return {};
}

// Fewer target rows than source rows: the rows are mixed first, which
// leaves the costlier horizontal pass only the target's rows, and the ring
// holds source rows. Otherwise each source row is filtered once into a ring
// that holds just the filtered rows the next target rows mix.
SmoothRows::SmoothRows(PictureSize source, Bitmap& target, SourceExtent extent, bool bottomUp)
    : SmoothRows(source, {target.width(), target.height()}, &target, nullptr, extent, bottomUp) {}

SmoothRows::SmoothRows(PictureSize source, PictureSize output, RowSink& out, SourceExtent extent)
    : SmoothRows(source, output, nullptr, &out, extent, false) {
  line_.resize(static_cast<std::size_t>(output.width) * kChannels);
}

SmoothRows::SmoothRows(PictureSize source, PictureSize output, Bitmap* target, RowSink* out, SourceExtent extent,
                       bool bottomUp)
    : target_(target),
      out_(out),
      outputHeight_(output.height),
      sourceWidth_(source.width),
      bottomUp_(bottomUp),
      verticalFirst_(output.height < source.height),
      columns_(std::make_unique<AxisTaps>(MakeTaps(source.width, output.width, extent.width))),
      rows_(std::make_unique<AxisTaps>(MakeTaps(source.height, output.height, extent.height))) {
  ringRows_ = RingRows(*rows_);
  ringBytes_ = static_cast<std::size_t>(verticalFirst_ ? source.width : output.width) * kChannels;
  ring_.resize(static_cast<std::size_t>(ringRows_));
  taps_.resize(static_cast<std::size_t>(rows_->stride));
  if (verticalFirst_) mixed_.resize(static_cast<std::size_t>(source.width) * kChannels);
}

SmoothRows::~SmoothRows() = default;

void SmoothRows::Take(const std::uint8_t* row) { Take(row, false); }

void SmoothRows::Take(const std::uint8_t* row, bool stays) {
  const std::size_t slot = static_cast<std::size_t>(taken_ % ringRows_);
  const bool copy = !verticalFirst_ || !stays;
  if (copy && storage_.empty()) storage_.resize(ringBytes_ * static_cast<std::size_t>(ringRows_));
  std::uint8_t* kept = copy ? storage_.data() + slot * ringBytes_ : nullptr;
  if (!verticalFirst_) {
    FilterRow(row, sourceWidth_, kept, *columns_);
  } else if (copy) {
    std::memcpy(kept, row, ringBytes_);
  }
  ring_[slot] = copy ? kept : row;
  ++taken_;

  const int height = outputHeight_;
  const auto rowAt = [this](int at) { return ring_[static_cast<std::size_t>(at % ringRows_)]; };
  for (; made_ < height; ++made_) {
    const std::size_t y = static_cast<std::size_t>(made_);
    if (rows_->first[y] + rows_->count[y] > taken_) break;
    std::uint8_t* out = target_ ? target_->Row(bottomUp_ ? height - 1 - made_ : made_) : line_.data();
    if (verticalFirst_) {
      MixRows(*rows_, y, rowAt, taps_, mixed_.size(), mixed_.data());
      FilterRow(mixed_.data(), sourceWidth_, out, *columns_);
    } else {
      MixRows(*rows_, y, rowAt, taps_, ringBytes_, out);
    }
    if (out_) out_->Take(out);
  }
}

void StretchSmooth(const Bitmap& source, Bitmap& target, SourceExtent extent) {
  SmoothRows rows({source.width(), source.height()}, target, extent, false);
  for (int y = 0; y < source.height(); ++y) rows.Take(source.Row(y), true);
}

namespace {

SourceExtent DeliveredExtent(PictureSize full, PictureSize delivered) {
  return delivered == full ? SourceExtent{} : ScaledDecodeExtent(full, delivered);
}

}  // namespace

std::unique_ptr<RowSink> MakeSmoothRows(PictureSize full, PictureSize delivered, Bitmap& target, bool bottomUp) {
  return std::make_unique<SmoothRows>(delivered, target, DeliveredExtent(full, delivered), bottomUp);
}

std::unique_ptr<RowSink> MakeSmoothStream(PictureSize full, PictureSize delivered, PictureSize output, RowSink& out) {
  return std::make_unique<SmoothRows>(delivered, output, out, DeliveredExtent(full, delivered));
}

}  // namespace lumivo
