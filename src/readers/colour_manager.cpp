/*
 * Turns rows of samples in grey, indexed, RGB or BGR, CMYK, CIELab or YCbCr layouts, packed at 1
 * to 16 bits and interleaved or in separate planes, into rows of an indexed, 15-bit, 24-bit or
 * 32-bit bitmap. The setters only record settings and mark them changed; the next ConvertRow calls
 * Prepare, which builds the scale, level and chroma tables and picks a templated row routine for
 * the layout pair, refusing unsupported pairs by throwing EColorConversionError. Each row is
 * brought to one byte a sample by Unpack, then written by that routine or, for full CMYK rows into
 * 8-bit BGR or BGRA, by a ColourTransform. The gamma table also feeds the grey and colour
 * palettes.
 */
#include "readers/colour_manager.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>

#include "core/byte_reader.h"
#include "core/checked_math.h"
#include "core/translation.h"
#include "resources/texts.h"

namespace lumivo {

namespace {

using Tables = TColorManager::Tables;

[[noreturn]] void Refuse(std::string_view text) { throw EColorConversionError(TranslatedText(text)); }

bool IsColour(ColorLayout layout) {
  return layout == ColorLayout::RGB || layout == ColorLayout::RGBA || layout == ColorLayout::BGR ||
         layout == ColorLayout::BGRA;
}

bool HasAlpha(ColorLayout layout) {
  return layout == ColorLayout::GreyAlpha || layout == ColorLayout::RGBA || layout == ColorLayout::BGRA ||
         layout == ColorLayout::CMYKA;
}

std::uint8_t Clamp(int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 255)); }

// Walks the target pixels of a row; f(target pixel, source pixel). The mask
// test runs only for interlaced rows.
template <typename F>
inline void ForEachPixel(std::size_t count, std::uint8_t mask, F&& f) {
  if (mask == 0xFF) {
    for (std::size_t x = 0; x < count; ++x) f(x, x);
    return;
  }
  // Interlaced rows hold only the drawn pixels, so s counts just those: mask 0x88 draws pixels 0,
  // 4, 8 and 12 from source pixels 0 to 3.
  std::size_t s = 0;
  for (std::size_t x = 0; x < count; ++x)
    if (mask & (0x80 >> (x & 7))) f(x, s++);
}

enum class Out { Colour3, Colour4, Word15 };

template <Out Kind>
inline void Put(const Tables& t, std::uint8_t* row, std::size_t x, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                std::uint8_t a) {
  if constexpr (Kind == Out::Word15) {
    // Five bits a component, red highest, stored low byte first: red 255, green 0, blue 8 make
    // 0x7C01, stored as 0x01 then 0x7C.
    const unsigned word = (unsigned{r} >> 3) << 10 | (unsigned{g} >> 3) << 5 | unsigned{b} >> 3;
    row[2 * x] = static_cast<std::uint8_t>(word);
    row[2 * x + 1] = static_cast<std::uint8_t>(word >> 8);
  } else {
    constexpr int kBytes = Kind == Out::Colour4 ? 4 : 3;
    // Byte offsets within the pixel come from the tables, so one routine serves RGB and BGR order.
    std::uint8_t* p = row + kBytes * x;
    p[t.red] = r;
    p[t.green] = g;
    p[t.blue] = b;
    if constexpr (Kind == Out::Colour4) p[t.alpha] = a;
  }
}

// Indexed and grey targets: the level table maps each value to the target's.
template <int Bits>
void IndexedRow(const Tables& t, const std::uint8_t* in, std::uint8_t* row, std::size_t count, std::uint8_t mask) {
  ForEachPixel(count, mask, [&](std::size_t x, std::size_t s) {
    const std::uint8_t v = t.level[in[s * t.stride]];
    if constexpr (Bits == 8) {
      row[x] = v;
    } else if constexpr (Bits == 4) {
      // Even pixels take the high nibble, odd ones the low, the other half kept.
      std::uint8_t& byte = row[x >> 1];
      byte = (x & 1) ? static_cast<std::uint8_t>((byte & 0xF0) | (v & 0x0F))
                     : static_cast<std::uint8_t>((byte & 0x0F) | v << 4);
    } else {
      // Bits are set or cleared, so the row need not start zeroed.
      const auto bit = static_cast<std::uint8_t>(0x80 >> (x & 7));
      row[x >> 3] = (v & 1) ? (row[x >> 3] | bit) : (row[x >> 3] & ~bit);
    }
  });
}

