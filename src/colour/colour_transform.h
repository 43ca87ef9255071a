#pragma once
// Rows from a source's colour space into sRGB through its ICC profile, with
// lcms2 (perceptual intent, black point compensation). A transform is built
// once per distinct profile and layout and shared by every job: Convert
// keeps no state and runs from several threads at once.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace lumivo {

// How the samples a transform reads lie; what it writes follows.
enum class SourceSamples : std::uint8_t {
  Bgr,           // B G R bytes to B G R; a grey profile's pixels with B = G = R
  Bgra,          // B G R A to B G R A, alpha kept
  Cmyk,          // C M Y K bytes, 0 no ink, to B G R
  CmykInverted,  // C M Y K bytes, 255 no ink (Adobe's JPEG, Photoshop), to B G R
  Cmyka,         // C M Y K A, 0 no ink, to B G R A, alpha kept
};

// Bytes a pixel of the layout takes in and gives out.
int SourceBytesPerPixel(SourceSamples samples);
int TargetBytesPerPixel(SourceSamples samples);

class ColourTransform {
 public:
  virtual ~ColourTransform() = default;
  // `pixels` pixels from `in` to `out`; the two may be the same row.
  virtual void Convert(const std::uint8_t* in, std::uint8_t* out, std::size_t pixels) const = 0;
};

// None when lcms2 cannot read the profile, or its colour model does not
// fit the samples (a grey or RGB profile for CMYK, a CMYK one for BGR).
std::shared_ptr<const ColourTransform> TransformToSrgb(std::span<const std::uint8_t> profile,
                                                       SourceSamples samples);

}  // namespace lumivo
