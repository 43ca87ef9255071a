#include <jxl/decode.h>
#include <jxl/encode.h>
#include <jxl/resizable_parallel_runner.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <new>

#include "core/checked_math.h"
#include "core/memory_budget.h"
#include "core/text_format.h"
#include "readers/exif_structure.h"
#include "readers/jxl_traces.h"
#include "readers/registered_classes.h"
#include "readers/rgb_order.h"
#include "resources/texts.h"

namespace lumivo {

namespace {

constexpr std::string_view kFormat = "JPEG XL";

// A run already prepares one picture per core: a few threads per picture
// help a single large one without crowding the others out.
constexpr std::uint32_t kMostThreads = 4;

// Metadata boxes beyond this are not taken (a JPEG segment holds far less).
constexpr std::size_t kMostBoxBytes = std::size_t{16} << 20;

// What libjxl holds beside the bitmap it writes into, a pixel: measured
// 2.4 bytes for a lossy picture, 0.3 for a lossless one.
constexpr double kDecoderBytesPerPixel = 3;

[[noreturn]] void Fail() { throw Failure(FormatText(texts::kFormatDataBroken, kFormat)); }
[[noreturn]] void FailCut() { throw Failure(FormatText(texts::kImageDataEndsEarly, kFormat)); }

bool AcceptsContent(std::istream& stream) {
  std::array<std::uint8_t, 12> h;
  if (!PeekHeader(stream, h)) return false;
  const JxlSignature signature = JxlSignatureCheck(h.data(), h.size());
  return signature == JXL_SIG_CODESTREAM || signature == JXL_SIG_CONTAINER;
}

struct DecoderRelease {
  void operator()(JxlDecoder* decoder) const { JxlDecoderDestroy(decoder); }
};
struct RunnerRelease {
  void operator()(void* runner) const { JxlResizableParallelRunnerDestroy(runner); }
};
using Decoder = std::unique_ptr<JxlDecoder, DecoderRelease>;

// A decoder on all of `bytes`, told that nothing more follows, so that a
// cut file ends in NEED_MORE_INPUT instead of waiting.
Decoder OpenDecoder(std::span<const std::uint8_t> bytes, int events) {
  KeepJxlTracesQuiet();  // a damaged file is our message alone
  Decoder decoder(JxlDecoderCreate(nullptr));
  if (!decoder) throw std::bad_alloc();
  if (JxlDecoderSubscribeEvents(decoder.get(), events) != JXL_DEC_SUCCESS ||
      JxlDecoderSetInput(decoder.get(), bytes.data(), bytes.size()) != JXL_DEC_SUCCESS)
    Fail();
  JxlDecoderCloseInput(decoder.get());
  return decoder;
}

// libjxl writes RGB(A) rows straight into the bitmap, which has the same
// 4-byte row alignment; red and blue trade places afterwards. (Handing out
// rows through a callback costs the decoder more than that pass.)
void SetOutput(JxlDecoder* decoder, JxlPixelFormat& format, Bitmap& target) {
  format.align = 4;
  std::size_t size = 0;
  if (JxlDecoderImageOutBufferSize(decoder, &format, &size) != JXL_DEC_SUCCESS ||
      size != target.stride() * static_cast<std::size_t>(target.height()) ||
      JxlDecoderSetImageOutBuffer(decoder, &format, target.data(), size) != JXL_DEC_SUCCESS)
    Fail();
}

void ToBgr(Bitmap& target) {
  const auto width = static_cast<std::size_t>(target.width());
  for (int y = 0; y < target.height(); ++y) {
    std::uint8_t* row = target.Row(y);
    if (target.format() == PixelFormat::Bgra32)
      CopyRgbAsBgr<4>(row, row, width);
    else
      CopyRgbAsBgr<3>(row, row, width);
  }
}

// Whether the colour space of the original or of the decoded pixels is
// sRGB by name (grey on sRGB's curve included).
bool IsSrgb(const JxlDecoder* decoder, JxlColorProfileTarget target) {
  JxlColorEncoding own;
  if (JxlDecoderGetColorAsEncodedProfile(decoder, nullptr, target, &own) != JXL_DEC_SUCCESS) return false;
  return (own.color_space == JXL_COLOR_SPACE_RGB || own.color_space == JXL_COLOR_SPACE_GRAY) &&
         own.white_point == JXL_WHITE_POINT_D65 &&
         (own.color_space == JXL_COLOR_SPACE_GRAY || own.primaries == JXL_PRIMARIES_SRGB) &&
         own.transfer_function == JXL_TRANSFER_FUNCTION_SRGB;
}

// At the colour encoding event, for the load and the metadata alike: a
// picture stored as XYB comes out in sRGB (libjxl has no colour management
// to reach an ICC original, and would hand out linear sRGB). A file that is
// sRGB by name is left to the decoder: asking for sRGB anyway takes
// another, less exact conversion path than djxl's. A lossless picture
// keeps its own colour space, whatever is asked.
void ChooseDataColour(JxlDecoder* decoder, const JxlBasicInfo& info) {
  if (info.uses_original_profile || IsSrgb(decoder, JXL_COLOR_PROFILE_TARGET_ORIGINAL)) return;
  JxlColorEncoding srgb;
  JxlColorEncodingSetToSRGB(&srgb, info.num_color_channels == 1 ? JXL_TRUE : JXL_FALSE);
  if (JxlDecoderSetPreferredColorProfile(decoder, &srgb) != JXL_DEC_SUCCESS) Fail();
}

// The first frame (an animation's first shown picture), turned as the file
// says, in sRGB where the file leaves the colour space to the decoder.
void Load(std::span<const std::uint8_t> bytes, Bitmap& target, OutputRoute& route) {
  const Decoder decoder =
      OpenDecoder(bytes, JXL_DEC_BASIC_INFO | JXL_DEC_COLOR_ENCODING | JXL_DEC_FULL_IMAGE);
  JxlDecoder* d = decoder.get();
  const std::unique_ptr<void, RunnerRelease> runner(JxlResizableParallelRunnerCreate(nullptr));
  if (!runner) throw std::bad_alloc();
  if (JxlDecoderSetParallelRunner(d, JxlResizableParallelRunner, runner.get()) != JXL_DEC_SUCCESS ||
      JxlDecoderSetUnpremultiplyAlpha(d, JXL_TRUE) != JXL_DEC_SUCCESS)
    Fail();
  JxlBasicInfo info{};
  JxlPixelFormat format{3, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0};
  for (;;) {
    switch (JxlDecoderProcessInput(d)) {
      case JXL_DEC_BASIC_INFO: {
        if (JxlDecoderGetBasicInfo(d, &info) != JXL_DEC_SUCCESS) Fail();
        // The sizes are those of the turned picture; checked before the
        // decoder allocates anything for the frame.
        const bool alpha = info.alpha_bits > 0;
        if (Status room = ReserveDecoderMemory(info.xsize, info.ysize, kDecoderBytesPerPixel); !room)
          throw TooLarge(room.message());
        AllocatePicture(target, route, info.xsize, info.ysize, alpha ? PixelFormat::Bgra32 : PixelFormat::Bgr24);
        target.setTransparent(alpha);
        format.num_channels = alpha ? 4 : 3;
        JxlResizableParallelRunnerSetThreads(
            runner.get(), std::min<std::uint32_t>(JxlResizableParallelRunnerSuggestThreads(info.xsize, info.ysize),
                                                  kMostThreads));
        break;
      }
      case JXL_DEC_COLOR_ENCODING: ChooseDataColour(d, info); break;
      case JXL_DEC_NEED_IMAGE_OUT_BUFFER:
        SetOutput(d, format, target);
        break;
      case JXL_DEC_FULL_IMAGE:
        if (target.empty()) Fail();
        ToBgr(target);
        return;
      case JXL_DEC_NEED_MORE_INPUT: FailCut();
      default: Fail();
    }
  }
}

// Collects one box's contents into a buffer that grows as the decoder asks.
class BoxCollector {
 public:
  void Start(JxlDecoder* decoder, std::vector<std::uint8_t>& into) {
    into_ = &into;
    into.resize(4096);
    used_ = 0;
    Offer(decoder);
  }