template <Out Kind, bool Alpha>
void GreyRow(const Tables& t, const std::uint8_t* in, std::uint8_t* row, std::size_t count, std::uint8_t mask) {
  ForEachPixel(count, mask, [&](std::size_t x, std::size_t s) {
    const std::uint8_t* p = in + s * t.stride;
    const std::uint8_t g = t.level[p[0]];
    Put<Kind>(t, row, x, g, g, g, Alpha ? t.scale[p[1]] : 255);
  });
}

// RGB(A) and BGR(A) sources; sourceRed tells which of the two.
template <Out Kind, bool Alpha, int SourceRed>
void ColourRow(const Tables& t, const std::uint8_t* in, std::uint8_t* row, std::size_t count, std::uint8_t mask) {
  ForEachPixel(count, mask, [&](std::size_t x, std::size_t s) {
    const std::uint8_t* p = in + s * t.stride;
    // With SourceRed 0 red is read from p[0] and blue from p[2]; with 2 the other way round.
    Put<Kind>(t, row, x, t.level[p[SourceRed]], t.level[p[1]], t.level[p[2 - SourceRed]],
              Alpha ? t.scale[p[3]] : 255);
  });
}

template <Out Kind, bool Alpha>
void CmykRow(const Tables& t, const std::uint8_t* in, std::uint8_t* row, std::size_t count, std::uint8_t mask) {
  ForEachPixel(count, mask, [&](std::size_t x, std::size_t s) {
    const std::uint8_t* p = in + s * t.stride;
    // Inks combine by multiplying what each leaves of white: cyan 0 with black 128 gives (255 ×
    // 127 + 127) / 255 = 127 before gamma.
    const unsigned white = 255u - t.scale[p[3]];
    auto ink = [&](std::uint8_t v) { return t.gamma[((255u - t.scale[v]) * white + 127u) / 255u]; };
    Put<Kind>(t, row, x, ink(p[0]), ink(p[1]), ink(p[2]), Alpha ? t.scale[p[4]] : 255);
  });
}

double LabInverse(double f) {
  constexpr double kDelta = 6.0 / 29.0;
  // Inverse of the CIE Lab companding function, with its linear part below 6/29.
  return f > kDelta ? f * f * f : 3.0 * kDelta * kDelta * (f - 4.0 / 29.0);
}

std::uint8_t LinearToSrgb(double v) {
  v = std::clamp(v, 0.0, 1.0);
  // The sRGB transfer curve, linear near black, then scaled to 0 to 255.
  const double c = v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1.0 / 2.4) - 0.055;
  return static_cast<std::uint8_t>(std::lround(c * 255.0));
}

template <Out Kind>
void LabRow(const Tables& t, const std::uint8_t* in, std::uint8_t* row, std::size_t count, std::uint8_t mask) {
  ForEachPixel(count, mask, [&](std::size_t x, std::size_t s) {
    const std::uint8_t* p = in + s * t.stride;
    const double l = t.scale[p[0]] * 100.0 / 255.0;
    // a and b come either offset by 128 or as signed bytes: byte 200 gives 72 or -56.
    const int a = t.labByteRange ? t.scale[p[1]] - 128 : static_cast<std::int8_t>(t.scale[p[1]]);
    const int b = t.labByteRange ? t.scale[p[2]] - 128 : static_cast<std::int8_t>(t.scale[p[2]]);
    const double fy = (l + 16.0) / 116.0;
    // Lab to XYZ against the D65 white point, then the XYZ to linear sRGB matrix below.
    const double X = 0.95047 * LabInverse(fy + a / 500.0);
    const double Y = LabInverse(fy);
    const double Z = 1.08883 * LabInverse(fy - b / 200.0);
    Put<Kind>(t, row, x, t.gamma[LinearToSrgb(3.2404542 * X - 1.5371385 * Y - 0.4985314 * Z)],
              t.gamma[LinearToSrgb(-0.9692660 * X + 1.8760108 * Y + 0.0415560 * Z)],
              t.gamma[LinearToSrgb(0.0556434 * X - 0.2040259 * Y + 1.0572252 * Z)], 255);
  });
}

