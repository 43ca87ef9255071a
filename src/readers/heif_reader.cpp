// HEIF containers (HEIC phone photos, AVIF) through libheif: it parses the
// boxes, runs the HEVC or AV1 decoder, assembles grids, converts to RGB and
// applies irot/imir/clap. We check sizes before it decodes and hand its rows
// to the bitmap.
#include <libheif/heif.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "colour/profile_making.h"
#include "core/byte_reader.h"
#include "core/memory_budget.h"
#include "core/sampled_rows.h"
#include "core/text_format.h"
#include "readers/exif_structure.h"
#include "readers/heif_items.h"
#include "readers/heif_transforms.h"
#include "readers/registered_classes.h"
#include "readers/rgb_order.h"
#include "resources/texts.h"

namespace lumivo {

namespace {

constexpr std::array<std::string_view, 11> kBrands = {"heic", "heix", "hevc", "heim", "heis", "hevm",
                                                      "hevs", "mif1", "msf1", "avif", "avis"};

// What a decode through libheif holds a pixel at 8 bits, measured at 24
// megapixels: libde265 about 7 bytes (4:2:0), libaom about 12.5 (4:4:4,
// padded frames of its own).
constexpr double kHevcBytesPerPixel = 8;
constexpr double kAv1BytesPerPixel = 13;

// Brand lists are short; a longer ftyp is read only this far.
constexpr std::size_t kLongestFtypRead = 256;

std::string_view BrandAt(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return {reinterpret_cast<const char*>(bytes.data() + offset), 4};
}

// The brands of an ftyp box at the start of `bytes`: the major brand first,
// then the compatible ones; nothing when there is no ftyp box.
std::vector<std::string_view> Brands(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 12 || BrandAt(bytes, 4) != "ftyp") return {};
  const std::size_t boxSize = std::min<std::size_t>({LoadU32BE(bytes.data()), bytes.size(), kLongestFtypRead});
  std::vector<std::string_view> brands{BrandAt(bytes, 8)};
  for (std::size_t offset = 16; offset + 4 <= boxSize; offset += 4) brands.push_back(BrandAt(bytes, offset));
  return brands;
}

bool Known(std::string_view brand) { return std::find(kBrands.begin(), kBrands.end(), brand) != kBrands.end(); }

bool HeifBrands(std::span<const std::uint8_t> header) {
  const std::vector<std::string_view> brands = Brands(header);
  return std::any_of(brands.begin(), brands.end(), Known);
}

// What the user knows the file as, for the messages.
std::string_view FormatName(std::span<const std::uint8_t> bytes) {
  const std::vector<std::string_view> brands = Brands(bytes);
  const auto av1 = [](std::string_view b) { return b == "avif" || b == "avis"; };
  const auto hevc = [](std::string_view b) { return b.starts_with("hei") || b.starts_with("hev"); };
  if (brands.empty()) return "HEIF";
  if (av1(brands.front())) return "AVIF";
  const bool anyAv1 = std::any_of(brands.begin(), brands.end(), av1);
  return anyAv1 && std::none_of(brands.begin(), brands.end(), hevc) ? "AVIF" : "HEIF";
}

bool AcceptsContent(std::istream& stream) {
  std::array<std::uint8_t, 12> start{};
  const std::optional<std::uint64_t> remaining = PeekHeader(stream, start);
  if (!remaining || BrandAt(start, 4) != "ftyp") return false;
  if (Known(BrandAt(start, 8))) return true;
  const std::uint64_t boxSize = LoadU32BE(start.data());
  std::array<std::uint8_t, kLongestFtypRead> header{};
  const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>({boxSize, header.size(), *remaining - 1}));
  if (wanted <= start.size()) return false;
  return PeekHeader(stream, std::span(header).first(wanted)) && HeifBrands(std::span(header).first(wanted));
}

struct ContextFree {
  void operator()(heif_context* context) const { heif_context_free(context); }
};
struct HandleRelease {
  void operator()(const heif_image_handle* handle) const { heif_image_handle_release(handle); }
};
struct ImageRelease {
  void operator()(const heif_image* image) const { heif_image_release(image); }
};
struct OptionsFree {
  void operator()(heif_decoding_options* options) const { heif_decoding_options_free(options); }
};
using Context = std::unique_ptr<heif_context, ContextFree>;
using Handle = std::unique_ptr<heif_image_handle, HandleRelease>;

