/*
 * Prepares decoded TIFF rows for the colour manager and writes them to the target bitmap.
 * TiffRowLayout::For gives the bytes of a block row, or of a group of rows when YCbCr is
 * subsampled outside JPEG, and the loader sizes its buffers by it. TiffRowConverter's constructor
 * sets the colour manager's source and target sides, palettes, CMYK transform and YCbCr
 * parameters; ConvertGroup then takes each row group, turning float samples into 8-bit levels,
 * spreading subsampled YCbCr blocks into rows and un-premultiplying alpha before each row is
 * committed. UndoesPredictor tells the loader when predictor differences can be undone on decoded
 * rows.
 */
#include "readers/tiff_rows.h"

#include <algorithm>
#include <cstring>

#include "readers/tiff_failure.h"
#include "readers/tiff_float_samples.h"
#include "core/translation.h"
#include "resources/texts.h"

namespace lumivo {

namespace {

using Side = TColorManager::Side;

// True for YCbCr stored as subsampled blocks: 2 by 2 or 2 by 1 qualifies, 1 by 1 does not, and
// JPEG strips never do since that decoder gives whole pixels.
bool IsYCbCrBlocks(const TiffProperties& p) {
  return p.photometric == static_cast<std::uint32_t>(TiffPhotometric::YCbCr) &&
         p.compression != TiffCompression::Jpeg && (p.subsamplingHorizontal > 1 || p.subsamplingVertical > 1);
}

// The sample count picks the alpha variants: grey with two or more samples is GreyAlpha, RGB with
// four or more is RGBA, and CMYK becomes CMYKA only with declared alpha and at least five samples.
ColorLayout SourceLayout(const TiffProperties& p) {
  if (p.compression == TiffCompression::Jpeg) return ColorLayout::BGR;  // the decoder delivers BGR
  switch (static_cast<TiffPhotometric>(p.photometric)) {
    case TiffPhotometric::MinIsWhite:
    case TiffPhotometric::MinIsBlack: return p.samplesPerPixel > 1 ? ColorLayout::GreyAlpha : ColorLayout::Grey;
    case TiffPhotometric::Rgb: return p.samplesPerPixel < 4 ? ColorLayout::RGB : ColorLayout::RGBA;
    case TiffPhotometric::Palette: return ColorLayout::Indexed;
    case TiffPhotometric::Separated:
      return p.declaredAlpha && p.samplesPerPixel >= 5 ? ColorLayout::CMYKA : ColorLayout::CMYK;
    case TiffPhotometric::YCbCr: return ColorLayout::YCbCr;
    case TiffPhotometric::CieLab: return ColorLayout::CIELab;
    default: return ColorLayout::None;
  }
}

// Indexed and Grey keep their palette form; every layout with alpha becomes BGRA, everything else
// BGR.
ColorLayout TargetLayout(ColorLayout source) {
  switch (source) {
    case ColorLayout::Indexed:
    case ColorLayout::Grey: return source;
    case ColorLayout::GreyAlpha:
    case ColorLayout::RGBA:
    case ColorLayout::CMYKA: return ColorLayout::BGRA;
    default: return ColorLayout::BGR;
  }
}

}  // namespace

// Differences lie in decoded samples, so not for uncompressed or JPEG data; subsampled YCbCr only
// with vertical 1, where a block row is one pixel row.
bool UndoesPredictor(const TiffProperties& p) {
  return p.compression != TiffCompression::None && p.compression != TiffCompression::Jpeg &&
         (!IsYCbCrBlocks(p) || p.subsamplingVertical == 1);
}

// Bits are rounded up to whole bytes: width 10, one sample of 1 bit gives (10 + 7) / 8 = 2 bytes.
TiffRowLayout TiffRowLayout::For(const TiffProperties& p, std::uint32_t blockWidth, bool planar) {
  TiffRowLayout layout;
  if (p.compression == TiffCompression::Jpeg) {
    layout.samplesPerBlockPixel = 3;
    layout.rowBytes = std::size_t{blockWidth} * 3;
  } else {
    // In a planar image each plane holds one sample per pixel.
    layout.samplesPerBlockPixel = planar ? 1 : p.samplesPerPixel;
    layout.rowBytes = (std::size_t{blockWidth} * layout.samplesPerBlockPixel * p.bitsPerSample + 7) / 8;
  }
  layout.groupBytes = layout.rowBytes;
  if (IsYCbCrBlocks(p)) {
    const std::uint32_t h = p.subsamplingHorizontal, v = p.subsamplingVertical;
    if (h == 0 || v == 0 || h > 4 || v > 4) FailTiff();
    layout.rowGroup = v;
    // Each block is h by v luma samples plus Cb and Cr: width 10 with 2 by 2 gives 5 blocks of 6,
    // 30 bytes for two rows.
    layout.groupBytes = (std::size_t{blockWidth} + h - 1) / h * (h * v + 2);
    layout.rowBytes = layout.groupBytes;
  }
  return layout;
}

TiffRowConverter::TiffRowConverter(const TiffProperties& p, Bitmap& target, OutputRoute& route) : p_(p) {
  const ColorLayout source = SourceLayout(p);
  const bool jpeg = p.compression == TiffCompression::Jpeg;
  // Floating-point samples reach the colour manager as 8-bit levels.
  const bool floating = p.floatingPoint && !jpeg;
  // Float samples of any other width cannot be turned into levels.
  if (floating && p.bitsPerSample != 16 && p.bitsPerSample != 24 && p.bitsPerSample != 32 && p.bitsPerSample != 64)
    throw EColorConversionError(TranslatedText(texts::kColorDepthInvalid));
  const int bits = jpeg || floating ? 8 : static_cast<int>(std::min<std::uint32_t>(p.bitsPerSample, 255));
  colours_.SetLayout(Side::Source, source);
  colours_.SetBitsPerSample(Side::Source, bits);
  colours_.SetSamplesPerPixel(Side::Source, jpeg ? 3 : static_cast<int>(std::min<std::uint32_t>(p.samplesPerPixel, 255)));
  // JPEG output is bytes, so only other schemes swap big-endian samples.
  colours_.SetSourceByteSwap(p.bigEndian && !jpeg);
  const ColorLayout targetLayout = TargetLayout(source);
  // Grey and indexed targets keep depths up to 8 bits; every other target is 8 bits.
  colours_.SetTarget(targetLayout, targetLayout == ColorLayout::Indexed || targetLayout == ColorLayout::Grey
                                       ? std::min(bits, 8) : 8);
  if (source == ColorLayout::YCbCr && !jpeg)
    colours_.SetYCbCrParameters({p.coefficients[0], p.coefficients[1], p.coefficients[2]},
                                static_cast<int>(p.subsamplingVertical), static_cast<int>(p.subsamplingHorizontal));
  // CMYK goes to sRGB through the route's source profile.
  if (source == ColorLayout::CMYK || source == ColorLayout::CMYKA)
    colours_.SetSourceTransform(TransformToSrgb(
        route.SourceProfile(), source == ColorLayout::CMYKA ? SourceSamples::Cmyka : SourceSamples::Cmyk));
  colours_.Prepare();

  const auto format = colours_.PixelFormatFor(Side::Target);
  if (!format) throw EColorConversionError(TranslatedText(texts::kNoConversionMethod));
  // Sides beyond an int are over the limits before they are rows.
  if (Status size = CheckPictureSize(p.width, p.height); !size) throw TooLarge(size.message());
  rows_.emplace(target, route, static_cast<int>(p.width), static_cast<int>(p.height), *format, RowOrder::TopDown);
  alphaRows_ = *format == PixelFormat::Bgra32;
  // Transparent only when alpha is declared and the rows really carry it.
  target.setTransparent(p.declaredAlpha && alphaRows_);
  // Plain grey is inverted by its palette; grey with alpha has none, so StraightenAlpha inverts
  // it.
  invertGrey_ = p.minIsWhite && source == ColorLayout::GreyAlpha;
  const bool planar = p.planarConfiguration == 2 && !jpeg;
  // Full-width row bytes bound each plane's slice in ConvertGroup.
  rowBytes_ = TiffRowLayout::For(p, p.width, planar).rowBytes;
  if (floating) {
    floatSamples_ = std::size_t{p.width} * (planar ? 1 : p.samplesPerPixel);
    // Undoing predictor 3 on these rows leaves the samples read as little-endian.
    floatBigEndian_ = p.bigEndian && !(p.predictor == 3 && UndoesPredictor(p));
    for (auto& plane : levels_) plane.resize(floatSamples_);
  }

  if (source == ColorLayout::Grey) {
    target.palette() = colours_.MakeGreyPalette(p.minIsWhite);
  } else if (source == ColorLayout::Indexed) {
    // The colour map: all reds, all greens, all blues, 16 bits each.
    const std::size_t count = std::size_t{1} << std::min(bits, 8);
    // A colour map needs 3 × 2^bits values: 8 bits needs 768; fewer fails.
    if (p.colorMap.size() < 3 * count) FailTiff();
    // Each 16-bit value becomes two bytes, low byte first.
    std::vector<std::uint8_t> bytes(6 * count);
    for (std::size_t i = 0; i < 3 * count; ++i) {
      bytes[2 * i] = static_cast<std::uint8_t>(p.colorMap[i]);
      bytes[2 * i + 1] = static_cast<std::uint8_t>(p.colorMap[i] >> 8);
    }
    target.palette() = colours_.MakeColourPalette({bytes, static_cast<int>(count), 16, true, false});
  }
}

void TiffRowConverter::ConvertGroup(std::span<const std::span<const std::uint8_t>> planes, int firstRow, int rows) {
  const std::size_t width = p_.width;
  // Here a row group is one row, so only firstRow is converted.
  if (!IsYCbCrBlocks(p_) || p_.subsamplingVertical == 1) {
    std::array<std::span<const std::uint8_t>, kMostPlanes> bounded;
    const std::size_t count = std::min(planes.size(), bounded.size());
    for (std::size_t i = 0; i < count; ++i) {
      // Each plane is cut to one full-width row.
      bounded[i] = planes[i].first(std::min(rowBytes_, planes[i].size()));
      if (floatSamples_) bounded[i] = FloatLevels(i, bounded[i]);
    }
    std::uint8_t* row = rows_->Row(firstRow);
    colours_.ConvertRow(std::span(bounded.data(), count), std::span(row, rows_->rowBytes()), width);
    StraightenAlpha(row);
    rows_->Commit(firstRow);
    return;
  }
  // A block holds h x v luma samples, then Cb and Cr; each of its rows
  // becomes units of h luma samples with the block's chroma.
  const std::size_t h = p_.subsamplingHorizontal, v = p_.subsamplingVertical;
  // Width 5 with h 2 gives 3 units; the last unit's extra luma lies beyond width and is not
  // converted.
  const std::size_t units = (width + h - 1) / h;
  units_.resize(units * (h + 2));
  const std::uint8_t* block = planes[0].data();
  for (int r = 0; r < rows; ++r) {
    for (std::size_t u = 0; u < units; ++u) {
      const std::uint8_t* in = block + u * (h * v + 2);
      std::uint8_t* out = units_.data() + u * (h + 2);
      std::memcpy(out, in + static_cast<std::size_t>(r) * h, h);
      // Cb and Cr follow the h × v luma samples and serve all v rows of the block.
      out[h] = in[h * v];
      out[h + 1] = in[h * v + 1];
    }
    std::uint8_t* row = rows_->Row(firstRow + r);
    colours_.ConvertRow(std::span<const std::uint8_t>(units_), std::span(row, rows_->rowBytes()), width);
    rows_->Commit(firstRow + r);
  }
}

std::span<const std::uint8_t> TiffRowConverter::FloatLevels(std::size_t plane, std::span<const std::uint8_t> samples) {
  // Count is bounded by both the row's samples and the bytes given.
  const std::size_t count = std::min(floatSamples_, samples.size() / (p_.bitsPerSample / 8));
  std::vector<std::uint8_t>& levels = levels_[plane];
  FloatSamplesToLevels(samples.data(), count, p_.bitsPerSample, floatBigEndian_, levels.data());
  return std::span(levels).first(count);
}

void TiffRowConverter::StraightenAlpha(std::uint8_t* row) const {
  // The target may be the smaller output in another format: the rows' own
  // format decides.
  if (!alphaRows_) return;
  // Premultiplied 64 with alpha 128 becomes 64 × 255 / 128 = 127; alpha 0 and 255 are left alone.
  for (std::uint32_t x = 0; x < p_.width; ++x, row += 4) {
    if (invertGrey_) row[0] = row[1] = row[2] = static_cast<std::uint8_t>(255 - row[0]);
    // Premultiplied colours back to plain ones, so that laying the picture
    // over white does not apply the alpha twice.
    if (p_.associatedAlpha && row[3] != 0 && row[3] != 255)
      for (int c = 0; c < 3; ++c) row[c] = static_cast<std::uint8_t>(std::min(255, row[c] * 255 / row[3]));
  }
}

}  // namespace lumivo
