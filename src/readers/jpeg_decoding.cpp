#include "readers/jpeg_decoding.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "colour/colour_transform.h"
#include "core/mapped_file.h"
#include "core/memory_budget.h"
#include "core/sampled_rows.h"
#include "core/text_format.h"
#include "readers/jpeg_error.h"
#include "resources/texts.h"

namespace lumivo {

namespace {

// A progressive file may announce any number of scans; real ones have a dozen.
constexpr int kMaximumScans = 1000;
constexpr long kMaximumDecoderMemory = 1L << 30;

// CMYK bytes to one colour byte: (C x K) / 255 on the inverted values that
// Adobe writes; plain files are inverted first.
const std::array<std::array<std::uint8_t, 256>, 256>& ProductTable() {
  static const auto table = [] {
    std::array<std::array<std::uint8_t, 256>, 256> t{};
    for (std::size_t a = 0; a < 256; ++a)
      for (std::size_t b = 0; b < 256; ++b) t[a][b] = static_cast<std::uint8_t>((a * b + 127) / 255);
    return t;
  }();
  return table;
}

void CmykRowToBgr(const JSAMPLE* cmyk, std::uint8_t* bgr, JDIMENSION width, bool inverted) {
  const auto& product = ProductTable();
  const std::uint8_t flip = inverted ? 0 : 255;
  for (JDIMENSION x = 0; x < width; ++x, cmyk += 4, bgr += 3) {
    const auto& k = product[cmyk[3] ^ flip];
    bgr[0] = k[cmyk[2] ^ flip];
    bgr[1] = k[cmyk[1] ^ flip];
    bgr[2] = k[cmyk[0] ^ flip];
  }
}

struct Decompressor {
  jpeg_decompress_struct info{};
  Decompressor() = default;
  Decompressor(const Decompressor&) = delete;
  Decompressor& operator=(const Decompressor&) = delete;
  ~Decompressor() { jpeg_destroy_decompress(&info); }
};

// Called as the data is read: counts the scans, and lets a mapped file's
// pages behind the reading go.
void CountScans(j_common_ptr info) {
  auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
  if (decompress->input_scan_number > kMaximumScans)
    jpeg::Fail(info, texts::kJpegTooManyScans, kMaximumScans);
  if (decompress->src) ReleaseFileBytesBefore(decompress->src->next_input_byte);
}

// Room for one CMYK row, which becomes BGR on its way out; none for other files.
JSAMPARRAY CmykScratch(jpeg_decompress_struct& info, bool cmyk) {
  if (!cmyk) return nullptr;
  return (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE, info.output_width * 4, 1);
}

// The next decoded row as BGR: straight into `bgr`, or through
// `cmykScratch` and the source's profile (`transform`) or the formula.
void ReadBgrRow(jpeg_decompress_struct& info, JSAMPARRAY cmykScratch, const ColourTransform* transform,
                std::uint8_t* bgr) {
  if (cmykScratch) {
    jpeg_read_scanlines(&info, cmykScratch, 1);
    if (transform)
      transform->Convert(cmykScratch[0], bgr, info.output_width);
    else
      CmykRowToBgr(cmykScratch[0], bgr, info.output_width, info.saw_Adobe_marker);
  } else {
    jpeg_read_scanlines(&info, &bgr, 1);
  }
}

// The rows as the plan wants them: straight into the bitmap, 16 at a time,
// or one by one into the road, skipping those no output row shows. A row
// is skipped by the library without its colour conversion, but its data is
// still read; so is the end, so that a file cut short fails as in a full
// decode.
void ReadRows(jpeg_decompress_struct& info, SampledRows& rows, bool cmyk, const ColourTransform* transform) {
  const JSAMPARRAY cmykScratch = CmykScratch(info, cmyk);
  const auto height = static_cast<int>(info.output_height);
  if (rows.direct() && !cmyk) {
    while (info.output_scanline < info.output_height) {
      const auto y = static_cast<int>(info.output_scanline);
      JSAMPROW batch[16];
      const int count = std::min(16, height - y);
      for (int i = 0; i < count; ++i) batch[i] = rows.Row(y + i);
      jpeg_read_scanlines(&info, batch, static_cast<JDIMENSION>(count));
    }
    return;
  }
  for (;;) {
    const auto y = static_cast<int>(info.output_scanline);
    const int needed = rows.NeededRow();
    if (needed >= height) break;
    if (needed > y) {
      jpeg_skip_scanlines(&info, static_cast<JDIMENSION>(needed - y));
      continue;
    }
    if (y >= height) break;
    ReadBgrRow(info, cmykScratch, transform, rows.Row(y));
    rows.Commit(y);
  }
  if (info.output_scanline < info.output_height) {
    if (info.output_height - info.output_scanline > 1)
      jpeg_skip_scanlines(&info, info.output_height - 1 - info.output_scanline);
    auto* common = reinterpret_cast<j_common_ptr>(&info);
    JSAMPARRAY last = (*info.mem->alloc_sarray)(common, JPOOL_IMAGE, info.output_width * (cmyk ? 4 : 3), 1);
    jpeg_read_scanlines(&info, last, 1);
  }
}

// A file of several scans (progressive ones) is decoded from the whole
// picture's coefficients, two bytes for every sample of every component;
// one scan streams through a few rows of blocks.
std::uint64_t CoefficientBytes(jpeg_decompress_struct& info) {
  if (!jpeg_has_multiple_scans(&info)) return 0;
  std::uint64_t bytes = 0;
  for (int i = 0; i < info.num_components; ++i) {
    const jpeg_component_info& component = info.comp_info[i];
    bytes += std::uint64_t{component.width_in_blocks} * component.height_in_blocks * DCTSIZE2 * sizeof(JCOEF);
  }
  return bytes;
}

}  // namespace

bool LooksLikeJpeg(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8;
}

Status DecodeJpeg(std::span<const std::uint8_t> bytes, Bitmap& target, OutputRoute& route,
                  std::int64_t pixelLimit) {
  // The error jump returns here with every object below still alive; the
  // decompressor and the rows are let go of on every way out.
  Decompressor decompressor;
  jpeg_decompress_struct& info = decompressor.info;
  std::optional<SampledRows> rows;
  std::shared_ptr<const ColourTransform> cmykTransform;
  jpeg::ErrorManager errors;
  jpeg_progress_mgr progress;
  info.err = jpeg::Install(errors);
  if (setjmp(errors.jump)) return Error{FormatText(texts::kJpegError, jpeg::MessageOf(errors)), jpeg::KindOf(errors)};
  jpeg_create_decompress(&info);
  info.mem->max_memory_to_use = kMaximumDecoderMemory;
  progress.progress_monitor = CountScans;
  info.progress = &progress;
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);

