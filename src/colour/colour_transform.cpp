/*
 * Builds and caches transforms that turn 8-bit rows in one of the source layouts into sRGB.
 * TransformToSrgb looks up the profile bytes and layout in a process-wide cache under a mutex. On
 * a miss, Build takes one of three paths: a per-level table for grey profiles carried as BGR or
 * BGRA, the matrix-shaper fast path for RGB profiles, or a general lcms2 transform wrapped in
 * LcmsTransform. A build that fails comes back null and is cached that way.
 */
#include "colour/colour_transform.h"

#include <algorithm>
#include <array>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "colour/colour_profile.h"
#include "colour/lcms_handles.h"
#include "colour/matrix_shaper.h"

namespace lumivo {

namespace {

constexpr cmsUInt32Number kIntent = INTENT_PERCEPTUAL;
constexpr cmsUInt32Number kFlags = cmsFLAGS_BLACKPOINTCOMPENSATION;
// Each distinct profile a run meets stays built; past this many, the
// cache starts again (transforms in use live on with their users).
constexpr std::size_t kMostCached = 64;

class LcmsTransform final : public ColourTransform {
 public:
  LcmsTransform(TransformHandle transform, SourceSamples samples)
      : transform_(std::move(transform)),
        in_(static_cast<std::size_t>(SourceBytesPerPixel(samples))),
        out_(static_cast<std::size_t>(TargetBytesPerPixel(samples))) {}
  void Convert(const std::uint8_t* in, std::uint8_t* out, std::size_t pixels) const override {
    // cmsDoTransform takes a 32-bit pixel count, so long runs go in chunks of 2^30 pixels. For
    // example, 3 * 2^30 pixels take three calls, with in and out each advanced by their own bytes
    // per pixel.
    constexpr std::size_t kChunk = std::size_t{1} << 30;
    for (std::size_t done = 0; done < pixels;) {
      const std::size_t count = std::min(kChunk, pixels - done);
      cmsDoTransform(transform_.get(), in + done * in_, out + done * out_, static_cast<cmsUInt32Number>(count));
      done += count;
    }
  }

 private:
  TransformHandle transform_;
  std::size_t in_, out_;
};

// A grey profile's pixels, carried as B = G = R: its tone curve onto sRGB
// is one table for each of the three samples.
class GreyTones final : public ColourTransform {
 public:
  GreyTones(const std::array<std::uint8_t, 256>& tones, std::size_t stride) : tones_(tones), stride_(stride) {}
  void Convert(const std::uint8_t* in, std::uint8_t* out, std::size_t pixels) const override {
    // B, G and R each go through the same table on their own, and with stride 4 the alpha byte is
    // copied unchanged.
    for (std::size_t i = 0; i < pixels; ++i, in += stride_, out += stride_) {
      out[0] = tones_[in[0]];
      out[1] = tones_[in[1]];
      out[2] = tones_[in[2]];
      if (stride_ == 4) out[3] = in[3];
    }
  }

