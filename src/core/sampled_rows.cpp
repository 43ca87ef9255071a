/*
 * Takes the rows a reader hands over and, by the route's plan, lets them land whole in the bitmap,
 * passes them to a stream, picks the nearest rows and columns, or folds them into a smooth
 * stretch. The constructor chooses the mode, allocates and sets the route's delivery. The reader
 * then asks NeededRow for the next row and either writes it into Row(y) and calls Commit or hands
 * it to Take, then calls Finish after the last row. Rows that do not land in the bitmap pass
 * through BgrFeed.
 */
#include "core/sampled_rows.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <optional>

#include "core/bgr_rows.h"
#include "core/memory_budget.h"
#include "core/nearest_sampling.h"

namespace lumivo {

// Rows of any format on to a sink as 24-bit, turned as a whole picture
// turns (Bitmap::ConvertToBgr24). A transparent 32-bit picture whose alpha
// is 0 throughout has none: until a row shows some, its rows wait (laid
// over white they would all be white).
class BgrFeed {
 public:
  // `described` carries the palette and transparency, set by the first row;
  // `besides`: pixels held beside the waiting rows, for the budget.
  BgrFeed(RowSink& sink, int width, PixelFormat format, const Bitmap& described, std::int64_t besides)
      : sink_(sink), width_(width), format_(format), described_(described), besides_(besides) {}

  void Take(const std::uint8_t* row) {
    if (format_ == PixelFormat::Bgr24) return sink_.Take(row);
    if (!bgr_) {
      // Decided at the first row, once `described` carries the palette and transparency: only a
      // transparent 32-bit picture can still turn out to have no alpha.
      alphaUndecided_ = described_.transparent() && format_ == PixelFormat::Bgra32;
      bgr_.emplace(format_, described_.palette(), described_.transparent());
      out_.resize(static_cast<std::size_t>(width_) * 3);
    }
    if (alphaUndecided_) {
      if (!AnyAlpha(row, width_)) return Hold(row);
      alphaUndecided_ = false;
      // The first row with alpha settles it: every held row, fully transparent, goes out as white.
      std::fill(out_.begin(), out_.end(), std::uint8_t{255});
      for (std::size_t i = 0; i < held_.size() / RowBytes32(); ++i) sink_.Take(out_.data());
      held_ = {};
    }
    bgr_->Convert(row, out_.data(), width_);
    sink_.Take(out_.data());
  }

  // The rows still waiting had no alpha after all.
  void Finish() {
    if (!alphaUndecided_) return;
    // No palette and no transparency: the held rows go out as opaque pixels, with their alpha
    // ignored.
    const BgrRows opaque(format_, {}, false);
    for (std::size_t at = 0; at + RowBytes32() <= held_.size(); at += RowBytes32()) {
      opaque.Convert(held_.data() + at, out_.data(), width_);
      sink_.Take(out_.data());
    }
    held_ = {};
  }

 private:
  std::size_t RowBytes32() const { return static_cast<std::size_t>(width_) * 4; }

  void Hold(const std::uint8_t* row) {
    // Pixels held once this row is added, plus those beside them. The Pictures part keeps its
    // largest request, so this one number stands for all of them: width 1000 with two rows held
    // asks for 3000 pixels, 12000 bytes.
    const std::int64_t held = static_cast<std::int64_t>(held_.size() / 4) + width_ + besides_;
    if (Status room = ReservePictureMemory(held, 1); !room) throw TooLarge(room.message());
    held_.insert(held_.end(), row, row + RowBytes32());
  }

