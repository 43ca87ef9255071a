// AVIF through libheif with its aom plugin. Measured against libavif 0.11
// (both on aom 3.6), a 2828 x 2121 photo-like picture at quality 50, speed
// 6, one thread: libheif 1.4-1.6 s, 56325 bytes, 31.92 dB; libavif 1.3-1.6 s,
// 56215 bytes, 31.90 dB. Equal, so libheif: the readers use it already and
// no second library comes in.
//
// The settings: quality 0..100 is libheif's lossy quality as it is; lossless
// is AV1 lossless on 4:4:4 planes in RGB order (matrix 0), so that the
// pixels come back exactly, alpha too; the effort N is AV1 speed 9 - N
// (unset: speed 6); threads 0 is aom's threads up to the cores (at most
// the plugin's 16).
#include "imaging/avif_encoder.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <libheif/heif.h>

#include "core/text_format.h"
#include "imaging/encoder_support.h"
#include "resources/texts.h"

namespace lumivo {
namespace {

constexpr std::string_view kFormat = "AVIF";
constexpr int kDefaultSpeed = 6;
constexpr int kMaximumThreads = 16;

struct ContextFree {
  void operator()(heif_context* context) const { heif_context_free(context); }
};
struct EncoderRelease {
  void operator()(heif_encoder* encoder) const { heif_encoder_release(encoder); }
};
struct ImageRelease {
  void operator()(const heif_image* image) const { heif_image_release(image); }
};
struct HandleRelease {
  void operator()(const heif_image_handle* handle) const { heif_image_handle_release(handle); }
};
struct OptionsFree {
  void operator()(heif_encoding_options* options) const { heif_encoding_options_free(options); }
};
struct NclxFree {
  void operator()(heif_color_profile_nclx* nclx) const { heif_nclx_color_profile_free(nclx); }
};

std::string Reason(const heif_error& error) { return error.message ? error.message : ""; }

Error Failed(const heif_error& error) {
  return Error{FormatText(texts::kEncoderFailed, kFormat, Reason(error)), ErrorKind::Broken};
}
Error Unavailable(std::string_view reason) {
  return Error{FormatText(texts::kEncoderUnavailable, kFormat, reason), ErrorKind::Unsupported};
}

int Speed(int effort) { return effort == kDefaultEffort ? kDefaultSpeed : 9 - std::clamp(effort, 0, kMaximumEffort); }

int Threads(int threads) {
  if (threads != 0) return std::clamp(threads, 1, kMaximumThreads);
  return std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMaximumThreads);
}

heif_error Configure(heif_encoder* encoder, const EncoderSettings& settings) {
  heif_error error = heif_encoder_set_parameter_integer(encoder, "speed", Speed(settings.effort));
  if (error.code == heif_error_Ok)
    error = heif_encoder_set_parameter_integer(encoder, "threads", Threads(settings.threads));
  if (error.code != heif_error_Ok) return error;
  if (!settings.lossless) return heif_encoder_set_lossy_quality(encoder, std::clamp(settings.quality, 0, 100));
  error = heif_encoder_set_lossless(encoder, 1);
  if (error.code == heif_error_Ok) error = heif_encoder_set_parameter_boolean(encoder, "lossless-alpha", 1);
  if (error.code == heif_error_Ok) error = heif_encoder_set_parameter_string(encoder, "chroma", "444");
  return error;
}

// sRGB in full range; lossless keeps the planes in RGB (matrix 0), lossy
// turns them into YCbCr by BT.601 (matrix 6), as AVIF files usually are.
std::unique_ptr<heif_color_profile_nclx, NclxFree> SrgbNclx(bool lossless) {
  std::unique_ptr<heif_color_profile_nclx, NclxFree> nclx(heif_nclx_color_profile_alloc());
  if (!nclx) return nclx;
  nclx->color_primaries = heif_color_primaries_ITU_R_BT_709_5;
  nclx->transfer_characteristics = heif_transfer_characteristic_IEC_61966_2_1;
  nclx->matrix_coefficients =
      lossless ? heif_matrix_coefficients_RGB_GBR : heif_matrix_coefficients_ITU_R_BT_601_6;
  nclx->full_range_flag = 1;
  return nclx;
}

Result<std::unique_ptr<heif_image, ImageRelease>> MakeImage(const Bitmap& picture, const heif_color_profile_nclx& nclx,
                                                           std::span<const std::uint8_t> icc) {
  const bool alpha = picture.format() == PixelFormat::Bgra32;
  heif_image* made = nullptr;
  heif_error error = heif_image_create(picture.width(), picture.height(), heif_colorspace_RGB,
                                       alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, &made);
  std::unique_ptr<heif_image, ImageRelease> image(made);
  if (error.code != heif_error_Ok) return Failed(error);
  error = heif_image_add_plane(image.get(), heif_channel_interleaved, picture.width(), picture.height(), 8);
  if (error.code != heif_error_Ok) return Failed(error);
  int stride = 0;
  std::uint8_t* plane = heif_image_get_plane(image.get(), heif_channel_interleaved, &stride);
  if (!plane) return Failed(heif_error{heif_error_Memory_allocation_error, heif_suberror_Unspecified, ""});
  for (int y = 0; y < picture.height(); ++y)
    std::memcpy(plane + static_cast<std::size_t>(y) * stride, picture.Row(y), picture.rowBytes());
  // The aom plugin keeps RGB planes only when the image itself says so.
  if (error = heif_image_set_nclx_color_profile(image.get(), &nclx); error.code != heif_error_Ok) return Failed(error);
  if (!icc.empty()) {
    error = heif_image_set_raw_color_profile(image.get(), "prof", icc.data(), icc.size());
    if (error.code != heif_error_Ok) return Failed(error);
  }
  return image;
}

heif_error WriteToVector(heif_context* /*context*/, const void* data, std::size_t size, void* userdata) {
  auto* bytes = static_cast<std::vector<std::uint8_t>*>(userdata);
  const auto* first = static_cast<const std::uint8_t*>(data);
  bytes->insert(bytes->end(), first, first + size);
  return heif_error{heif_error_Ok, heif_suberror_Unspecified, "ok"};
}

}  // namespace