// YCbCr and PhotoYCC: units of `subsampling` luma samples and one Cb, Cr.
template <Out Kind>
void YCbCrRow(const Tables& t, const std::uint8_t* in, std::uint8_t* row, std::size_t count, std::uint8_t mask) {
  const auto h = static_cast<std::size_t>(t.subsampling);
  ForEachPixel(count, mask, [&](std::size_t x, std::size_t s) {
    // s / h picks the unit and s % h the luma sample in it; Cb and Cr follow the h lumas. With h
    // 2, source pixel 5 is in unit 2 at sample 8, its luma is unit[1], Cb unit[2], Cr unit[3].
    const std::uint8_t* unit = in + s / h * t.stride;
    const int y = t.scale[unit[s % h]];
    const std::uint8_t cb = t.scale[unit[h]], cr = t.scale[unit[h + 1]];
    Put<Kind>(t, row, x, t.gamma[Clamp(y + t.crToRed[cr])], t.gamma[Clamp(y + t.cbToGreen[cb] + t.crToGreen[cr])],
              t.gamma[Clamp(y + t.cbToBlue[cb])], 255);
  });
}

// Indexed and any layout not listed give nullptr, which Prepare refuses.
template <Out Kind>
TColorManager::RowRoutine ColourRoutine(ColorLayout source) {
  switch (source) {
    case ColorLayout::Grey: return GreyRow<Kind, false>;
    case ColorLayout::GreyAlpha: return GreyRow<Kind, true>;
    case ColorLayout::RGB: return ColourRow<Kind, false, 0>;
    case ColorLayout::RGBA: return ColourRow<Kind, true, 0>;
    case ColorLayout::BGR: return ColourRow<Kind, false, 2>;
    case ColorLayout::BGRA: return ColourRow<Kind, true, 2>;
    case ColorLayout::CMYK: return CmykRow<Kind, false>;
    case ColorLayout::CMYKA: return CmykRow<Kind, true>;
    case ColorLayout::CIELab: return LabRow<Kind>;
    case ColorLayout::YCbCr:
    case ColorLayout::PhotoYCC: return YCbCrRow<Kind>;
    default: return nullptr;
  }
}

// Reads sample n of a packed row of any depth, high bit first; a sample
// never reads a byte it does not reach into.
inline unsigned PackedSample(const std::uint8_t* p, std::size_t n, int bits) {
  // A 12-bit sample 1 starts at bit 12: four bits come from the low half of byte 1, eight from
  // byte 2.
  std::size_t bit = n * static_cast<std::size_t>(bits);
  unsigned value = 0;
  for (int need = bits; need > 0;) {
    const int offset = static_cast<int>(bit & 7);
    const int take = std::min(8 - offset, need);
    value = value << take | ((p[bit >> 3] >> (8 - offset - take)) & ((1u << take) - 1));
    bit += static_cast<std::size_t>(take);
    need -= take;
  }
  return value;
}

// Brings `n` samples of a plane down to one byte each, every `step` bytes
// apart: raw values up to 8 bits, the high byte of wider ones.
void UnpackPlane(const std::uint8_t* p, std::size_t n, int bits, bool swap, std::uint8_t* out, std::size_t step) {
  if (bits == 8) {
    for (std::size_t i = 0; i < n; ++i) out[i * step] = p[i];
  } else if (bits == 16) {
    // Without swap the high byte of a 16-bit sample is the second.
    const std::size_t high = swap ? 0 : 1;
    for (std::size_t i = 0; i < n; ++i) out[i * step] = p[2 * i + high];
  } else if (bits < 8) {
    for (std::size_t i = 0; i < n; ++i) out[i * step] = static_cast<std::uint8_t>(PackedSample(p, i, bits));
  } else {
    // Other depths above 8 keep their top 8 bits: 12-bit 0xABC becomes 0xAB.
    for (std::size_t i = 0; i < n; ++i)
      out[i * step] = static_cast<std::uint8_t>(PackedSample(p, i, bits) >> (bits - 8));
  }
}

std::size_t PackedBytes(std::size_t samples, int bits) {
  // The bit count is checked for overflow before rounding up to bytes.
  const auto total = CheckedMul(samples, static_cast<std::size_t>(bits));
  if (!total) Refuse(texts::kRowTooShort);
  return (*total + 7) / 8;
}

}  // namespace