// libheif's answer as the exception of its kind: a codec or feature it lacks
// is not a broken file, its security limits are a size refusal.
void Check(const heif_error& error, std::string_view format) {
  if (error.code == heif_error_Ok) return;
  const std::string detail = error.message ? error.message : "";
  if (error.code == heif_error_Unsupported_feature)
    throw Unsupported(FormatText(texts::kDecoderMissing, format, detail));
  if (error.subcode == heif_suberror_Security_limit_exceeded)
    throw TooLarge(FormatText(texts::kDecoderLimit, format, detail));
  if (error.subcode == heif_suberror_End_of_data) throw Failure(FormatText(texts::kImageDataEndsEarly, format));
  throw Failure(FormatText(texts::kDecoderFoundDamage, format, detail));
}

// The file's primary image; throws what libheif found wrong.
struct Primary {
  Context context;
  Handle handle;
};

Primary OpenPrimary(std::span<const std::uint8_t> bytes, std::string_view format) {
  const HeifItemCounts counts = CountHeifItems(bytes);
  if (const std::uint64_t most = std::max(counts.items, counts.references); most > kMostHeifItems)
    throw TooLarge(FormatText(texts::kTooManyItems, format, most, kMostHeifItems));
  Primary primary{Context(heif_context_alloc()), nullptr};
  if (!primary.context) throw std::bad_alloc();
  Check(heif_context_read_from_memory_without_copy(primary.context.get(), bytes.data(), bytes.size(), nullptr),
        format);
  heif_image_handle* handle = nullptr;
  Check(heif_context_get_primary_image_handle(primary.context.get(), &handle), format);
  primary.handle.reset(handle);
  return primary;
}

void Load(std::span<const std::uint8_t> bytes, Bitmap& target, OutputRoute& route) {
  const std::string_view format = FormatName(bytes);
  const Primary primary = OpenPrimary(bytes, format);
  const heif_image_handle* handle = primary.handle.get();

  // The picture as shown and as stored (ispe, before turning and cropping):
  // the decoder allocates the stored size, so both count.
  if (Status size = CheckSourceLimits(route, heif_image_handle_get_width(handle), heif_image_handle_get_height(handle)); !size)
    throw TooLarge(size.message());
  const int storedWidth = heif_image_handle_get_ispe_width(handle);
  const int storedHeight = heif_image_handle_get_ispe_height(handle);
  if (storedWidth > 0 && storedHeight > 0)
    if (Status size = CheckPictureSize(storedWidth, storedHeight); !size) throw TooLarge(size.message());
  // libheif holds the decoder's frames, the decoded planes and their RGB
  // beside our rows (which reserve their own size); twice as much above 8 bits.
  const bool av1 = format == "AVIF";
  const double perPixel = (av1 ? kAv1BytesPerPixel : kHevcBytesPerPixel) *
                          (heif_image_handle_get_luma_bits_per_pixel(handle) > 8 ? 2 : 1);
  if (Status room = ReserveDecoderMemory(std::max(storedWidth, heif_image_handle_get_width(handle)),
                                         std::max(storedHeight, heif_image_handle_get_height(handle)), perPixel);
      !room)
    throw TooLarge(room.message());

  const bool alpha = heif_image_handle_has_alpha_channel(handle) != 0;
  const std::unique_ptr<heif_decoding_options, OptionsFree> options(heif_decoding_options_alloc());
  if (!options) throw std::bad_alloc();
  options->convert_hdr_to_8bit = 1;  // 10 and 12 bits come as 8, libheif's own reduction
  heif_image* decoded = nullptr;
  Check(heif_decode_image(handle, &decoded, heif_colorspace_RGB,
                          alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, options.get()),
        format);
  const std::unique_ptr<heif_image, ImageRelease> image(decoded);

  int stride = 0;
  const std::uint8_t* plane = heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
  const int width = heif_image_get_width(image.get(), heif_channel_interleaved);
  const int height = heif_image_get_height(image.get(), heif_channel_interleaved);
  const int samples = alpha ? 4 : 3;
  if (!plane || width <= 0 || height <= 0 || stride < width * samples ||
      heif_image_get_bits_per_pixel_range(image.get(), heif_channel_interleaved) != 8)
    InvalidImageFormat(format);

  // libheif holds the whole picture; ours may be the output only.
  SampledRows rows(target, route, width, height, alpha ? PixelFormat::Bgra32 : PixelFormat::Bgr24, RowOrder::TopDown);
  target.setTransparent(alpha);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = plane + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride);
    if (alpha)
      CopyRgbAsBgr<4>(row, rows.Row(y), static_cast<std::size_t>(width));
    else
      CopyRgbAsBgr<3>(row, rows.Row(y), static_cast<std::size_t>(width));
    rows.Commit(y);
  }
  rows.Finish();
}

