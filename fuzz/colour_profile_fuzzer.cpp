// An ICC profile from a file as the colour stage meets it: its model, the
// sRGB test, and a transform into sRGB for every layout of samples, run over
// a row of pixels. Accepted: lcms2 built a transform for some layout.
#include <array>
#include <cstdint>
#include <span>

#include "colour/colour_profile.h"
#include "colour/colour_transform.h"
#include "fuzz_harness.h"

bool LumivoFuzzAccepts(std::span<const std::uint8_t> bytes) {
  using lumivo::SourceSamples;
  (void)lumivo::ModelOfProfile(bytes);
  (void)lumivo::IsSrgbProfile(bytes);
  constexpr std::size_t kPixels = 256;
  std::array<std::uint8_t, kPixels * 5> in{};
  for (std::size_t i = 0; i < in.size(); ++i) in[i] = static_cast<std::uint8_t>(i * 37);
  std::array<std::uint8_t, kPixels * 5> out{};
  bool built = false;
  for (const SourceSamples samples : {SourceSamples::Bgr, SourceSamples::Bgra, SourceSamples::Cmyk,
                                      SourceSamples::CmykInverted, SourceSamples::Cmyka}) {
    const auto transform = lumivo::TransformToSrgb(bytes, samples);
    if (!transform) continue;
    built = true;
    transform->Convert(in.data(), out.data(), kPixels);
    // In place, as the stage converts a row of the bitmap.
    if (lumivo::SourceBytesPerPixel(samples) == lumivo::TargetBytesPerPixel(samples))
      transform->Convert(out.data(), out.data(), kPixels);
  }
  return built;
}
