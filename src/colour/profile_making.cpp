#include "colour/profile_making.h"

#include <lcms2.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "colour/lcms_handles.h"

namespace lumivo {

namespace {

struct Primaries {
  int code;
  const char* name;
  cmsCIExyY red, green, blue, white;
};

constexpr cmsCIExyY kD65{0.3127, 0.3290, 1.0};
constexpr cmsCIExyY kIlluminantC{0.310, 0.316, 1.0};

// H.273's colour primaries (x, y of red, green, blue and white); 2
// (unspecified) is taken as BT.709, which is sRGB's. Descriptions are in
// English, as profiles carry them.
constexpr std::array<Primaries, 11> kPrimaries = {{
    {1, "BT.709", {0.64, 0.33, 1}, {0.30, 0.60, 1}, {0.15, 0.06, 1}, kD65},
    {2, "BT.709", {0.64, 0.33, 1}, {0.30, 0.60, 1}, {0.15, 0.06, 1}, kD65},
    {4, "BT.470 M", {0.67, 0.33, 1}, {0.21, 0.71, 1}, {0.14, 0.08, 1}, kIlluminantC},
    {5, "BT.601 625", {0.64, 0.33, 1}, {0.29, 0.60, 1}, {0.15, 0.06, 1}, kD65},
    {6, "BT.601 525", {0.630, 0.340, 1}, {0.310, 0.595, 1}, {0.155, 0.070, 1}, kD65},
    {7, "SMPTE 240M", {0.630, 0.340, 1}, {0.310, 0.595, 1}, {0.155, 0.070, 1}, kD65},
    {8, "Film", {0.681, 0.319, 1}, {0.243, 0.692, 1}, {0.145, 0.049, 1}, kIlluminantC},
    {9, "BT.2020", {0.708, 0.292, 1}, {0.170, 0.797, 1}, {0.131, 0.046, 1}, kD65},
    {11, "DCI-P3", {0.680, 0.320, 1}, {0.265, 0.690, 1}, {0.150, 0.060, 1}, {0.314, 0.351, 1}},
    {12, "Display P3", {0.680, 0.320, 1}, {0.265, 0.690, 1}, {0.150, 0.060, 1}, kD65},
    {22, "EBU 3213", {0.630, 0.340, 1}, {0.295, 0.605, 1}, {0.155, 0.077, 1}, kD65},
}};

// Decoding curves as lcms2's parametric type 4, Y = (aX + b)^g above d and
// cX below: the inverses of H.273's formulas for the encoded value.
struct Transfer {
  int code;
  const char* name;  // none for sRGB's curve, the usual one
  std::array<cmsFloat64Number, 5> curve;  // g, a, b, c, d
};

constexpr std::array<cmsFloat64Number, 5> kSrgbCurve = {2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045};
constexpr std::array<cmsFloat64Number, 5> kBt709Curve = {1 / 0.45, 1 / 1.099, 0.099 / 1.099, 1 / 4.5, 0.081};

// 2 (unspecified) is taken as sRGB's curve; 14 and 15 are BT.709's at more
// bits. HLG (18) was made to look right on displays that know only SDR: it
// takes BT.709's curve, as they show it.
constexpr std::array<Transfer, 11> kTransfers = {{
    {1, "BT.709 curve", kBt709Curve},
    {2, nullptr, kSrgbCurve},
    {4, "gamma 2.2", {2.2, 1, 0, 0, 0}},
    {5, "gamma 2.8", {2.8, 1, 0, 0, 0}},
    {6, "BT.709 curve", kBt709Curve},
    {7, "SMPTE 240M curve", {1 / 0.45, 1 / 1.1115, 0.1115 / 1.1115, 1 / 4.0, 0.0913}},
    {8, "linear", {1, 1, 0, 0, 0}},
    {13, nullptr, kSrgbCurve},
    {14, "BT.709 curve", kBt709Curve},
    {15, "BT.709 curve", kBt709Curve},
    {18, "HLG as SDR", kBt709Curve},
}};

// PQ (16) gives absolute light, up to 10 000 cd/m2. As an SDR picture:
// BT.2408's reference white, 203 cd/m2, is the picture's white, and light
// above 0.8 of it rolls off toward white rather than clipping there, so
// that highlights keep their shapes. lcms2 keeps the curve as a table.
constexpr double kPqReferenceWhite = 203.0;
constexpr double kRollOffKnee = 0.8;
constexpr int kPqTableSize = 1024;

double PqAsSdr(double code) {
  constexpr double m1 = 2610.0 / 16384, m2 = 2523.0 / 4096 * 128;
  constexpr double c1 = 3424.0 / 4096, c2 = 2413.0 / 4096 * 32, c3 = 2392.0 / 4096 * 32;
  const double p = std::pow(code, 1 / m2);
  const double light = 10000.0 / kPqReferenceWhite * std::pow(std::max(p - c1, 0.0) / (c2 - c3 * p), 1 / m1);
  if (light <= kRollOffKnee) return light;
  const double over = light - kRollOffKnee, room = 1 - kRollOffKnee;
  return kRollOffKnee + room * over / (room + over);
}

cmsToneCurve* PqCurve() {
  std::array<cmsFloat32Number, kPqTableSize> table{};
  for (int i = 0; i < kPqTableSize; ++i)
    table[static_cast<std::size_t>(i)] = static_cast<cmsFloat32Number>(PqAsSdr(i / (kPqTableSize - 1.0)));
  return cmsBuildTabulatedToneCurveFloat(nullptr, kPqTableSize, table.data());
}

template <typename Row, std::size_t N>
const Row* Find(const std::array<Row, N>& rows, int code) {
  for (const Row& row : rows)
    if (row.code == code) return &row;
  return nullptr;
}

struct MluFree {
  void operator()(cmsMLU* mlu) const { cmsMLUfree(mlu); }
};

std::vector<std::uint8_t> Saved(cmsHPROFILE profile) {
  cmsUInt32Number size = 0;
  if (!cmsSaveProfileToMem(profile, nullptr, &size) || size == 0) return {};
  std::vector<std::uint8_t> bytes(size);
  if (!cmsSaveProfileToMem(profile, bytes.data(), &size)) return {};
  bytes.resize(size);
  return bytes;
}

// Takes the curve.
std::vector<std::uint8_t> RgbProfile(const cmsCIExyY& white, const cmsCIExyYTRIPLE& primaries, cmsToneCurve* curve,
                                     const std::string& description) {
  const ToneCurveHandle tones(curve);
  if (!tones) return {};
  cmsToneCurve* three[3] = {tones.get(), tones.get(), tones.get()};
  const ProfileHandle profile(cmsCreateRGBProfile(&white, &primaries, three));
  const std::unique_ptr<cmsMLU, MluFree> text(cmsMLUalloc(nullptr, 1));
  if (!profile || !text || !cmsMLUsetASCII(text.get(), "en", "US", description.c_str()) ||
      !cmsWriteTag(profile.get(), cmsSigProfileDescriptionTag, text.get()))
    return {};
  return Saved(profile.get());
}

}  // namespace

std::vector<std::uint8_t> NclxProfile(int primaries, int transfer) {
  const Primaries* p = Find(kPrimaries, primaries);
  if (!p) return {};
  if (transfer == 16)
    return RgbProfile(p->white, {p->red, p->green, p->blue}, PqCurve(), p->name + std::string(", PQ as SDR (nclx)"));
  const Transfer* t = Find(kTransfers, transfer);
  if (!t) return {};
  if (p->code <= 2 && !t->name) return {};
  std::string description = p->name;
  if (t->name) description += std::string(", ") + t->name;
  description += " (nclx)";
  return RgbProfile(p->white, {p->red, p->green, p->blue}, cmsBuildParametricToneCurve(nullptr, 4, t->curve.data()),
                    description);
}

std::vector<std::uint8_t> AdobeRgbProfile() {
  constexpr cmsFloat64Number kGamma[5] = {563.0 / 256, 1, 0, 0, 0};
  static const std::vector<std::uint8_t> made =
      RgbProfile(kD65, {{0.64, 0.33, 1}, {0.21, 0.71, 1}, {0.15, 0.06, 1}},
                 cmsBuildParametricToneCurve(nullptr, 4, kGamma), "Adobe RGB (1998)");
  return made;
}

}  // namespace lumivo
