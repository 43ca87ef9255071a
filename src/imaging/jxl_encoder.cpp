// JPEG XL through libjxl's encoder, in the container so that the Exif and
// XMP boxes have a place.
//
// The settings: quality 0..100 is the distance cjxl 0.7 makes of its -q
// (JxlDistance); lossless is libjxl's lossless frame with the original
// profile kept; the effort N is libjxl's effort max(N, 1) (unset: 7);
// threads 0 is libjxl's thread runner on every core, 1 no runner at all.
#include "imaging/jxl_encoder.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <jxl/encode.h>
#include <jxl/thread_parallel_runner.h>

#include "core/text_format.h"
#include "imaging/encoder_support.h"
#include "resources/texts.h"

namespace lumivo {
namespace {

constexpr std::string_view kFormat = "JPEG XL";
constexpr int kUsualEffort = 7;
constexpr float kMaximumDistance = 25.0f;

struct EncoderDestroy {
  void operator()(::JxlEncoder* encoder) const { JxlEncoderDestroy(encoder); }
};
struct RunnerDestroy {
  void operator()(void* runner) const { JxlThreadParallelRunnerDestroy(runner); }
};

std::string_view Reason(JxlEncoderError error) {
  switch (error) {
    case JXL_ENC_ERR_OOM: return "out of memory";
    case JXL_ENC_ERR_BAD_INPUT: return "bad input";
    case JXL_ENC_ERR_NOT_SUPPORTED: return "not supported";
    case JXL_ENC_ERR_API_USAGE: return "API usage";
    default: return "generic error";
  }
}

int Effort(int effort) { return effort == kDefaultEffort ? kUsualEffort : std::clamp(effort, 1, kMaximumEffort); }

// Every step of the encoder in order, stopping at the first refusal.
class Steps final {
 public:
  explicit Steps(::JxlEncoder* encoder) : encoder_(encoder) {}
  Steps& operator<<(JxlEncoderStatus status) {
    if (ok_ && status != JXL_ENC_SUCCESS) ok_ = false;
    return *this;
  }
  Status status() const {
    if (ok_) return {};
    return Error{FormatText(texts::kEncoderFailed, kFormat, Reason(JxlEncoderGetError(encoder_))), ErrorKind::Broken};
  }
  bool ok() const { return ok_; }

