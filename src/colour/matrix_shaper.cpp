/*
 * Builds a fixed-point RGB-to-sRGB transform. MatrixShaperToSrgb samples the profile's three
 * curves at every 8-bit level and recovers from lcms2 the affine map from the profile's linear
 * light to linear sRGB. It checks that every number fits the integer arithmetic, then fills
 * ShaperTables, and TableLevels adds the table back to sRGB levels. MatrixShaper owns the tables
 * and passes a ShaperView of raw pointers to the AVX-512 or AVX2 routine, and ConvertPixels
 * finishes whatever that leaves. Any failed step returns null.
 */
#include "colour/matrix_shaper.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <memory>

#include "colour/lcms_handles.h"
#include "colour/matrix_shaper_wide.h"
#include "core/simd_level.h"

namespace lumivo {

namespace {

// Real profiles give linear light within 0..1 and products of a few units.
// A profile beyond these takes lcms2's own transform instead.
constexpr float kLinearSlack = 1e-3F;
constexpr float kMostCoefficient = 3.99F;

using Levels = std::array<float, 256>;

// What lcms2 worked out, in the forms the arithmetic takes.
struct ShaperTables {
  std::array<std::array<std::uint16_t, kShaperTableLevels>, 3> linear{};  // red, green, blue
  std::array<std::array<std::uint8_t, 256>, 3> linearHigh{}, linearLow{};
  std::array<std::int32_t, 3> redGreen{}, blueOffset{};
  std::array<std::uint8_t, kShaperEncodeSize> encode{};

  // The view points into these arrays, so it is valid only while this ShaperTables lives, which is
  // why MatrixShaper keeps both together.
  ShaperView View() const {
    ShaperView view{};
    for (std::size_t c = 0; c < 3; ++c) {
      view.linear[c] = linear[c].data();
      view.linearHigh[c] = linearHigh[c].data();
      view.linearLow[c] = linearLow[c].data();
      view.redGreen[c] = redGreen[c];
      view.blueOffset[c] = blueOffset[c];
    }
    view.encode = encode.data();
    return view;
  }
};

// Sums below kShaperLeastSum are raised to it. The sum then becomes a float, and ShaperStep turns
// its bit pattern into an index into encode, laid out octave by octave as TableLevels fills it.
std::uint8_t Level(const ShaperView& t, std::int32_t sum) {
  const auto x = static_cast<float>(std::max(sum, kShaperLeastSum));
  return t.encode[ShaperStep(std::bit_cast<std::uint32_t>(x))];
}

// From pixel `from` on, one at a time; `stride` 3 (BGR) or 4 (BGRA).
void ConvertPixels(const ShaperView& t, const std::uint8_t* in, std::uint8_t* out, std::size_t from,
                   std::size_t pixels, std::size_t stride) {
  in += from * stride;
  out += from * stride;
  for (std::size_t i = from; i < pixels; ++i, in += stride, out += stride) {
    // Samples are stored B, G, R, so byte 0 feeds the blue curve and byte 2 the red one.
    const std::int32_t blue = t.linear[2][in[0]], green = t.linear[1][in[1]], red = t.linear[0][in[2]];
    const std::uint8_t alpha = stride == 4 ? in[3] : 0;
    // For output channel o, the packed pairs give red and green times their coefficients, plus
    // blue times its coefficient, plus the offset times kShaperMatrixOne.
    const auto level = [&](std::size_t o) {
      return Level(t, ShaperPairs(red, green, t.redGreen[o]) + ShaperPairs(blue, kShaperMatrixOne, t.blueOffset[o]));
    };
    const std::uint8_t outRed = level(0), outGreen = level(1), outBlue = level(2);
    out[0] = outBlue;
    out[1] = outGreen;
    out[2] = outRed;
    if (stride == 4) out[3] = alpha;
  }
}

// sRGB's level at the middle of each step, by lcms2's curve.
void TableLevels(const cmsToneCurve* back, ShaperTables& tables) {
  constexpr std::uint32_t kSteps = 1u << kShaperStepBits;
  for (std::uint32_t octave = 0; octave < kShaperOctaves; ++octave) {
    for (std::uint32_t step = 0; step < kSteps; ++step) {
      // Each entry stands for the middle of its step. Step s of octave k is the sum (1 + (s + 0.5)
      // / kSteps) * 2^(kShaperLeastOctave + k), so every power of two gets kSteps evenly spaced
      // entries.
      const double sum = std::ldexp(1.0 + (step + 0.5) / kSteps, kShaperLeastOctave + static_cast<int>(octave));
      const double linear = std::min(sum / static_cast<double>(kShaperWhiteSum), 1.0);
      const double level = 255.0 * cmsEvalToneCurveFloat(back, static_cast<cmsFloat32Number>(linear));
      tables.encode[octave * kSteps + step] = static_cast<std::uint8_t>(std::lround(std::clamp(level, 0.0, 255.0)));
    }
  }
}

class MatrixShaper final : public ColourTransform {
 public:
  MatrixShaper(std::unique_ptr<const ShaperTables> tables, std::size_t stride)
      : tables_(std::move(tables)), view_(tables_->View()), stride_(stride) {}