int SamplesOf(ColorLayout layout) {
  switch (layout) {
    case ColorLayout::None: return 0;
    case ColorLayout::Indexed:
    case ColorLayout::Grey: return 1;
    case ColorLayout::GreyAlpha: return 2;
    case ColorLayout::RGBA:
    case ColorLayout::BGRA:
    case ColorLayout::CMYK: return 4;
    case ColorLayout::CMYKA: return 5;
    // Every layout not listed, RGB, BGR, CIELab and both YCbCr kinds among them, counts three
    // samples.
    default: return 3;
  }
}

TColorManager::TColorManager() { BuildGamma(); }

void TColorManager::SetBitsPerSample(Side side, int bits) {
  // Depths from 1 to 16 bits are taken.
  if (bits <= 0 || bits > 16) Refuse(texts::kColorDepthInvalid);
  (side == Side::Source ? source_ : target_).bits = bits;
  Changed();
}

void TColorManager::SetSamplesPerPixel(Side side, int samples) {
  // Five samples are allowed only for a CMYKA source, so the layout must be set first.
  const int most = side == Side::Source && source_.layout == ColorLayout::CMYKA ? 5 : 4;
  if (samples <= 0 || samples > most) Refuse(texts::kSampleCountInvalid);
  (side == Side::Source ? source_ : target_).samples = samples;
  Changed();
}

void TColorManager::SetLayout(Side side, ColorLayout layout) {
  (side == Side::Source ? source_ : target_).layout = layout;
  Changed();
}

void TColorManager::SetSource(ColorLayout layout, int bits) {
  // Layout before samples, for the CMYKA limit; None counts no samples, hence the floor of 1.
  SetLayout(Side::Source, layout);
  SetBitsPerSample(Side::Source, bits);
  SetSamplesPerPixel(Side::Source, std::max(1, SamplesOf(layout)));
}

void TColorManager::SetTarget(ColorLayout layout, int bits) {
  SetLayout(Side::Target, layout);
  SetBitsPerSample(Side::Target, bits);
  SetSamplesPerPixel(Side::Target, std::max(1, SamplesOf(layout)));
}

void TColorManager::SetSourceByteSwap(bool swap) {
  byteSwap_ = swap;
  Changed();
}

void TColorManager::SetSourceLabByteRange(bool byteRange) {
  tables_.labByteRange = byteRange;
  Changed();
}

void TColorManager::SetGamma(double displayGamma, double fileGamma) {
  // Non-positive values fall back to 2.2 and 1.0; the table maps i to 255 × (i / 255)^(1 / (file ×
  // display)), so with 2.2 and 1.0 value 128 becomes 186.
  displayGamma_ = displayGamma <= 0 ? 2.2 : displayGamma;
  fileGamma_ = fileGamma <= 0 ? 1.0 : fileGamma;
  applyGamma_ = true;
  BuildGamma();
  Changed();
}

void TColorManager::SetYCbCrParameters(const YCbCrCoefficients& coefficients, int vertical, int horizontal) {
  auto valid = [](int v) { return v == 1 || v == 2 || v == 4; };
  if (!valid(vertical) || !valid(horizontal)) Refuse(texts::kSubsamplingInvalid);
  // Each factor is 1, 2 or 4, and vertical may not exceed horizontal: vertical 2 with horizontal 1
  // is refused.
  if (vertical > horizontal) Refuse(texts::kVerticalSubsampling);
  coefficients_ = coefficients;
  subsamplingVertical_ = vertical;
  subsamplingHorizontal_ = horizontal;
  Changed();
}

std::optional<PixelFormat> TColorManager::PixelFormatFor(Side side) const {
  const Settings& s = side == Side::Source ? source_ : target_;
  // One sample is indexed by depth; three become 15-bit up to 5 bits a sample, else 24-bit; four
  // need at least 8 bits; other counts, two among them, have no format.
  if (s.samples == 1) {
    if (s.bits == 1) return PixelFormat::Indexed1;
    if (s.bits <= 4) return PixelFormat::Indexed4;
    return PixelFormat::Indexed8;
  }
  if (s.samples == 3) return s.bits <= 5 ? PixelFormat::Rgb15 : PixelFormat::Bgr24;
  if (s.samples == 4 && s.bits >= 8) return PixelFormat::Bgra32;
  return std::nullopt;
}

