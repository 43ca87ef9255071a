#include "colour/matrix_shaper.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "colour/lcms_handles.h"
#include "core/simd_level.h"

#include "colour/matrix_shaper_avx2.h"

namespace lumivo {

namespace {

// Steps of linear light the way back to sRGB's levels is tabled in, as
// lcms2 does its own (1.14 fixed point).
constexpr int kLinearSteps = kShaperLinearSteps;
// The wide loop reads four bytes at each level's place.
constexpr std::size_t kEncodePadding = 3;
// Real profiles give linear light within 0..1 and products within a few
// units. A hostile one may give anything: beyond this, sums could become
// infinite or not a number, and no table index is sound; lcms2's own
// transform takes such a profile instead.
constexpr float kMostMagnitude = 1e4F;

bool Bounded(const float* values, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i)
    if (!(std::abs(values[i]) <= kMostMagnitude)) return false;
  return true;
}

using Levels = std::array<float, 256>;

// What lcms2 worked out: each input sample's linear light, the product
// into sRGB's linear light, and the table back to sRGB's levels.
struct ShaperTables {
  std::array<Levels, 3> linear;  // red, green, blue
  std::array<float, 9> matrix;   // rows: red, green, blue out; columns: red, green, blue in
  std::array<float, 3> offset;
  std::vector<std::uint8_t> encode;  // kLinearSteps + 1 levels, padded
};

inline std::uint8_t Encode(const std::uint8_t* encode, float value) {
  return encode[static_cast<int>(std::clamp(value, 0.0F, 1.0F) * kLinearSteps + 0.5F)];
}

// From pixel `from` on, one at a time; `stride` 3 (BGR) or 4 (BGRA).
void ConvertPixels(const ShaperTables& t, const std::uint8_t* in, std::uint8_t* out, std::size_t from,
                   std::size_t pixels, std::size_t stride) {
  const float* m = t.matrix.data();
  const std::uint8_t* encode = t.encode.data();
  in += from * stride;
  out += from * stride;
  for (std::size_t i = from; i < pixels; ++i, in += stride, out += stride) {
    const float b = t.linear[2][in[0]], g = t.linear[1][in[1]], r = t.linear[0][in[2]];
    const std::uint8_t alpha = stride == 4 ? in[3] : 0;
    const float outRed = m[0] * r + m[1] * g + m[2] * b + t.offset[0];
    const float outGreen = m[3] * r + m[4] * g + m[5] * b + t.offset[1];
    const float outBlue = m[6] * r + m[7] * g + m[8] * b + t.offset[2];
    out[0] = Encode(encode, outBlue);
    out[1] = Encode(encode, outGreen);
    out[2] = Encode(encode, outRed);
    if (stride == 4) out[3] = alpha;
  }
}


class MatrixShaper final : public ColourTransform {
 public:
  MatrixShaper(ShaperTables tables, std::size_t stride) : tables_(std::move(tables)), stride_(stride) {}

  void Convert(const std::uint8_t* in, std::uint8_t* out, std::size_t pixels) const override {
    std::size_t done = 0;
#ifdef LUMIVO_X86_SIMD
    if (ActiveSimdLevel() == SimdLevel::Avx2) {
      const ShaperTables& t = tables_;
      done = ConvertShaperPixelsAvx2({t.linear[0].data(), t.linear[1].data(), t.linear[2].data(), t.matrix.data(),
                                      t.offset.data(), t.encode.data()},
                                     in, out, pixels, stride_);
    }
#endif
    ConvertPixels(tables_, in, out, done, pixels, stride_);
  }

 private:
  ShaperTables tables_;
  std::size_t stride_;
};

}  // namespace

std::shared_ptr<const ColourTransform> MatrixShaperToSrgb(cmsHPROFILE profile, SourceSamples samples,
                                                          cmsUInt32Number intent, cmsUInt32Number flags) {
  if ((samples != SourceSamples::Bgr && samples != SourceSamples::Bgra) || !cmsIsMatrixShaper(profile) ||
      cmsGetColorSpace(profile) != cmsSigRgbData)
    return nullptr;
  const cmsTagSignature curveTags[3] = {cmsSigRedTRCTag, cmsSigGreenTRCTag, cmsSigBlueTRCTag};
  ShaperTables tables;
  std::array<Levels, 3>& linear = tables.linear;
  for (int c = 0; c < 3; ++c) {
    const auto* curve = static_cast<const cmsToneCurve*>(cmsReadTag(profile, curveTags[c]));
    if (!curve) return nullptr;
    for (std::size_t v = 0; v < 256; ++v)
      linear[static_cast<std::size_t>(c)][v] = cmsEvalToneCurveFloat(curve, static_cast<float>(v) / 255.0F);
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
  float corners[4][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  float mapped[4][3] = {};
  cmsDoTransform(affine.get(), corners, mapped, 4);
  std::array<float, 9>& matrix = tables.matrix;
  std::array<float, 3>& offset = tables.offset;
  for (std::size_t k = 0; k < 3; ++k) {
    const float span = linear[k][255] - linear[k][0];
    if (std::abs(span) < 1e-6F) return nullptr;
    for (std::size_t row = 0; row < 3; ++row) matrix[row * 3 + k] = (mapped[k + 1][row] - mapped[0][row]) / span;
  }
  for (std::size_t row = 0; row < 3; ++row)
    offset[row] = mapped[0][row] - (matrix[row * 3] * linear[0][0] + matrix[row * 3 + 1] * linear[1][0] +
                                    matrix[row * 3 + 2] * linear[2][0]);

  for (const Levels& levels : linear)
    if (!Bounded(levels.data(), levels.size())) return nullptr;
  if (!Bounded(matrix.data(), matrix.size()) || !Bounded(offset.data(), offset.size())) return nullptr;

  const ToneCurveHandle back(cmsReverseToneCurve(srgbCurve));
  if (!back) return nullptr;
  std::vector<std::uint8_t>& encode = tables.encode;
  encode.assign(kLinearSteps + 1 + kEncodePadding, 0);
  for (int step = 0; step <= kLinearSteps; ++step) {
    const float value = cmsEvalToneCurveFloat(back.get(), static_cast<float>(step) / kLinearSteps);
    encode[static_cast<std::size_t>(step)] = static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0F, 1.0F) * 255));
  }
  return std::make_shared<MatrixShaper>(std::move(tables), static_cast<std::size_t>(TargetBytesPerPixel(samples)));
}

}  // namespace lumivo