struct NclxFree {
  void operator()(heif_color_profile_nclx* nclx) const { heif_nclx_color_profile_free(nclx); }
};

// The colour space an nclx box names, as a profile. libheif turns YCbCr
// into RGB by the box's matrix coefficients, and no further: the pixels
// stay in its primaries and on its transfer curve.
std::vector<std::uint8_t> NclxIccProfile(const heif_image_handle* handle) {
  heif_color_profile_nclx* nclx = nullptr;
  // libheif may hand over the box it made while it answers with an error.
  const heif_error error = heif_image_handle_get_nclx_color_profile(handle, &nclx);
  const std::unique_ptr<heif_color_profile_nclx, NclxFree> owned(nclx);
  if (error.code != heif_error_Ok || !nclx) return {};
  return NclxProfile(nclx->color_primaries, nclx->transfer_characteristics);
}

// One metadata item, bounded by the file it came from.
std::vector<std::uint8_t> Item(const heif_image_handle* handle, heif_item_id id, std::size_t most) {
  const std::size_t size = heif_image_handle_get_metadata_size(handle, id);
  if (size == 0 || size > most) return {};
  std::vector<std::uint8_t> data(size);
  if (heif_image_handle_get_metadata(handle, id, data.data()).code != heif_error_Ok) return {};
  return data;
}

MetadataBlocks Metadata(std::span<const std::uint8_t> bytes) {
  MetadataBlocks blocks;
  // libheif always applies irot and imir, and never an EXIF orientation.
  blocks.turnedByDecoder = true;
  blocks.decoderOrientation = HeifPrimaryOrientation(bytes);
  try {
    const Primary primary = OpenPrimary(bytes, "HEIF");
    const heif_image_handle* handle = primary.handle.get();
    const int count = heif_image_handle_get_number_of_metadata_blocks(handle, nullptr);
    std::vector<heif_item_id> ids(static_cast<std::size_t>(std::max(count, 0)));
    const int listed = heif_image_handle_get_list_of_metadata_block_IDs(handle, nullptr, ids.data(), count);
    ids.resize(std::min(ids.size(), static_cast<std::size_t>(std::max(listed, 0))));
    for (std::size_t i = 0; i < ids.size(); ++i) {
      const char* named = heif_image_handle_get_metadata_type(handle, ids[i]);
      const std::string_view type = named ? named : "";
      if (type == "Exif" && blocks.exif.empty()) {
        blocks.exif = TiffStructureAfterOffset(Item(handle, ids[i], bytes.size()));
      } else if (type == "mime" && blocks.xmp.empty()) {
        const char* content = heif_image_handle_get_metadata_content_type(handle, ids[i]);
        if (content && std::string_view(content) == "application/rdf+xml")
          blocks.xmp = Item(handle, ids[i], bytes.size());
      }
    }
    const heif_color_profile_type profile = heif_image_handle_get_color_profile_type(handle);
    if (profile == heif_color_profile_type_prof || profile == heif_color_profile_type_rICC) {
      const std::size_t size = heif_image_handle_get_raw_color_profile_size(handle);
      if (size > 0 && size <= bytes.size()) {
        blocks.icc.resize(size);
        if (heif_image_handle_get_raw_color_profile(handle, blocks.icc.data()).code != heif_error_Ok)
          blocks.icc.clear();
      }
    } else {
      blocks.icc = NclxIccProfile(handle);
    }
  } catch (...) {  // a broken file carries nothing we can use; what was read stays
  }
  return blocks;
}

}  // namespace

const ReaderClass kHEIFGraphic{"THEIFGraphic", true, AcceptsContent, Load, Metadata};

}  // namespace lumivo
