#include "readers/jpeg_decoding.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>

#include "core/memory_budget.h"
#include "core/nearest_sampling.h"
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

void CountScans(j_common_ptr info) {
  auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
  if (decompress->input_scan_number > kMaximumScans) jpeg::Fail(info, "too many scans");
}

// Room for one CMYK row, which becomes BGR on its way out; none for other files.
JSAMPARRAY CmykScratch(jpeg_decompress_struct& info, bool cmyk) {
  if (!cmyk) return nullptr;
  return (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE, info.output_width * 4, 1);
}

// The next decoded row as BGR: straight into `bgr`, or through `cmykScratch`.
void ReadBgrRow(jpeg_decompress_struct& info, JSAMPARRAY cmykScratch, std::uint8_t* bgr) {
  if (cmykScratch) {
    jpeg_read_scanlines(&info, cmykScratch, 1);
    CmykRowToBgr(cmykScratch[0], bgr, info.output_width, info.saw_Adobe_marker);
  } else {
    jpeg_read_scanlines(&info, &bgr, 1);
  }
}

void ReadAllRows(jpeg_decompress_struct& info, Bitmap& target, bool cmyk) {
  const JSAMPARRAY cmykScratch = CmykScratch(info, cmyk);
  while (info.output_scanline < info.output_height) {
    std::uint8_t* row = target.Row(static_cast<int>(info.output_scanline));
    if (cmykScratch) {
      ReadBgrRow(info, cmykScratch, row);
    } else {
      JSAMPROW rows[16];
      const JDIMENSION count = std::min<JDIMENSION>(16, info.output_height - info.output_scanline);
      for (JDIMENSION i = 0; i < count; ++i) rows[i] = row + i * target.stride();
      jpeg_read_scanlines(&info, rows, count);
    }
  }
}

// A row that is read again right after the library wrote it. libjpeg-turbo's
// colour conversion stores a row that starts on a 32-byte boundary past the
// cache (non-temporal), so that reading it back would come from memory;
// one byte off that boundary, it stores plainly.
JSAMPROW CachedRow(jpeg_decompress_struct& info, JDIMENSION bytes) {
  return (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE, bytes + 1, 1)[0] + 1;
}

// Each decoded row goes to the sink (a stream, or the smooth stretch); none is kept.
void FeedRows(jpeg_decompress_struct& info, RowSink& sink, bool cmyk) {
  JSAMPROW row[1] = {CachedRow(info, info.output_width * 3)};
  const JSAMPARRAY cmykScratch = CmykScratch(info, cmyk);
  while (info.output_scanline < info.output_height) {
    ReadBgrRow(info, cmykScratch, row[0]);
    sink.Take(row[0]);
  }
}

std::span<std::uint32_t> PoolTable(jpeg_decompress_struct& info, int length) {
  auto* table = static_cast<std::uint32_t*>((*info.mem->alloc_large)(
      reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE, static_cast<std::size_t>(length) * sizeof(std::uint32_t)));
  return {table, static_cast<std::size_t>(length)};
}

// Where sampled rows go: into the target's rows, or one at a time to a sink.
struct TargetRows {
  Bitmap& target;
  std::uint8_t* Row(int y) { return target.Row(y); }
  void Done(int) {}
  void Repeat(int y) { std::memcpy(target.Row(y), target.Row(y - 1), target.rowBytes()); }
};

struct SinkRows {
  RowSink& sink;
  std::uint8_t* row;
  std::uint8_t* Row(int) { return row; }
  void Done(int) { sink.Take(row); }
  void Repeat(int) { sink.Take(row); }
};

