#pragma once
// RGB profiles that lcms2 makes for sources that name their colour space
// instead of embedding a profile: HEIF and AVIF through nclx code points,
// EXIF through its Adobe RGB interoperability index.

#include <cstdint>
#include <vector>

namespace lumivo {

// An ICC profile for the colour primaries and transfer characteristics as
// H.273 numbers them (the matrix coefficients do not matter: the decoder
// has made RGB). Empty when the pair is sRGB in effect: BT.709 or
// unspecified primaries (1, 2) with the sRGB or an unspecified curve (13,
// 2). The BT.709 curve (1, 6, 14, 15) is not sRGB's and gets a profile of
// its own, and so does HLG (18), which SDR displays show on that curve.
// PQ (16) gets a curve that shows it as an SDR picture: its light up to
// 0.8 of its reference white (203 cd/m2) as it is, brighter light rolled
// off toward white. Empty for code points not known here.
std::vector<std::uint8_t> NclxProfile(int primaries, int transfer);

// Adobe RGB (1998): D65, its primaries, gamma 563/256.
std::vector<std::uint8_t> AdobeRgbProfile();

}  // namespace lumivo