void TColorManager::BuildGamma() {
  const double exponent = 1.0 / (fileGamma_ * displayGamma_);
  for (std::size_t i = 0; i < gamma_.size(); ++i)
    gamma_[i] = applyGamma_ ? static_cast<std::uint8_t>(std::lround(std::pow(static_cast<double>(i) / 255.0, exponent) * 255.0))
                            : static_cast<std::uint8_t>(i);
}

void TColorManager::BuildChromaTables() {
  const double kr = coefficients_.red, kg = coefficients_.green, kb = coefficients_.blue;
  const bool photo = source_.layout == ColorLayout::PhotoYCC;
  for (std::size_t i = 0; i < 256; ++i) {
    // PhotoYCC centres its chroma on other values than 128. With red coefficient 0.299, Cr 228
    // adds (2 - 0.598) × 100 = 140 to red.
    const double x = static_cast<double>(i) - (photo ? 137 : 128);
    const double y = static_cast<double>(i) - (photo ? 156 : 128);
    tables_.crToRed[i] = static_cast<int>(std::lround((2 - 2 * kr) * x));
    tables_.cbToBlue[i] = static_cast<int>(std::lround((2 - 2 * kb) * y));
    // A green coefficient of 0 leaves the green terms at 0 instead of dividing by it.
    tables_.crToGreen[i] = kg == 0 ? 0 : -static_cast<int>(std::lround(kr * (2 - 2 * kr) / kg * x));
    tables_.cbToGreen[i] = kg == 0 ? 0 : -static_cast<int>(std::lround(kb * (2 - 2 * kb) / kg * y));
  }
}

void TColorManager::ChooseRoutine() {
  const ColorLayout from = source_.layout;
  const ColorLayout to = target_.layout;
  routine_ = nullptr;
  // Grey and indexed targets are reached only from grey, grey with alpha or indexed sources.
  if (to == ColorLayout::Indexed || to == ColorLayout::Grey) {
    if (from != ColorLayout::Indexed && from != ColorLayout::Grey && from != ColorLayout::GreyAlpha) return;
    switch (*PixelFormatFor(Side::Target)) {
      case PixelFormat::Indexed1: routine_ = IndexedRow<1>; break;
      case PixelFormat::Indexed4: routine_ = IndexedRow<4>; break;
      default: routine_ = IndexedRow<8>; break;
    }
    return;
  }
  if (!IsColour(to)) return;
  const bool bgr = to == ColorLayout::BGR || to == ColorLayout::BGRA;
  // Only red and blue change places between RGB and BGR targets.
  tables_.red = bgr ? 2 : 0;
  tables_.blue = bgr ? 0 : 2;
  if (HasAlpha(to)) {
    // An alpha target under 8 bits gets no routine, so Prepare refuses it.
    if (target_.bits >= 8) routine_ = ColourRoutine<Out::Colour4>(from);
  } else {
    routine_ = target_.bits <= 5 ? ColourRoutine<Out::Word15>(from) : ColourRoutine<Out::Colour3>(from);
  }
}