// Only the rows the stretch picks are colour-converted, and only their
// picked columns are kept. Rows between are skipped, which still reads
// their data; so does the end.
template <typename Rows>
void ReadSampledRows(jpeg_decompress_struct& info, PictureSize output, bool cmyk, Rows& out) {
  const JDIMENSION pixelBytes = cmyk ? 4 : 3;
  const std::span<std::uint32_t> columns = PoolTable(info, output.width);
  const std::span<std::uint32_t> rows = PoolTable(info, output.height);
  FillNearestSampleTable(columns, static_cast<int>(info.output_width), pixelBytes);
  FillNearestSampleTable(rows, static_cast<int>(info.output_height), 1);
  auto* common = reinterpret_cast<j_common_ptr>(&info);
  JSAMPROW scratch[1] = {CachedRow(info, info.output_width * pixelBytes)};
  JSAMPARRAY gathered =
      cmyk ? (*info.mem->alloc_sarray)(common, JPOOL_IMAGE, static_cast<JDIMENSION>(output.width) * 4, 1) : nullptr;
  for (int y = 0; y < output.height; ++y) {
    const std::uint32_t wanted = rows[static_cast<std::size_t>(y)];
    if (y > 0 && wanted == rows[static_cast<std::size_t>(y) - 1]) {
      out.Repeat(y);
      continue;
    }
    if (wanted > info.output_scanline) jpeg_skip_scanlines(&info, wanted - info.output_scanline);
    jpeg_read_scanlines(&info, scratch, 1);
    if (cmyk) {
      GatherColumns<4>(scratch[0], gathered[0], columns);
      CmykRowToBgr(gathered[0], out.Row(y), static_cast<JDIMENSION>(output.width), info.saw_Adobe_marker);
    } else {
      GatherColumns<3>(scratch[0], out.Row(y), columns);
    }
    out.Done(y);
  }
  // Skipping to the very end would leave the rest of the data unread; the
  // last row is read so that a file cut short fails as in a full decode.
  if (info.output_scanline < info.output_height) {
    if (info.output_height - info.output_scanline > 1)
      jpeg_skip_scanlines(&info, info.output_height - 1 - info.output_scanline);
    jpeg_read_scanlines(&info, scratch, 1);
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

// The smallest scale n/8 whose picture still covers the full picture scaled
// down (never up) into the box: n/8 >= min(box width / width, box height / height).
void ScaleToCover(jpeg_decompress_struct& info, PictureSize full, PictureSize box) {
  int n = 1;
  while (n < 8 && std::int64_t{n} * full.width < std::int64_t{8} * box.width &&
         std::int64_t{n} * full.height < std::int64_t{8} * box.height)
    ++n;
  info.scale_num = static_cast<unsigned>(n);
  info.scale_denom = 8;
}

// The largest reduction 1/2, 1/4 or 1/8 that leaves the picture at least
// twice `wanted` on both sides; 1 when even 1/2 would not.
unsigned ReductionFor(PictureSize full, PictureSize wanted) {
  for (const unsigned denominator : {8u, 4u, 2u}) {
    const auto scaled = [denominator](int side) { return (std::int64_t{side} + denominator - 1) / denominator; };
    if (scaled(full.width) >= 2 * std::int64_t{wanted.width} && scaled(full.height) >= 2 * std::int64_t{wanted.height})
      return denominator;
  }
  return 1;
}

}  // namespace

bool LooksLikeJpeg(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8;
}

Result<Decoded> DecodeJpeg(std::span<const std::uint8_t> bytes, Bitmap& target, const JpegDecodeRequest& request) {
  // Everything the error jump may cross is a plain C object declared here,
  // or the smooth sink, which lives in memory (its address is taken) and so
  // is destroyed on every way out.
  jpeg_decompress_struct info;
  std::unique_ptr<RowSink> smooth;
  jpeg::ErrorManager errors;
  jpeg_progress_mgr progress;
  info.err = jpeg::Install(errors);
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&info);
    return Error{FormatText(texts::kJpegError, errors.message), jpeg::KindOf(errors)};
  }
  jpeg_create_decompress(&info);
  info.mem->max_memory_to_use = kMaximumDecoderMemory;
  progress.progress_monitor = CountScans;
  info.progress = &progress;
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);

  const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGR;
  Status size = CheckSourceLimits(info.image_width, info.image_height);
  if (size && request.pixelLimit > 0 && std::int64_t{info.image_width} * info.image_height > request.pixelLimit)
    size = Error{FormatText(texts::kPictureTooLarge, info.image_width, info.image_height), ErrorKind::TooLarge};
  if (size) size = ReserveMemory(MemoryPart::Buffers, CoefficientBytes(info));
  if (!size) {
    jpeg_destroy_decompress(&info);
    return size.error();
  }
  const PictureSize full{static_cast<int>(info.image_width), static_cast<int>(info.image_height)};
  const PictureSize wanted = request.sampleTo ? request.sampleTo(full) : full;
  const bool smaller = wanted != full && wanted.width > 0 && wanted.height > 0;
  const unsigned reduction = smaller && request.smooth ? ReductionFor(full, wanted) : 1;
  if (reduction > 1) {  // a smooth reduction starts from the smaller decode, streamed or not
    info.scale_num = 1;
    info.scale_denom = reduction;
  }
  // A stream takes the rows of a plain or sampled decode as they come, and
  // those of a smooth reduction at the scale it starts from.
  RowSink* stream = nullptr;
  if (request.streamTo && request.coverBox.width <= 0) {
    if (wanted == full) {
      stream = request.streamTo({full, full, full});
    } else if (smaller && !request.smooth) {
      stream = request.streamTo({full, wanted, wanted});
    } else if (smaller) {
      jpeg_calc_output_dimensions(&info);
      const PictureSize decoded{static_cast<int>(info.output_width), static_cast<int>(info.output_height)};
      if (wanted.width <= decoded.width && wanted.height <= decoded.height)
        stream = request.streamTo({full, decoded, wanted});
    }
  }
  if (stream) {
    jpeg_start_decompress(&info);
    if (smaller && !request.smooth) {
      SinkRows out{*stream, (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                      static_cast<JDIMENSION>(wanted.width) * 3, 1)[0]};
      ReadSampledRows(info, wanted, cmyk, out);
    } else {
      FeedRows(info, *stream, cmyk);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return smaller ? Decoded::Sampled : Decoded::Whole;
  }
  const bool sampling = smaller && !request.smooth && ReservePictureMemory(wanted.width, wanted.height).ok() &&
                        target.Allocate(wanted.width, wanted.height, PixelFormat::Bgr24).ok();
  if (sampling) {
    jpeg_start_decompress(&info);
    TargetRows out{target};
    ReadSampledRows(info, wanted, cmyk, out);
  } else {
    if (reduction == 1 && request.coverBox.width > 0 && request.coverBox.height > 0)
      ScaleToCover(info, full, request.coverBox);
    jpeg_start_decompress(&info);
    const PictureSize decoded{static_cast<int>(info.output_width), static_cast<int>(info.output_height)};
    // Rows fed to the smooth stretch need its output only; a whole decode
    // needs its own size.
    Status made;
    try {
      if (request.smooth) smooth = TakeSmoothRows(full, decoded, target, false);
    } catch (const TooLarge& failure) {
      made = Error{failure.what(), ErrorKind::TooLarge};
    }
    if (made && !smooth) made = ReservePictureMemory(decoded.width, decoded.height);
    if (made && !smooth) made = target.Allocate(decoded.width, decoded.height, PixelFormat::Bgr24);
    if (!made) {
      jpeg_destroy_decompress(&info);
      return made.error();
    }
    if (smooth) {
      FeedRows(info, *smooth, cmyk);
      jpeg_finish_decompress(&info);
      jpeg_destroy_decompress(&info);
      return Decoded::Sampled;
    }
    ReadAllRows(info, target, cmyk);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return sampling ? Decoded::Sampled : reduction > 1 ? Decoded::Reduced : Decoded::Whole;
}

}  // namespace lumivo
