// The effort is zlib's level, 0..9 (6 when unset), each row's filter the
// one libspng's choice among all five would take, worked out by us; level
// 0 stores the rows unfiltered, as there is nothing to gain. The metadata
// chunks go in right after IHDR at the end, since they may come after the
// first rows were compressed.
#include "imaging/png_encoder.h"

#include <spng.h>

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

#include "core/text_format.h"
#include "imaging/encoder_support.h"
#include "imaging/png_filter_choice.h"
#include "imaging/png_metadata_chunks.h"
#include "resources/texts.h"

namespace lumivo {
namespace {

constexpr int kUsualLevel = 6;
// The signature and the IHDR chunk, which is always 13 bytes long.
constexpr std::size_t kHeaderBytes = 8 + 12 + 13;

Error Failed(std::string_view reason) { return Error{FormatText(texts::kEncoderFailed, "PNG", reason), ErrorKind::Broken}; }

int Append(spng_ctx* /*context*/, void* user, void* bytes, std::size_t length) {
  auto* stream = static_cast<std::vector<std::uint8_t>*>(user);
  const auto* from = static_cast<const std::uint8_t*>(bytes);
  stream->insert(stream->end(), from, from + length);
  return 0;
}

}  // namespace

void PngEncoder::ContextFree::operator()(spng_ctx* context) const { spng_ctx_free(context); }

PngEncoder::PngEncoder(const EncoderSettings& settings, EncodedPicture& output) : settings_(settings), output_(output) {}
PngEncoder::~PngEncoder() = default;

void PngEncoder::Fail(int error) {
  if (failure_.ok()) failure_ = Failed(spng_strerror(error));
  context_.reset();
}

Status PngEncoder::Start(PictureSize size, PixelFormat rows) {
  size_ = size;
  rows_ = 0;
  failure_ = {};
  channels_ = rows == PixelFormat::Bgra32 ? 4 : 3;
  stream_ = output_.ReleaseStream();
  stream_.clear();
  row_.resize(static_cast<std::size_t>(std::max(size.width, 0)) * channels_);
  above_.assign(row_.size(), 0);
  context_.reset(spng_ctx_new(SPNG_CTX_ENCODER));
  if (!context_) return failure_ = Failed("out of memory");

  spng_ihdr header{};
  header.width = static_cast<std::uint32_t>(size.width);
  header.height = static_cast<std::uint32_t>(size.height);
  header.bit_depth = 8;
  header.color_type = channels_ == 4 ? SPNG_COLOR_TYPE_TRUECOLOR_ALPHA : SPNG_COLOR_TYPE_TRUECOLOR;
  const int level = settings_.effort == kDefaultEffort ? kUsualLevel : std::clamp(settings_.effort, 0, kMaximumEffort);
  choosing_ = level != 0 && row_.size() <= kLongestChosenPngRow;
  int error = spng_set_png_stream(context_.get(), Append, &stream_);
  if (!error) error = spng_set_ihdr(context_.get(), &header);
  if (!error) error = spng_set_option(context_.get(), SPNG_IMG_COMPRESSION_LEVEL, level);
  if (!error)
    error = spng_set_option(context_.get(), SPNG_FILTER_CHOICE, level == 0 ? SPNG_FILTER_CHOICE_NONE : SPNG_FILTER_CHOICE_ALL);
  if (!error)
    error = spng_encode_image(context_.get(), nullptr, 0, SPNG_FMT_PNG, SPNG_ENCODE_PROGRESSIVE | SPNG_ENCODE_FINALIZE);
  if (error) Fail(error);
  return failure_;
}

void PngEncoder::Take(const std::uint8_t* row) {
  if (!context_ || rows_ >= size_.height) return;
  CopyRowAsRgb(row, row_.data(), size_.width, channels_);
  ++rows_;
  int error = 0;
  if (choosing_) {
    const int filter = ChoosePngFilter(above_.data(), row_.data(), row_.size(), channels_);
    error = spng_set_option(context_.get(), SPNG_FILTER_CHOICE, SPNG_FILTER_CHOICE_NONE << filter);
  }
  // The row taken is the one above the next.
  row_.swap(above_);
  // The last row answers that the image has ended.
  if (!error) error = spng_encode_row(context_.get(), above_.data(), above_.size());
  if (error && !(error == SPNG_EOI && rows_ == size_.height)) Fail(error);
}

Status PngEncoder::Finish() {
  context_.reset();
  std::vector<std::uint8_t> stream = std::move(stream_);
  const PictureSize size = std::exchange(size_, PictureSize{});
  output_.Clear();
  if (!failure_.ok()) return failure_;
  if (size.width <= 0 || size.height <= 0) return {};
  if (rows_ != size.height || stream.size() < kHeaderBytes) return failure_ = Failed("rows missing");
  Result<std::vector<std::uint8_t>> chunks = PngMetadataChunks(metadata_);
  if (!chunks) return failure_ = chunks.error();
  stream.insert(stream.begin() + kHeaderBytes, chunks->begin(), chunks->end());
  output_.Assign(size.width, size.height, std::move(stream));
  return {};
}

}  // namespace lumivo