  const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGR;
  if (cmyk)
    cmykTransform = TransformToSrgb(route.SourceProfile(),
                                    info.saw_Adobe_marker ? SourceSamples::CmykInverted : SourceSamples::Cmyk);
  const PictureSize full{static_cast<int>(info.image_width), static_cast<int>(info.image_height)};
  if (pixelLimit > 0 && std::int64_t{full.width} * full.height > pixelLimit)
    return Error{FormatText(texts::kPictureTooLarge, full.width, full.height), ErrorKind::TooLarge};
  if (Status size = CheckSourceLimits(route, full.width, full.height); !size) return size;
  if (Status room = ReserveMemory(MemoryPart::Buffers, CoefficientBytes(info)); !room) return room;
  const RowsPlan plan = route.Plan(full);
  if (plan.reduction == Reduction::Smooth && plan.shrink > 1) {
    info.scale_num = 1;
    info.scale_denom = static_cast<unsigned>(plan.shrink);
  }
  jpeg_calc_output_dimensions(&info);
  try {
    rows.emplace(target, route, static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                 PixelFormat::Bgr24, RowOrder::TopDown, full);
  } catch (const TooLarge& failure) {
    return Error{failure.what(), ErrorKind::TooLarge};
  }
  jpeg_start_decompress(&info);
  ReadRows(info, *rows, cmyk, cmykTransform.get());
  jpeg_finish_decompress(&info);
  rows->Finish();
  return {};
}

Status DecodeJpeg(std::span<const std::uint8_t> bytes, Bitmap& target, std::int64_t pixelLimit) {
  WholePicture whole;
  return DecodeJpeg(bytes, target, whole, pixelLimit);
}

}  // namespace lumivo