 private:
  std::array<std::uint8_t, 256> tones_;
  std::size_t stride_;
};

// The lcms2 pixel formats for a layout, and the colour model its profile must have.
struct Formats {
  cmsUInt32Number in = 0, out = 0;
  ColourModel model = ColourModel::Other;
};

Formats FormatsOf(SourceSamples samples) {
  switch (samples) {
    case SourceSamples::Bgr: return {TYPE_BGR_8, TYPE_BGR_8, ColourModel::Rgb};
    case SourceSamples::Bgra: return {TYPE_BGRA_8, TYPE_BGRA_8, ColourModel::Rgb};
    // The CMYK layouts read 4 or 5 bytes and write BGR or BGRA. CmykInverted differs from Cmyk
    // only in lcms2's reversed-ink input format.
    case SourceSamples::Cmyk: return {TYPE_CMYK_8, TYPE_BGR_8, ColourModel::Cmyk};
    case SourceSamples::CmykInverted: return {TYPE_CMYK_8_REV, TYPE_BGR_8, ColourModel::Cmyk};
    case SourceSamples::Cmyka: return {TYPE_CMYKA_8, TYPE_BGRA_8, ColourModel::Cmyk};
  }
  return {};
}

std::shared_ptr<const ColourTransform> BuildGreyTones(cmsHPROFILE grey, cmsHPROFILE srgb, SourceSamples samples) {
  const TransformHandle transform(cmsCreateTransform(grey, TYPE_GRAY_8, srgb, TYPE_RGB_8, kIntent, kFlags));
  if (!transform) return nullptr;
  std::array<std::uint8_t, 256> levels{};
  for (int level = 0; level < 256; ++level) levels[static_cast<std::size_t>(level)] = static_cast<std::uint8_t>(level);
  std::array<std::uint8_t, 256 * 3> rgb{};
  // All 256 grey levels go through lcms2 once, and the green sample of each RGB result becomes
  // that level's tone, so later conversions make no lcms2 call.
  cmsDoTransform(transform.get(), levels.data(), rgb.data(), 256);
  std::array<std::uint8_t, 256> tones{};
  for (std::size_t level = 0; level < 256; ++level) tones[level] = rgb[level * 3 + 1];
  return std::make_shared<GreyTones>(tones, static_cast<std::size_t>(TargetBytesPerPixel(samples)));
}

std::shared_ptr<const ColourTransform> Build(std::span<const std::uint8_t> bytes, SourceSamples samples) {
  const ProfileHandle profile = OpenProfile(bytes);
  const ProfileHandle srgb(cmsCreate_sRGBProfile());
  if (!profile || !srgb) return nullptr;
  const Formats formats = FormatsOf(samples);
  const ColourModel model = ModelOfProfile(bytes);
  // A grey profile is taken only for BGR or BGRA samples, where grey pixels are stored as B = G =
  // R. For CMYK layouts the model check below refuses it.
  if (model == ColourModel::Grey && formats.model == ColourModel::Rgb)
    return BuildGreyTones(profile.get(), srgb.get(), samples);
  if (model != formats.model) return nullptr;
  // The matrix-shaper path goes first and returns null for anything it cannot reproduce, which
  // leaves lcms2's general transform as the fallback.
  if (auto fast = MatrixShaperToSrgb(profile.get(), samples, kIntent, kFlags)) return fast;
  // For the two alpha layouts, cmsFLAGS_COPY_ALPHA has lcms2 carry the alpha byte from input to
  // output.
  const cmsUInt32Number flags = kFlags | (samples == SourceSamples::Bgra || samples == SourceSamples::Cmyka
                                              ? cmsFLAGS_COPY_ALPHA
                                              : 0);
  TransformHandle handle(cmsCreateTransform(profile.get(), formats.in, srgb.get(), formats.out, kIntent, flags));
  if (!handle) return nullptr;
  return std::make_shared<LcmsTransform>(std::move(handle), samples);
}

}  // namespace

// Cmyka takes 5 bytes, Bgr 3, and Bgra, Cmyk and CmykInverted 4.
int SourceBytesPerPixel(SourceSamples samples) {
  switch (samples) {
    case SourceSamples::Bgr: return 3;
    case SourceSamples::Cmyka: return 5;
    default: return 4;
  }
}

// Only the alpha layouts write 4 bytes, and every other layout writes BGR.
int TargetBytesPerPixel(SourceSamples samples) {
  return samples == SourceSamples::Bgra || samples == SourceSamples::Cmyka ? 4 : 3;
}

std::shared_ptr<const ColourTransform> TransformToSrgb(std::span<const std::uint8_t> profile,
                                                       SourceSamples samples) {
  using Key = std::pair<SourceSamples, std::vector<std::uint8_t>>;
  static std::mutex mutex;
  static std::map<Key, std::shared_ptr<const ColourTransform>> built;
  // The key copies the whole profile, so byte-identical profiles from different files share one
  // transform.
  Key key{samples, std::vector<std::uint8_t>(profile.begin(), profile.end())};
  const std::lock_guard lock(mutex);
  // The lock is held through Build, so concurrent first requests for one profile build it once
  // while the others wait.
  if (const auto found = built.find(key); found != built.end()) return found->second;
  // The whole map is dropped at once, not one entry at a time.
  if (built.size() >= kMostCached) built.clear();
  auto transform = Build(profile, samples);
  // A null result is stored as well, so a profile lcms2 refuses is not reopened on every later
  // request.
  built.emplace(std::move(key), transform);
  return transform;
}

}  // namespace lumivo