void TColorManager::Prepare() {
  const bool sourceIndexed = source_.layout == ColorLayout::Indexed;
  const bool targetIndexed = target_.layout == ColorLayout::Indexed;
  // An indexed side is accepted only opposite another indexed side.
  if (sourceIndexed != targetIndexed) Refuse(texts::kIndexedConversion);

  const bool ycc = source_.layout == ColorLayout::YCbCr || source_.layout == ColorLayout::PhotoYCC;
  tables_.subsampling = ycc ? subsamplingHorizontal_ : 1;
  // A YCbCr unit is h lumas plus Cb and Cr; otherwise a pixel takes the larger of the declared
  // samples and the layout's count.
  tables_.stride = ycc ? static_cast<std::size_t>(subsamplingHorizontal_ + 2)
                       : static_cast<std::size_t>(std::max(source_.samples, SamplesOf(source_.layout)));
  if (ycc) BuildChromaTables();

  // Unpacked samples are raw up to 8 bits and already 8-bit above.
  const int sourceBits = std::min(source_.bits, 8);
  const int sourceMax = (1 << sourceBits) - 1;
  const int targetBits = std::min(target_.bits, 8);
  const int targetMax = (1 << targetBits) - 1;
  tables_.targetBits = targetBits;
  tables_.gamma = gamma_;
  for (std::size_t v = 0; v < 256; ++v) {
    const int raw = std::min(static_cast<int>(v), sourceMax);
    // Stretches the source range to 0 to 255 with rounding: at 4 bits 7 becomes (7 × 255 + 7) / 15
    // = 119; values above the source maximum count as the maximum.
    tables_.scale[v] = static_cast<std::uint8_t>((raw * 255 + sourceMax / 2) / sourceMax);
    // Indexed targets keep the index, masked to their depth.
    if (target_.layout == ColorLayout::Indexed)
      tables_.level[v] = static_cast<std::uint8_t>(static_cast<int>(v) & targetMax);
    else if (target_.layout == ColorLayout::Grey)  // grey levels go through the palette's gamma
      tables_.level[v] = static_cast<std::uint8_t>((raw * targetMax + sourceMax / 2) / sourceMax);
    else
      tables_.level[v] = gamma_[tables_.scale[v]];
  }

  ChooseRoutine();
  if (!routine_) Refuse(texts::kNoConversionMethod);
  const bool cmyka = source_.layout == ColorLayout::CMYKA && target_.layout == ColorLayout::BGRA;
  const bool cmyk = source_.layout == ColorLayout::CMYK && target_.layout == ColorLayout::BGR;
  // The transform serves only CMYK to BGR and CMYKA to BGRA at 8-bit output, from 8 or more source
  // bits, when the unpacked stride matches the size it expects.
  useTransform_ = transform_ && (cmyk || cmyka) && source_.bits >= 8 && target_.bits == 8 &&
                  tables_.stride == static_cast<std::size_t>(SourceBytesPerPixel(cmyka ? SourceSamples::Cmyka
                                                                                        : SourceSamples::Cmyk));
  // Cleared last, so after a refusal above the next ConvertRow prepares again.
  changed_ = false;
}

void TColorManager::SetSourceTransform(std::shared_ptr<const ColourTransform> transform) {
  transform_ = std::move(transform);
  Changed();
}

std::size_t TColorManager::MaskedPixels(std::size_t count, std::uint8_t mask) {
  // Full groups of eight count the mask's set bits each; the tail counts only set bits among its
  // first count % 8 positions. Ten pixels with mask 0x88: 2 from the group, then 0x88 & 0xC0 gives
  // 1, 3 in all.
  const auto tail = static_cast<std::uint8_t>(mask & ~(0xFF >> (count & 7)));
  return count / 8 * static_cast<std::size_t>(std::popcount(mask)) + static_cast<std::size_t>(std::popcount(tail));
}

std::size_t TColorManager::SourceRowBytes(std::size_t pixels) const {
  const bool ycc = source_.layout == ColorLayout::YCbCr || source_.layout == ColorLayout::PhotoYCC;
  const std::size_t h = ycc ? static_cast<std::size_t>(subsamplingHorizontal_) : 1;
  const std::size_t stride =
      ycc ? h + 2 : static_cast<std::size_t>(std::max(source_.samples, SamplesOf(source_.layout)));
  // Units round up: five YCbCr pixels at h 2 are 3 units of 4 samples, 12 bytes at 8 bits.
  const std::size_t units = (pixels + h - 1) / h;
  const auto samples = CheckedMul(units, stride);
  if (!samples) Refuse(texts::kRowTooShort);
  return PackedBytes(*samples, source_.bits);
}

const std::uint8_t* TColorManager::Unpack(std::span<const std::span<const std::uint8_t>> source, std::size_t pixels) {
  const std::size_t stride = tables_.stride;
  const bool planar = source.size() > 1;
  // Interleaved 8-bit rows are used in place with no copy.
  if (!planar && source_.bits == 8) return source[0].data();

  const std::size_t units = (pixels + static_cast<std::size_t>(tables_.subsampling) - 1) /
                            static_cast<std::size_t>(tables_.subsampling);
  const auto total = CheckedMul(units, stride);
  if (!total) Refuse(texts::kRowTooShort);
  // The buffer only grows and is kept for later rows.
  if (unpacked_.size() < *total) unpacked_.resize(*total);
  if (!planar) {
    UnpackPlane(source[0].data(), *total, source_.bits, byteSwap_, unpacked_.data(), 1);
  } else {
    // Plane k's bytes go to offset k of every unit, interleaving the planes.
    for (std::size_t k = 0; k < source.size() && k < stride; ++k)
      UnpackPlane(source[k].data(), pixels, source_.bits, byteSwap_, unpacked_.data() + k, stride);
  }
  return unpacked_.data();
}

