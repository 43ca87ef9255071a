#include "core/sampled_rows.h"

#include <cstring>
#include <new>

#include "core/nearest_sampling.h"

namespace lumivo {

SampledRows::SampledRows(Bitmap& target, int width, int height, PixelFormat format, RowOrder order)
    : target_(target),
      bottomUp_(order == RowOrder::BottomUp),
      bits_(BitsPerPixel(format)),
      rowBytes_(Bitmap::StrideFor(width, format)) {
  const auto output = order != RowOrder::Scattered ? TakeRowSampling({width, height}) : std::nullopt;
  if (!output) {
    AllocatePicture(target, width, height, format);
    return;
  }
  // The limits hold for the picture the file announces, not only the output.
  if (Status size = CheckSourceSize(width, height); !size) throw TooLarge(size.message());
  sampled_ = true;
  // Fewer than 8 bits a pixel are gathered as 8-bit indices.
  const PixelFormat kept = bits_ < 8 ? PixelFormat::Indexed8 : format;
  AllocatePicture(target, output->width, output->height, kept);
  rows_ = NearestSampleTable(output->height, height, 1);
  columns_ = NearestSampleTable(output->width, width, bits_ < 8 ? 1 : static_cast<std::uint32_t>(bits_ / 8));
  row_ = AllocatePixelMemory(rowBytes_);
  if (!row_) throw std::bad_alloc();
}

std::uint8_t* SampledRows::Row(int y) { return sampled_ ? row_.get() : target_.Row(y); }

void SampledRows::Commit(int y) {
  if (!sampled_) return;
  const auto source = static_cast<std::uint32_t>(y);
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

void SampledRows::Finish() {
  if (!sampled_) return;
  row_ = {};
  if (bits_ < 8) {
    if (Status converted = target_.ConvertToBgr24(); !converted) throw TooLarge(converted.message());
  }
}

}  // namespace lumivo