  void Convert(const std::uint8_t* in, std::uint8_t* out, std::size_t pixels) const override {
    std::size_t done = 0;
#ifdef LUMIVO_X86_SIMD
    // The wide routines return how many pixels they converted, and ConvertPixels continues from
    // there, or from pixel 0 when there is no SIMD.
    if (ActiveSimdLevel() >= SimdLevel::Avx512)
      done = ConvertShaperPixelsAvx512(view_, in, out, pixels, stride_);
    else if (ActiveSimdLevel() == SimdLevel::Avx2)
      done = ConvertShaperPixelsAvx2(view_, in, out, pixels, stride_);
#endif
    ConvertPixels(view_, in, out, done, pixels, stride_);
  }

 private:
  std::unique_ptr<const ShaperTables> tables_;
  ShaperView view_;
  std::size_t stride_;
};

}  // namespace

std::shared_ptr<const ColourTransform> MatrixShaperToSrgb(cmsHPROFILE profile, SourceSamples samples,
                                                          cmsUInt32Number intent, cmsUInt32Number flags) {
  if ((samples != SourceSamples::Bgr && samples != SourceSamples::Bgra) || !cmsIsMatrixShaper(profile) ||
      cmsGetColorSpace(profile) != cmsSigRgbData)
    return nullptr;
  const cmsTagSignature curveTags[3] = {cmsSigRedTRCTag, cmsSigGreenTRCTag, cmsSigBlueTRCTag};
  std::array<Levels, 3> linear{};
  for (std::size_t c = 0; c < 3; ++c) {
    const auto* curve = static_cast<const cmsToneCurve*>(cmsReadTag(profile, curveTags[c]));
    if (!curve) return nullptr;
    // Each curve is read at v/255, so linear[c][v] is the linear value of 8-bit level v.
    for (std::size_t v = 0; v < 256; ++v) linear[c][v] = cmsEvalToneCurveFloat(curve, static_cast<float>(v) / 255.0F);
  }

  // sRGB in linear light: lcms2's sRGB with straight curves. Between the two
  // linear spaces lcms2's float transform is affine and unbounded, so the
  // corners of the cube give its matrix and offset.
  const ProfileHandle srgb(cmsCreate_sRGBProfile());
  const ProfileHandle linearSrgb(cmsCreate_sRGBProfile());
  const ToneCurveHandle straight(cmsBuildGamma(nullptr, 1.0));
  const auto* srgbCurve = srgb ? static_cast<const cmsToneCurve*>(cmsReadTag(srgb.get(), cmsSigGreenTRCTag)) : nullptr;
  if (!srgbCurve || !linearSrgb || !straight) return nullptr;
  for (const cmsTagSignature tag : curveTags)
    if (!cmsWriteTag(linearSrgb.get(), tag, straight.get())) return nullptr;
  const TransformHandle affine(
      cmsCreateTransform(profile, TYPE_RGB_FLT, linearSrgb.get(), TYPE_RGB_FLT, intent, flags));
  if (!affine) return nullptr;
  // Corner (1, 0, 0) differs from black only in red, so mapped[1] - mapped[0] is the first matrix
  // column times red's curve span. With a curve running from 0 to 1 the span is 1, and the
  // difference is the column itself.
  float corners[4][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  float mapped[4][3] = {};
  cmsDoTransform(affine.get(), corners, mapped, 4);
  double matrix[3][3] = {}, offset[3] = {};
  for (std::size_t k = 0; k < 3; ++k) {
    const double span = linear[k][255] - linear[k][0];
    // A flat curve leaves no span to divide by, and the negated test also refuses NaN.
    if (!(std::abs(span) >= 1e-6)) return nullptr;
    for (std::size_t row = 0; row < 3; ++row) matrix[row][k] = (mapped[k + 1][row] - mapped[0][row]) / span;
  }
  // The offset is whatever black does not reach through the matrix: mapped[0] minus the matrix
  // times the curves' values at level 0.
  for (std::size_t row = 0; row < 3; ++row)
    offset[row] = mapped[0][row] -
                  (matrix[row][0] * linear[0][0] + matrix[row][1] * linear[1][0] + matrix[row][2] * linear[2][0]);

  auto tables = std::make_unique<ShaperTables>();
  for (std::size_t c = 0; c < 3; ++c)
    for (std::size_t v = 0; v < 256; ++v) {
      const float value = linear[c][v];
      // A curve that leaves 0..1 by more than kLinearSlack is refused, and smaller overshoots are
      // clamped before scaling to kShaperLinearOne.
      if (!(value >= -kLinearSlack && value <= 1 + kLinearSlack)) return nullptr;
      const auto level = static_cast<std::uint16_t>(std::lround(std::clamp(value, 0.0F, 1.0F) * kShaperLinearOne));
      tables->linear[c][v] = level;
      tables->linearHigh[c][v] = static_cast<std::uint8_t>(level >> 8);
      tables->linearLow[c][v] = static_cast<std::uint8_t>(level & 0xFF);
    }
  const auto fixed = [](double value, double one) { return static_cast<std::int32_t>(std::lround(value * one)); };
  // Packs two signed 16-bit values into one 32-bit word, low first. A pairwise multiply-add such
  // as _mm256_madd_epi16 against a word holding red and green levels then gives red*r + green*g in
  // one step.
  const auto pair = [](std::int32_t low, std::int32_t high) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(low & 0xFFFF) | (static_cast<std::uint32_t>(high) << 16));
  };
  for (std::size_t row = 0; row < 3; ++row) {
    for (const double coefficient : matrix[row])
      if (!(std::abs(coefficient) <= kMostCoefficient)) return nullptr;
    if (!(std::abs(offset[row]) <= 1)) return nullptr;
    // Coefficients are scaled by kShaperMatrixOne and the offset by kShaperLinearOne. The offset
    // times kShaperMatrixOne therefore has the same scale as a level times a coefficient.
    const std::int32_t red = fixed(matrix[row][0], kShaperMatrixOne), green = fixed(matrix[row][1], kShaperMatrixOne),
                       blue = fixed(matrix[row][2], kShaperMatrixOne), shift = fixed(offset[row], kShaperLinearOne);
    // The sum of a pixel must stay within 32 bits, and below 2^31 as a
    // float too, whose steps there are 128 apart.
    const std::int64_t most = std::int64_t{kShaperLinearOne} * (std::abs(red) + std::abs(green) + std::abs(blue)) +
                              std::int64_t{kShaperMatrixOne} * std::abs(shift);
    if (most >= (std::int64_t{1} << 31) - 128) return nullptr;
    tables->redGreen[row] = pair(red, green);
    tables->blueOffset[row] = pair(blue, shift);
  }

  // sRGB's curve reversed maps linear light back to 8-bit levels for the encode table.
  const ToneCurveHandle back(cmsReverseToneCurve(srgbCurve));
  if (!back) return nullptr;
  TableLevels(back.get(), *tables);
  return std::make_shared<MatrixShaper>(std::move(tables), static_cast<std::size_t>(TargetBytesPerPixel(samples)));
}

}  // namespace lumivo