void TColorManager::ConvertRow(std::span<const std::span<const std::uint8_t>> source, std::span<std::uint8_t> target,
                               std::size_t count, std::uint8_t mask) {
  if (changed_) Prepare();
  const std::size_t pixels = MaskedPixels(count, mask);
  if (pixels == 0) return;

  // Every buffer is measured once per row; the routines then run unchecked.
  const bool planar = source.size() > 1;
  // Planes need no subsampling and at least one plane for each sample of a pixel.
  if (source.empty() || (planar && (tables_.subsampling != 1 || source.size() < tables_.stride)))
    Refuse(texts::kRowTooShort);
  const std::size_t need = planar ? PackedBytes(pixels, source_.bits) : SourceRowBytes(pixels);
  for (const auto& plane : source)
    if (plane.size() < need) Refuse(texts::kRowTooShort);
  const std::optional<PixelFormat> format = PixelFormatFor(Side::Target);
  // Targets without a pixel format are measured as 32 bits a pixel.
  const int targetBits = format ? BitsPerPixel(*format) : 32;
  const auto targetBitsTotal = CheckedMul(count, static_cast<std::size_t>(targetBits));
  if (!targetBitsTotal || target.size() < (*targetBitsTotal + 7) / 8) Refuse(texts::kRowTooShort);

  // The transform is used only for rows with every pixel present.
  if (useTransform_ && mask == 0xFF)
    transform_->Convert(Unpack(source, pixels), target.data(), pixels);
  else
    routine_(tables_, Unpack(source, pixels), target.data(), count, mask);
}

std::vector<PaletteEntry> TColorManager::MakeGreyPalette(bool minIsWhite) const {
  // At least two entries: a step of 255 / (entries - 1) between them.
  const int bits = std::clamp(target_.bits * target_.samples, 1, 8);
  const std::size_t entries = std::size_t{1} << bits;
  std::vector<PaletteEntry> palette(entries);
  for (std::size_t k = 0; k < entries; ++k) {
    const std::uint8_t grey = gamma_[k * (255 / (entries - 1))];
    // minIsWhite fills from the end, so index 0 gets the brightest grey.
    palette[minIsWhite ? entries - 1 - k : k] = {grey, grey, grey, 255};
  }
  return palette;
}

std::vector<PaletteEntry> TColorManager::MakeColourPalette(const PaletteColours& colours) const {
  // Two bytes a component at 16 bits, read in the declared byte order: 65535 reduces to 255 and
  // 65534 to 254.
  const std::size_t width = colours.componentBits == 16 ? 2 : 1;
  // A planar table's planes are as long as the colours it declares, even
  // when only the first 256 make the palette.
  const std::size_t declared =
      std::min(static_cast<std::size_t>(std::max(colours.count, 0)), colours.bytes.size() / (3 * width));
  const std::size_t count = std::min(declared, std::size_t{256});
  auto component = [&](std::size_t entry, std::size_t channel) -> std::uint8_t {
    // Planar tables hold each channel as one run of declared entries; interleaved ones hold three
    // components an entry.
    const std::size_t index = colours.planar ? channel * declared + entry : entry * 3 + channel;
    const std::uint8_t* p = colours.bytes.data() + index * width;
    if (width == 1) return gamma_[p[0]];
    const unsigned v = colours.bigEndian ? LoadU16BE(p) : LoadU16LE(p);
    // Truncated, as TIFF colour maps are read everywhere else too.
    return gamma_[v * 255 / 65535];
  };
  std::vector<PaletteEntry> palette(count);
  // Channels go into the entry in reverse stored order.
  for (std::size_t i = 0; i < count; ++i) palette[i] = {component(i, 2), component(i, 1), component(i, 0), 255};
  return palette;
}

}  // namespace lumivo