// Peak RSS of heif-enc (speed 6, one thread) on a 4000 x 3000 RGB picture,
// less the picture it read: 217 MB lossy (18 bytes a pixel), 404 MB
// lossless (34); alpha adds its share as a fourth plane.
std::uint64_t AvifEncoder::LibraryBytes(PictureSize size, PixelFormat rows) const {
  return EncodingBytes(size, rows, settings().lossless ? 34 : 18);
}

Status AvifEncoder::Encode(const Bitmap& picture) {
  // No heif_init here: the readers rely on the plugins libheif registers
  // when it loads, which a last heif_deinit would take away.
  const std::unique_ptr<heif_context, ContextFree> context(heif_context_alloc());
  heif_encoder* found = nullptr;
  heif_error error = context ? heif_context_get_encoder_for_format(context.get(), heif_compression_AV1, &found)
                             : heif_error{heif_error_Memory_allocation_error, heif_suberror_Unspecified, ""};
  const std::unique_ptr<heif_encoder, EncoderRelease> encoder(found);
  if (error.code != heif_error_Ok || !encoder) return Unavailable(Reason(error));
  if (error = Configure(encoder.get(), settings()); error.code != heif_error_Ok) return Failed(error);

  const std::unique_ptr<heif_encoding_options, OptionsFree> options(heif_encoding_options_alloc());
  const auto nclx = SrgbNclx(settings().lossless);
  if (!options || !nclx) return Failed(heif_error{heif_error_Memory_allocation_error, heif_suberror_Unspecified, ""});
  Result<std::unique_ptr<heif_image, ImageRelease>> image = MakeImage(picture, *nclx, RgbProfile(metadata().icc));
  if (!image) return image.error();
  // The nclx box says how the planes were made from RGB, which a reader
  // needs beside a 'prof' box too: without it libheif assumes BT.601
  // planes, and lossless RGB planes come back wrong.
  options->output_nclx_profile = nclx.get();
  options->macOS_compatibility_workaround_no_nclx_profile = 0;
  options->save_two_colr_boxes_when_ICC_and_nclx_available = 1;
  heif_image_handle* encoded = nullptr;
  error = heif_context_encode_image(context.get(), image->get(), encoder.get(), options.get(), &encoded);
  const std::unique_ptr<heif_image_handle, HandleRelease> handle(encoded);
  if (error.code != heif_error_Ok) return Failed(error);

  const MetadataBlocks& blocks = metadata();
  // libheif puts the 4-byte offset of the TIFF header in front itself.
  if (!blocks.exif.empty())
    error = heif_context_add_exif_metadata(context.get(), handle.get(), blocks.exif.data(), static_cast<int>(blocks.exif.size()));
  if (error.code == heif_error_Ok && !blocks.xmp.empty())
    error = heif_context_add_XMP_metadata(context.get(), handle.get(), blocks.xmp.data(), static_cast<int>(blocks.xmp.size()));
  if (error.code != heif_error_Ok) return Failed(error);

  std::vector<std::uint8_t> bytes = output().ReleaseStream();
  bytes.clear();
  heif_writer writer{1, &WriteToVector};
  if (error = heif_context_write(context.get(), &writer, &bytes); error.code != heif_error_Ok) return Failed(error);
  output().Assign(picture.width(), picture.height(), std::move(bytes));
  return {};
}

}  // namespace lumivo
