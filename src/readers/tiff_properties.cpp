/*
 * Turns a TIFF directory's tags into the TiffProperties the reader works from, using each tag's
 * format default when the tag is absent. CompressionFromTag maps the Compression number to the
 * reader's own enum, and ReadImageProperties reads each field once, deriving a few flags such as
 * tiled, alpha kind and bit order, and resolution in one unit. The JPEG tables and the colour map
 * are read only for the scheme or photometric kind that uses them, and stay empty otherwise.
 */
#include "readers/tiff_properties.h"

#include <algorithm>

namespace lumivo {

// Numbers 8 and 32946 both mean deflate. Numbers grouped as Other are recognised, yet like Unknown
// they get no decoder from MakeDecoder.
TiffCompression CompressionFromTag(std::uint32_t value) {
  switch (value) {
    case 1: return TiffCompression::None;
    case 2: return TiffCompression::ModifiedHuffman;
    case 3: return TiffCompression::Group3;
    case 4: return TiffCompression::Group4;
    case 5: return TiffCompression::Lzw;
    case 6: return TiffCompression::OldJpeg;
    case 7: return TiffCompression::Jpeg;
    case 8:
    case 32946: return TiffCompression::Deflate;
    case 32771: return TiffCompression::ModifiedHuffmanWord;
    case 32773: return TiffCompression::PackBits;
    case 32809: return TiffCompression::ThunderScan;
    case 32766:
    case 32895:
    case 32896:
    case 32897:
    case 32898:
    case 32908:
    case 32909:
    case 32947:
    case 34661: return TiffCompression::Other;
    default: return TiffCompression::Unknown;
  }
}

TiffProperties ReadImageProperties(const TiffDirectory& directory) {
  TiffProperties p;
  p.bigEndian = directory.bigEndian();
  p.width = directory.Integer(kTagWidth, 0);
  p.height = directory.Integer(kTagHeight, 0);
  p.rowsPerStrip = directory.Integers(kTagRowsPerStrip);
  // A missing RowsPerStrip, or a first value of 0xFFFFFFFF, means one strip of the whole height; a
  // height of 300 gives {300}.
  if (p.rowsPerStrip.empty() || p.rowsPerStrip.front() == 0xFFFFFFFF) p.rowsPerStrip = {p.height};
  p.samplesPerPixel = directory.Integer(kTagSamplesPerPixel, 1);
  p.bitsPerSample = directory.Integer(kTagBitsPerSample, 1);
  p.bitsPerPixel = p.samplesPerPixel * p.bitsPerSample;  // both are 16-bit in any sane file; checked later
  p.tileWidth = directory.Integer(kTagTileWidth, 0);
  p.tileLength = directory.Integer(kTagTileLength, 0);
  // Only both tile sides non-zero make the image tiled; a lone TileWidth leaves it in strips.
  p.tiled = p.tileWidth != 0 && p.tileLength != 0;
  p.photometric = directory.Integer(kTagPhotometric, 0);
  const auto extra = directory.Integers(kTagExtraSamples);
  // hasAlpha needs every extra sample kind to be 0 to 2: {1} gives true, {2, 5} gives false. The
  // two flags below look only at the first kind.
  p.hasAlpha = !extra.empty() && std::all_of(extra.begin(), extra.end(), [](std::uint32_t v) { return v <= 2; });
  p.declaredAlpha = !extra.empty() && (extra.front() == 1 || extra.front() == 2);
  p.associatedAlpha = !extra.empty() && extra.front() == 1;
  p.floatingPoint = directory.Integer(kTagSampleFormat, 1) == 3;
  p.compression = CompressionFromTag(directory.Integer(kTagCompression, 1));
  p.planarConfiguration = directory.Integer(kTagPlanarConfiguration, 0);
  // Unit 3 is per centimetre; times 2.54 gives per inch, so 118.11 becomes 300. Any other unit is
  // kept as read.
  const double unitFactor = directory.Integer(kTagResolutionUnit, 2) == 3 ? 2.54 : 1.0;
  if (const auto x = directory.Reals(kTagXResolution); !x.empty()) p.xResolution = x.front() * unitFactor;
  if (const auto y = directory.Reals(kTagYResolution); !y.empty()) p.yResolution = y.front() * unitFactor;
  p.predictor = directory.Integer(kTagPredictor, 0);
  // FillOrder 2 stores each byte's lowest bit first.
  p.reversedBitOrder = directory.Integer(kTagFillOrder, 1) == 2;
  p.minIsWhite = p.photometric == static_cast<std::uint32_t>(TiffPhotometric::MinIsWhite);
  // With fewer than two values the struct's 2 by 2 default stays.
  if (const auto subsampling = directory.Integers(kTagYCbCrSubSampling); subsampling.size() >= 2) {
    p.subsamplingHorizontal = subsampling[0];
    p.subsamplingVertical = subsampling[1];
  }
  p.positioning = directory.Integer(kTagYCbCrPositioning, 1);
  if (const auto k = directory.Reals(kTagYCbCrCoefficients); k.size() >= 3) p.coefficients = {k[0], k[1], k[2]};
  // Other schemes leave jpegTables an empty span.
  if (p.compression == TiffCompression::Jpeg) p.jpegTables = directory.Bytes(kTagJpegTables);
  p.faxOptions = directory.Integer(kTagT4Options, 0);
  // Only Palette images read a colour map; for any other kind it stays empty.
  if (p.photometric == static_cast<std::uint32_t>(TiffPhotometric::Palette)) p.colorMap = directory.Integers(kTagColorMap);
  return p;
}

}  // namespace lumivo