  RowSink& sink_;
  int width_;
  PixelFormat format_;
  const Bitmap& described_;
  std::int64_t besides_;
  std::optional<BgrRows> bgr_;
  bool alphaUndecided_ = false;
  std::vector<std::uint8_t> held_, out_;
};

namespace {

// Both sides shrink or keep their length, and not both keep it.
bool Reduces(PictureSize output, PictureSize from) {
  return output != from && output.width >= 1 && output.height >= 1 && output.width <= from.width &&
         output.height <= from.height;
}

void AllocateOutput(Bitmap& target, PictureSize size, PixelFormat format) {
  // Reserved before allocating, so an output that cannot fit fails as TooLarge without touching
  // the bitmap.
  if (Status room = ReserveMemory(MemoryPart::Pictures, BitmapBytes(size.width, size.height, format)); !room)
    throw TooLarge(room.message());
  if (Status allocated = target.Allocate(size.width, size.height, format); !allocated)
    throw TooLarge(allocated.message());
}

}  // namespace

SampledRows::SampledRows(Bitmap& target, OutputRoute& route, int width, int height, PixelFormat format,
                         RowOrder order, PictureSize stored)
    : target_(target),
      bottomUp_(order == RowOrder::BottomUp),
      width_(width),
      height_(height),
      format_(format),
      bits_(BitsPerPixel(format)),
      rowBytes_(Bitmap::StrideFor(width, format)) {
  const PictureSize delivered{width, height};
  if (stored.width <= 0) stored = delivered;
  // The limits hold for the picture the file announces, not only the output.
  if (Status size = CheckSourceLimits(route, stored.width, stored.height); !size) throw TooLarge(size.message());
  if (Status size = CheckPictureSize(width, height); !size) throw TooLarge(size.message());
  const RowsPlan plan = route.Plan(stored);
  const bool inOrder = order != RowOrder::Scattered;
  const PictureSize output = plan.output;
  // Folding needs rows in order and a true reduction of the delivered size; the stream is asked
  // for only top-down, since it takes rows from the top.
  if (inOrder && plan.reduction == Reduction::Smooth && Reduces(output, delivered)) {
    mode_ = Mode::Fold;
    if (!bottomUp_ && (stream_ = route.Stream(output))) {
      smooth_ = route.SmoothOnto(stored, delivered, output, *stream_);
      route.setDelivery(Delivery::Streamed);
    } else {
      AllocateOutput(target, output, PixelFormat::Bgr24);
      smooth_ = route.SmoothInto(stored, delivered, target, bottomUp_);
      route.setDelivery(Delivery::Output);
    }
    // When folding into the bitmap, its output pixels sit beside any rows the feed holds; a stream
    // holds none.
    feed_ = std::make_unique<BgrFeed>(*smooth_, width, format, target, stream_ ? 0 : std::int64_t{output.width} * output.height);
  } else if (inOrder && plan.reduction == Reduction::Nearest && stored == delivered && output != delivered &&
             output.width >= 1 && output.height >= 1) {
    // Picking needs the decode at the stored size and, unlike folding, may also enlarge.
    mode_ = Mode::Pick;
    // Fewer than 8 bits a pixel are gathered as 8-bit indices.
    const PixelFormat kept = bits_ < 8 ? PixelFormat::Indexed8 : format;
    rows_ = NearestSampleTable(output.height, height, 1);
    // Column entries are byte offsets, or pixel indices below 8 bits a pixel; row entries are row
    // numbers.
    columns_ = NearestSampleTable(output.width, width, bits_ < 8 ? 1 : static_cast<std::uint32_t>(bits_ / 8));
    if (!bottomUp_ && (stream_ = route.Stream(output))) {
      feed_ = std::make_unique<BgrFeed>(*stream_, output.width, kept, target, 0);
      route.setDelivery(Delivery::Streamed);
    } else {
      AllocateOutput(target, output, kept);
      route.setDelivery(Delivery::Output);
    }
  } else if (order == RowOrder::TopDown && output == delivered && stored == delivered &&
             (stream_ = route.Stream(output))) {
    // Asking for the stream starts it, so it is asked for last in the condition, only for top-down
    // rows at the picture's own size.
    mode_ = Mode::Pass;
    feed_ = std::make_unique<BgrFeed>(*stream_, width, format, target, 0);
    route.setDelivery(Delivery::Streamed);
  } else {
    // Scattered rows, and any plan the other modes cannot serve, load the whole picture straight
    // into the bitmap, with no row buffer.
    AllocatePicture(target, width, height, format);
    route.setDelivery(Delivery::Whole);
    return;
  }
  // The row is read again right after the reader wrote it: one byte off a
  // 32-byte boundary, where decoders store without bypassing the cache
  // (libjpeg-turbo's colour conversion streams past it on the boundary).
  const std::size_t pickedBytes = mode_ == Mode::Pick && stream_ ? Bitmap::StrideFor(output.width, bits_ < 8 ? PixelFormat::Indexed8 : format) : 0;
  memory_ = AllocatePixelMemory(rowBytes_ + 1 + pickedBytes);
  if (!memory_) throw std::bad_alloc();
  row_ = memory_.get() + 1;
  if (pickedBytes > 0) picked_ = row_ + rowBytes_;
}

SampledRows::~SampledRows() = default;

int SampledRows::NeededRow() const {
  const int none = bottomUp_ ? -1 : height_;
  // For rows in order, top-down the handed count itself and bottom-up counted back from the last
  // row; past the end, height or -1.
  if (mode_ != Mode::Pick) return handed_ >= height_ ? none : bottomUp_ ? height_ - 1 - handed_ : handed_;
  if (next_ >= rows_.size()) return none;
  // Bottom-up walks the pick table from its end: rows {1, 5, 8} are wanted as 8, 5, 1.
  return static_cast<int>(rows_[bottomUp_ ? rows_.size() - 1 - next_ : next_]);
}

// Every mode but Whole shares one buffer, so a row must be committed before the next one is asked
// for.
std::uint8_t* SampledRows::Row(int y) { return mode_ == Mode::Whole ? target_.Row(y) : row_; }

void SampledRows::Commit(int y) {
  ++handed_;
  switch (mode_) {
    case Mode::Whole: return;
    case Mode::Pass:
    case Mode::Fold: return feed_->Take(row_);
    case Mode::Pick: return Pick(static_cast<std::uint32_t>(y), row_);
  }
}

void SampledRows::Take(int y, const std::uint8_t* row) {
  ++handed_;
  switch (mode_) {
    case Mode::Whole: std::memcpy(target_.Row(y), row, target_.rowBytes()); return;
    case Mode::Pass:
    case Mode::Fold: return feed_->Take(row);
    case Mode::Pick: return Pick(static_cast<std::uint32_t>(y), row);
  }
}

void SampledRows::Pick(std::uint32_t source, const std::uint8_t* in) {
  const std::size_t count = rows_.size();
  // From the bottom, output rows fill from the last one up.
  const auto outputRow = [&](std::size_t filled) { return bottomUp_ ? count - 1 - filled : filled; };
  // Each output row this source row shows, in fill order; a source row that no output row picks is
  // dropped. Enlarging 2 rows to 4 gives {0, 0, 1, 1}, so row 0 fills outputs 0 and 1 and is
  // gathered once.
  for (; next_ < count && rows_[outputRow(next_)] == source; ++next_) {
    const bool repeated = next_ > 0 && rows_[outputRow(next_ - 1)] == source;
    if (stream_) {
      if (!repeated) GatherRow(in, picked_);
      feed_->Take(picked_);
      continue;
    }
    std::uint8_t* out = target_.Row(static_cast<int>(outputRow(next_)));
    if (repeated) {
      std::memcpy(out, target_.Row(static_cast<int>(outputRow(next_ - 1))), target_.rowBytes());
      continue;
    }
    GatherRow(in, out);
  }
}

void SampledRows::GatherRow(const std::uint8_t* in, std::uint8_t* out) const {
  switch (bits_) {
    case 1:
    case 4: {
      const int perByte = 8 / bits_;
      const int mask = (1 << bits_) - 1;
      for (std::size_t x = 0; x < columns_.size(); ++x) {
        const std::uint32_t at = columns_[x];
        // Pixels sit most significant first: at 4 bits, index 3 is byte 1 shifted by 0, its low
        // nibble, and index 2 is byte 1 shifted by 4.
        out[x] = static_cast<std::uint8_t>((in[at / perByte] >> (8 - bits_ * (at % perByte + 1))) & mask);
      }
      break;
    }
    case 8: GatherColumns<1>(in, out, columns_); break;
    case 16: GatherColumns<2>(in, out, columns_); break;
    case 24: GatherColumns<3>(in, out, columns_); break;
    default: GatherColumns<4>(in, out, columns_); break;
  }
}

void SampledRows::Finish() {
  if (mode_ == Mode::Whole) return;
  if (feed_) feed_->Finish();
  memory_ = {};
  if (mode_ == Mode::Fold) {
    // Ended only after the feed's last rows have reached it, since the feed writes into it.
    smooth_.reset();
    // The output is 24-bit, so the palette and transparency the feed read from `target` no longer
    // describe it.
    target_.palette().clear();
    target_.setTransparent(false);
    return;
  }
  if (mode_ == Mode::Pick && !stream_ && bits_ < 8) {
    // Picked sub-byte pixels were stored as 8-bit indices and are now turned into 24-bit.
    if (Status converted = target_.ConvertToBgr24(); !converted) throw TooLarge(converted.message());
  }
}

}  // namespace lumivo
