#include "core/sampled_rows.h"

#include <cstring>
#include <new>

#include "core/memory_budget.h"
#include "core/nearest_sampling.h"

namespace lumivo {

SampledRows::SampledRows(Bitmap& target, int width, int height, PixelFormat format, RowOrder order)
    : target_(target),
      bottomUp_(order == RowOrder::BottomUp),
      width_(width),
      format_(format),
      bits_(BitsPerPixel(format)),
      rowBytes_(Bitmap::StrideFor(width, format)) {
  if (order == RowOrder::Scattered) {
    AllocatePicture(target, width, height, format);
    return;
  }
  // The limits hold for the picture the file announces, not only the output.
  if (Status size = CheckSourceLimits(width, height); !size) throw TooLarge(size.message());
  const PictureSize full{width, height};
  if ((smooth_ = TakeSmoothRows(full, full, target, bottomUp_))) {
    bgrRow_.resize(static_cast<std::size_t>(width) * 3);
  } else if (const auto output = TakeRowSampling(full)) {
    // Fewer than 8 bits a pixel are gathered as 8-bit indices.
    const PixelFormat kept = bits_ < 8 ? PixelFormat::Indexed8 : format;
    AllocatePicture(target, output->width, output->height, kept);
    rows_ = NearestSampleTable(output->height, height, 1);
    columns_ = NearestSampleTable(output->width, width, bits_ < 8 ? 1 : static_cast<std::uint32_t>(bits_ / 8));
  } else {
    AllocatePicture(target, width, height, format);
    return;
  }
  sampled_ = true;
  row_ = AllocatePixelMemory(rowBytes_);
  if (!row_) throw std::bad_alloc();
}

std::uint8_t* SampledRows::Row(int y) { return sampled_ ? row_.get() : target_.Row(y); }

void SampledRows::Commit(int y) {
  if (!sampled_) return;
  if (smooth_) return Fold();
  Pick(static_cast<std::uint32_t>(y));
}

void SampledRows::Pick(std::uint32_t source) {
  const std::size_t count = rows_.size();
  // From the bottom, output rows fill from the last one up.
  const auto outputRow = [&](std::size_t filled) { return bottomUp_ ? count - 1 - filled : filled; };
  for (; next_ < count && rows_[outputRow(next_)] == source; ++next_) {
    std::uint8_t* out = target_.Row(static_cast<int>(outputRow(next_)));
    if (next_ > 0 && rows_[outputRow(next_ - 1)] == source) {
      std::memcpy(out, target_.Row(static_cast<int>(outputRow(next_ - 1))), target_.rowBytes());
      continue;
    }
    const std::uint8_t* in = row_.get();
    switch (bits_) {
      case 1:
      case 4: {
        const int perByte = 8 / bits_;
        const int mask = (1 << bits_) - 1;
        for (std::size_t x = 0; x < columns_.size(); ++x) {
          const std::uint32_t at = columns_[x];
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
}

void SampledRows::Fold() {
  const std::uint8_t* in = row_.get();
  if (!bgr_) {
    // A picture whose alpha is 0 throughout has none: until a row shows
    // some, its rows wait (laid over white they would all be white).
    const bool alpha = target_.transparent() && format_ == PixelFormat::Bgra32;
    alphaUndecided_ = alpha;
    bgr_.emplace(format_, target_.palette(), target_.transparent());
  }
  if (alphaUndecided_) {
    if (!AnyAlpha(in, width_)) {
      // Held rows count against the memory budget beside the output.
      const std::int64_t held = static_cast<std::int64_t>(transparentRows_.size() / 4) + width_ +
                                std::int64_t{target_.width()} * target_.height();
      if (Status room = ReservePictureMemory(held, 1); !room) throw TooLarge(room.message());
      transparentRows_.insert(transparentRows_.end(), in, in + static_cast<std::size_t>(width_) * 4);
      return;
    }
    alphaUndecided_ = false;
    std::fill(bgrRow_.begin(), bgrRow_.end(), std::uint8_t{255});
    for (std::size_t i = 0; i < transparentRows_.size() / (static_cast<std::size_t>(width_) * 4); ++i)
      smooth_->Take(bgrRow_.data());
    transparentRows_ = {};
  }
  bgr_->Convert(in, bgrRow_.data(), width_);
  smooth_->Take(bgrRow_.data());
}

void SampledRows::Finish() {
  if (!sampled_) return;
  row_ = {};
  if (smooth_) {
    if (alphaUndecided_) {
      const BgrRows opaque(format_, {}, false);
      const std::size_t bytes = static_cast<std::size_t>(width_) * 4;
      for (std::size_t at = 0; at + bytes <= transparentRows_.size(); at += bytes) {
        opaque.Convert(transparentRows_.data() + at, bgrRow_.data(), width_);
        smooth_->Take(bgrRow_.data());
      }
    }
    smooth_.reset();
    target_.palette().clear();
    target_.setTransparent(false);
    return;
  }
  if (bits_ < 8) {
    if (Status converted = target_.ConvertToBgr24(); !converted) throw TooLarge(converted.message());
  }
}

}  // namespace lumivo