 private:
  ::JxlEncoder* encoder_;
  bool ok_ = true;
};

JxlBasicInfo BasicInfo(const Bitmap& picture, bool alpha, bool originalProfile) {
  JxlBasicInfo info;
  JxlEncoderInitBasicInfo(&info);
  info.xsize = static_cast<std::uint32_t>(picture.width());
  info.ysize = static_cast<std::uint32_t>(picture.height());
  info.bits_per_sample = 8;
  info.num_color_channels = 3;
  info.num_extra_channels = alpha ? 1 : 0;
  info.alpha_bits = alpha ? 8 : 0;
  info.uses_original_profile = originalProfile ? JXL_TRUE : JXL_FALSE;
  return info;
}

// The Exif box holds the offset of the TIFF header (here 0) before it.
std::vector<std::uint8_t> ExifBox(const std::vector<std::uint8_t>& tiff) {
  std::vector<std::uint8_t> box(4, 0);
  box.insert(box.end(), tiff.begin(), tiff.end());
  return box;
}

}  // namespace

float JxlDistance(int quality) {
  const double q = std::clamp(quality, 0, 100);
  const double distance = q >= 30 ? 0.1 + (100 - q) * 0.09 : 6.4 + std::pow(2.5, (30 - q) / 5.0) / 6.25;
  return std::min(static_cast<float>(distance), kMaximumDistance);
}

// Peak RSS of cjxl (effort 7) on a 4000 x 3000 RGB picture, less the
// picture it read: 520 MB at distance 1.9 (44 bytes a pixel), 970 MB
// lossless (81), alpha adding its share. It reads the collected picture.
std::uint64_t JxlEncoder::LibraryBytes(PictureSize size, PixelFormat rows) const {
  return EncodingBytes(size, rows, settings().lossless ? 81 : 44);
}

Status JxlEncoder::Encode(const Bitmap& picture) {
  const std::unique_ptr<::JxlEncoder, EncoderDestroy> encoder(JxlEncoderCreate(nullptr));
  if (!encoder) return Error{FormatText(texts::kEncoderUnavailable, kFormat, "no encoder"), ErrorKind::Unsupported};
  std::unique_ptr<void, RunnerDestroy> runner;
  Steps steps(encoder.get());
  if (settings().threads == 0) {
    runner.reset(JxlThreadParallelRunnerCreate(nullptr, JxlThreadParallelRunnerDefaultNumWorkerThreads()));
    if (runner) steps << JxlEncoderSetParallelRunner(encoder.get(), JxlThreadParallelRunner, runner.get());
  }

  const bool alpha = picture.format() == PixelFormat::Bgra32;
  const bool lossless = settings().lossless;
  const MetadataBlocks& blocks = metadata();
  const std::span<const std::uint8_t> icc = RgbProfile(blocks.icc);
  steps << JxlEncoderUseContainer(encoder.get(), JXL_TRUE);
  // Lossy pixels are coded in libjxl's own colour space, which takes a
  // profile as a description to return to (uses_original_profile false).
  const JxlBasicInfo info = BasicInfo(picture, alpha, lossless);
  steps << JxlEncoderSetBasicInfo(encoder.get(), &info);
  // A profile libjxl cannot read is left out, as a JPEG would keep it
  // unread: the picture still converts.
  const bool profiled =
      !icc.empty() && JxlEncoderSetICCProfile(encoder.get(), icc.data(), icc.size()) == JXL_ENC_SUCCESS;
  if (!profiled) {
    JxlColorEncoding srgb;
    JxlColorEncodingSetToSRGB(&srgb, JXL_FALSE);
    steps << JxlEncoderSetColorEncoding(encoder.get(), &srgb);
  }
  // Uncompressed boxes, as exiftool reads no brob box.
  if (!blocks.exif.empty() || !blocks.xmp.empty()) steps << JxlEncoderUseBoxes(encoder.get());
  if (!blocks.exif.empty()) {
    const std::vector<std::uint8_t> exif = ExifBox(blocks.exif);
    steps << JxlEncoderAddBox(encoder.get(), "Exif", exif.data(), exif.size(), JXL_FALSE);
  }
  if (!blocks.xmp.empty()) steps << JxlEncoderAddBox(encoder.get(), "xml ", blocks.xmp.data(), blocks.xmp.size(), JXL_FALSE);
  if (!blocks.exif.empty() || !blocks.xmp.empty()) JxlEncoderCloseBoxes(encoder.get());

  JxlEncoderFrameSettings* frame = JxlEncoderFrameSettingsCreate(encoder.get(), nullptr);
  if (!frame) steps << JXL_ENC_ERROR;
  if (!steps.ok()) return steps.status();
  steps << JxlEncoderFrameSettingsSetOption(frame, JXL_ENC_FRAME_SETTING_EFFORT, Effort(settings().effort));
  if (lossless) {
    steps << JxlEncoderSetFrameLossless(frame, JXL_TRUE) << JxlEncoderSetFrameDistance(frame, 0.0f);
  } else {
    steps << JxlEncoderSetFrameDistance(frame, JxlDistance(settings().quality));
  }
  // The collected rows as they lie, R G B [A]: rounding each row up to the
  // stride steps over its padding.
  const JxlPixelFormat format{alpha ? 4u : 3u, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, picture.stride()};
  const std::size_t pixelBytes = picture.stride() * static_cast<std::size_t>(picture.height());
  if (steps.ok()) steps << JxlEncoderAddImageFrame(frame, &format, picture.Row(0), pixelBytes);
  JxlEncoderCloseInput(encoder.get());
  if (!steps.ok()) return steps.status();

  std::vector<std::uint8_t> bytes = output().ReleaseStream();
  bytes.resize(std::max<std::size_t>(bytes.capacity(), 64 * 1024));
  std::size_t written = 0;
  for (;;) {
    std::uint8_t* next = bytes.data() + written;
    std::size_t room = bytes.size() - written;
    const JxlEncoderStatus status = JxlEncoderProcessOutput(encoder.get(), &next, &room);
    written = bytes.size() - room;
    if (status != JXL_ENC_NEED_MORE_OUTPUT) {
      steps << status;
      break;
    }
    bytes.resize(bytes.size() * 2);
  }
  if (!steps.ok()) return steps.status();
  bytes.resize(written);
  output().Assign(picture.width(), picture.height(), std::move(bytes));
  return {};
}

}  // namespace lumivo