  // More room for the current box; drops it past the limit.
  void Grow(JxlDecoder* decoder) {
    used_ = into_->size() - JxlDecoderReleaseBoxBuffer(decoder);
    if (into_->size() >= kMostBoxBytes) {
      into_->clear();
      into_ = nullptr;
      return;
    }
    into_->resize(std::min(into_->size() * 2, kMostBoxBytes));
    Offer(decoder);
  }

  void Finish(JxlDecoder* decoder) {
    if (!into_) return;
    into_->resize(into_->size() - JxlDecoderReleaseBoxBuffer(decoder));
    into_ = nullptr;
  }

  // A box the file ends in the middle of is not taken.
  void Abandon(JxlDecoder* decoder) {
    if (!into_) return;
    JxlDecoderReleaseBoxBuffer(decoder);
    into_->clear();
    into_ = nullptr;
  }

 private:
  void Offer(JxlDecoder* decoder) {
    if (JxlDecoderSetBoxBuffer(decoder, into_->data() + used_, into_->size() - used_) != JXL_DEC_SUCCESS) {
      into_->clear();
      into_ = nullptr;
    }
  }

  std::vector<std::uint8_t>* into_ = nullptr;
  std::size_t used_ = 0;
};

// The profile of the pixels the load hands out (after ChooseDataColour),
// which for a lossy picture is not the file's own; none when they are sRGB.
std::vector<std::uint8_t> DataProfile(const JxlDecoder* decoder) {
  if (IsSrgb(decoder, JXL_COLOR_PROFILE_TARGET_DATA)) return {};
  std::size_t size = 0;
  if (JxlDecoderGetICCProfileSize(decoder, nullptr, JXL_COLOR_PROFILE_TARGET_DATA, &size) != JXL_DEC_SUCCESS ||
      size == 0 || size > kMostBoxBytes)
    return {};
  std::vector<std::uint8_t> profile(size);
  if (JxlDecoderGetColorAsICCProfile(decoder, nullptr, JXL_COLOR_PROFILE_TARGET_DATA, profile.data(), size) !=
      JXL_DEC_SUCCESS)
    return {};
  return profile;
}

MetadataBlocks Metadata(std::span<const std::uint8_t> bytes) {
  MetadataBlocks blocks;
  blocks.turnedByDecoder = true;
  try {
    const Decoder decoder = OpenDecoder(bytes, JXL_DEC_BASIC_INFO | JXL_DEC_COLOR_ENCODING | JXL_DEC_BOX);
    JxlDecoder* d = decoder.get();
    // Kept, the basic info names the orientation that decoding applies.
    if (JxlDecoderSetDecompressBoxes(d, JXL_TRUE) != JXL_DEC_SUCCESS ||
        JxlDecoderSetKeepOrientation(d, JXL_TRUE) != JXL_DEC_SUCCESS)
      return blocks;
    BoxCollector box;
    JxlBasicInfo info{};
    for (;;) {
      const JxlDecoderStatus status = JxlDecoderProcessInput(d);
      if (status == JXL_DEC_SUCCESS) {
        box.Finish(d);
        break;
      }
      if (status == JXL_DEC_ERROR || status == JXL_DEC_NEED_MORE_INPUT) {
        box.Abandon(d);
        break;
      }
      switch (status) {
        case JXL_DEC_BASIC_INFO:
          // The decoder applies the codestream's orientation, not the Exif box's.
          if (JxlDecoderGetBasicInfo(d, &info) == JXL_DEC_SUCCESS && info.orientation >= JXL_ORIENT_IDENTITY &&
              info.orientation <= JXL_ORIENT_ROTATE_90_CCW)
            blocks.decoderOrientation = static_cast<int>(info.orientation);
          break;
        case JXL_DEC_COLOR_ENCODING:
          ChooseDataColour(d, info);
          blocks.icc = DataProfile(d);
          break;
        case JXL_DEC_BOX: {
          box.Finish(d);
          JxlBoxType type;
          if (JxlDecoderGetBoxType(d, type, JXL_TRUE) != JXL_DEC_SUCCESS) break;
          // The first of each kind counts.
          if (std::memcmp(type, "Exif", 4) == 0 && blocks.exif.empty()) box.Start(d, blocks.exif);
          if (std::memcmp(type, "xml ", 4) == 0 && blocks.xmp.empty()) box.Start(d, blocks.xmp);
          break;
        }
        case JXL_DEC_BOX_NEED_MORE_OUTPUT: box.Grow(d); break;
        default: break;
      }
    }
    blocks.exif = TiffStructureAfterOffset(blocks.exif);
  } catch (...) {
    MetadataBlocks none;
    none.turnedByDecoder = true;
    return none;
  }
  return blocks;
}

}  // namespace

const ReaderClass kJXLGraphic{"TJXLGraphic", true, AcceptsContent, Load, Metadata};

}  // namespace lumivo
