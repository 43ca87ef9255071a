/*
 * Keeps a picture's pixel memory together with its size, format, row stride, palette and
 * transparency flag, and checks sizes against the pixel limit, the allocation limit and the memory
 * budget before memory is taken. Adopt is where storage is made, and Allocate, Create and copy
 * assignment go through it, reusing the buffer when it is large enough. Format changes build a
 * second Bitmap beside this one, fill it row by row through BgrRows and move it in, after
 * reserving budget for both pictures.
 */
#include "core/bitmap.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "core/bgr_rows.h"
#include "core/checked_math.h"
#include "core/memory_budget.h"
#include "core/text_format.h"
#include "resources/texts.h"

namespace lumivo {

namespace {

bool AnyAlpha(const Bitmap& bitmap) {
  for (int y = 0; y < bitmap.height(); ++y)
    if (lumivo::AnyAlpha(bitmap.Row(y), bitmap.width())) return true;
  return false;
}

// Returns true at the first pixel that is not fully opaque; used together with AnyAlpha, so that
// alpha that is all 0 or all 255 counts as opaque.
bool AnyTranslucent(const Bitmap& bitmap) {
  for (int y = 0; y < bitmap.height(); ++y) {
    const std::uint8_t* row = bitmap.Row(y);
    for (int x = 0; x < bitmap.width(); ++x)
      if (row[4 * x + 3] != 255) return true;
  }
  return false;
}

// Uses the same packing as BgrRows, most significant bits first: with 1 bit, pixel 9 is in byte 1
// at shift 8 − 1·(1 + 1) = 6.
int IndexAt(const std::uint8_t* row, int x, int bits) {
  if (bits == 8) return row[x];
  const int perByte = 8 / bits;
  return (row[x / perByte] >> (8 - bits * (x % perByte + 1))) & ((1 << bits) - 1);
}

}  // namespace

int BitsPerPixel(PixelFormat format) {
  switch (format) {
    case PixelFormat::Indexed1: return 1;
    case PixelFormat::Indexed4: return 4;
    case PixelFormat::Indexed8: return 8;
    case PixelFormat::Rgb15: return 16;
    case PixelFormat::Bgr24: return 24;
    case PixelFormat::Bgra32: return 32;
  }
  // Reached only by a value outside the enumerators, which is then read as 24 bits.
  return 24;
}

Status CheckPictureSize(std::int64_t width, std::int64_t height) {
  // Zero sides pass; each side, and their product, must stay within kPixelLimit.
  if (width < 0 || height < 0 || width > Bitmap::kPixelLimit || height > Bitmap::kPixelLimit ||
      width * height > Bitmap::kPixelLimit)
    return Error{FormatText(texts::kPictureTooLarge, width, height), ErrorKind::TooLarge};
  return {};
}

Status CheckJpegSides(std::int64_t width, std::int64_t height) {
  if (width > kJpegSideLimit || height > kJpegSideLimit)
    return Error{FormatText(texts::kPictureTooLarge, width, height), ErrorKind::TooLarge};
  return {};
}

std::uint64_t BitmapBytes(std::int64_t width, std::int64_t height, PixelFormat format) {
  // Width is clamped to kPixelLimit before the cast to int, and the product is taken in 64 bits.
  if (width <= 0 || height <= 0) return 0;
  return std::uint64_t{Bitmap::StrideFor(static_cast<int>(std::min<std::int64_t>(width, Bitmap::kPixelLimit)), format)} *
         static_cast<std::uint64_t>(height);
}

std::size_t CheckAllocation(std::optional<std::size_t> bytes, std::int64_t width, std::int64_t height) {
  // All checks run before the reservation, so nothing is reserved for a request that fails on
  // size; an empty optional is reported as too large.
  if (Status size = CheckPictureSize(width, height); !size) throw TooLarge(size.message());
  if (!bytes || *bytes > kAllocationLimit) throw TooLarge(FormatText(texts::kPictureTooLarge, width, height));
  if (Status room = ReserveMemory(MemoryPart::Buffers, *bytes); !room) throw TooLarge(room.message());
  return *bytes;
}

void AllocatePicture(Bitmap& target, std::int64_t width, std::int64_t height, PixelFormat format) {
  if (Status size = CheckPictureSize(width, height); !size) throw TooLarge(size.message());
  if (Status room = ReserveMemory(MemoryPart::Pictures, BitmapBytes(width, height, format)); !room)
    throw TooLarge(room.message());
  if (Status allocated = target.Allocate(static_cast<int>(width), static_cast<int>(height), format); !allocated)
    throw TooLarge(allocated.message());
}

std::size_t Bitmap::StrideFor(int width, PixelFormat format) {
  // Rows are padded to whole 32-bit words: 3 pixels of Bgr24 are 72 bits, so (72 + 31) / 32 · 4 =
  // 12 bytes, and 10 pixels of Indexed1 take 4 bytes.
  const std::size_t bits = static_cast<std::size_t>(std::max(width, 0)) * BitsPerPixel(format);
  return (bits + 31) / 32 * 4;
}

std::size_t Bitmap::rowBytes() const {
  // Counts the bytes that hold pixels, without padding: 10 pixels of Indexed1 give 2.
  return (static_cast<std::size_t>(width_) * BitsPerPixel(format_) + 7) / 8;
}

// The copy takes only as much memory as the pixels need (capacity_ is bytes_), not the source's
// spare room.
Bitmap::Bitmap(const Bitmap& other)
    : width_(other.width_),
      height_(other.height_),
      format_(other.format_),
      stride_(other.stride_),
      bytes_(other.bytes_),
      capacity_(other.bytes_),
      palette_(other.palette_),
      transparent_(other.transparent_) {
  // A source with no memory or with 0 bytes leaves data_ empty, and Adopt allocates later when it
  // is needed.
  if (other.data_ && bytes_ > 0) {
    data_ = AllocatePixelMemory(bytes_);
    if (!data_) throw std::bad_alloc();
    std::memcpy(data_.get(), other.data_.get(), bytes_);
  }
}

void Bitmap::Swap(Bitmap& other) noexcept {
  std::swap(width_, other.width_);
  std::swap(height_, other.height_);
  std::swap(format_, other.format_);
  std::swap(stride_, other.stride_);
  std::swap(bytes_, other.bytes_);
  std::swap(capacity_, other.capacity_);
  std::swap(data_, other.data_);
  std::swap(palette_, other.palette_);
  std::swap(transparent_, other.transparent_);
}

Bitmap& Bitmap::operator=(const Bitmap& other) {
  if (this == &other) return *this;
  // Allocate reuses this buffer when it is large enough, but it resets transparency and clears the
  // palette for non-indexed formats, so both are copied afterwards.
  if (!Allocate(other.width_, other.height_, other.format_)) {
    *this = Bitmap(other);  // out of memory: the copy throws std::bad_alloc like any copy
    return *this;
  }
  if (bytes_ > 0) std::memcpy(data_.get(), other.data_.get(), bytes_);
  palette_ = other.palette_;
  transparent_ = other.transparent_;
  return *this;
}

Status Bitmap::Adopt(int width, int height, PixelFormat format, bool fillWhite, std::uint8_t fill) {
  if (Status size = CheckPictureSize(width, height); !size) return size;
  const std::size_t stride = StrideFor(width, format);
  // An overflowing stride × height comes back empty and is reported as too large.
  const auto bytes = CheckedMul(stride, static_cast<std::size_t>(height));
  if (!bytes || *bytes > kAllocationLimit) return Error{FormatText(texts::kPictureTooLarge, width, height), ErrorKind::TooLarge};
  // Never without memory, not even empty: a reader's row loop over a picture
  // 0 pixels wide then copies nothing from a valid address.
  if (*bytes > capacity_ || !data_) {
    const std::size_t size = std::max<std::size_t>(*bytes, 1);
    PixelMemory data = AllocatePixelMemory(size);
    if (!data) return Error{TranslatedText(texts::kOutOfMemory), ErrorKind::TooLarge};
    // Nothing in the bitmap changes before this point, so every error return leaves it as it was.
    data_ = std::move(data);
    capacity_ = size;
  }
  if (fillWhite && *bytes > 0) std::memset(data_.get(), fill, *bytes);
  width_ = width;
  height_ = height;
  format_ = format;
  stride_ = stride;
  bytes_ = *bytes;
  transparent_ = false;
  if (format != PixelFormat::Indexed1 && format != PixelFormat::Indexed4 && format != PixelFormat::Indexed8)
    palette_.clear();
  return {};
}

Status Bitmap::Allocate(int width, int height, PixelFormat format) {
  return Adopt(width, height, format, false, 0);
}

Status Bitmap::Create(int width, int height, PixelFormat format, std::uint8_t fill) {
  return Adopt(width, height, format, true, fill);
}

Status Bitmap::Resize(int width, int height) {
  if (width == width_ && height == height_) return {};
  Bitmap grown;
  if (Status made = grown.Create(width, height, format_); !made) return made;
  // Rows are cut to the narrower width; the new rows and columns keep whatever Create filled them
  // with.
  const std::size_t keep = std::min(rowBytes(), grown.rowBytes());
  for (int y = 0; y < std::min(height, height_); ++y) std::memcpy(grown.Row(y), Row(y), keep);
  grown.palette_ = palette_;
  grown.transparent_ = transparent_;
  *this = std::move(grown);
  return {};
}

Status Bitmap::ConvertToBgr24() {
  if (format_ == PixelFormat::Bgr24) return {};
  // The picture in BGR is made beside the picture.
  if (Status room = ReserveMemory(MemoryPart::Pictures, bytes_ + BitmapBytes(width_, height_, PixelFormat::Bgr24));
      !room)
    return room;
  Bitmap target;
  if (Status made = target.Allocate(width_, height_, PixelFormat::Bgr24); !made) return made;
  // A 32-bit picture whose alpha is 0 throughout has no alpha, and blending it would turn it
  // white.
  const bool blend = transparent_ && (format_ != PixelFormat::Bgra32 || AnyAlpha(*this));
  const BgrRows rows(format_, palette_, blend);
  for (int y = 0; y < height_; ++y) rows.Convert(Row(y), target.Row(y), width_);
  *this = std::move(target);
  return {};
}

}  // namespace lumivo

namespace lumivo {

bool Bitmap::HasTransparency() const {
  if (!transparent_ || empty()) return false;
  // Needs some alpha that is not 0 and some that is not 255: all 0 means no alpha, and all 255
  // means opaque.
  if (format_ == PixelFormat::Bgra32) return AnyAlpha(*this) && AnyTranslucent(*this);
  if (BitsPerPixel(format_) > 8) return false;
  return std::any_of(palette_.begin(), palette_.end(), [](const PaletteEntry& e) { return e.alpha != 255; });
}

Status Bitmap::ConvertToBgra32() {
  const bool keepAlpha = HasTransparency();
  if (format_ == PixelFormat::Bgra32) {
    // Without transparency every alpha byte becomes 255, so an all-zero alpha channel turns
    // opaque.
    if (!keepAlpha)
      for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) Row(y)[4 * x + 3] = 255;
    transparent_ = keepAlpha;
    return {};
  }
  if (Status room = ReserveMemory(MemoryPart::Pictures, bytes_ + BitmapBytes(width_, height_, PixelFormat::Bgra32));
      !room)
    return room;
  Bitmap target;
  if (Status made = target.Allocate(width_, height_, PixelFormat::Bgra32); !made) return made;
  // Colours are taken without blending, and alpha goes to the fourth byte instead.
  const BgrRows colours(format_, palette_, false);
  std::array<std::uint8_t, 256> alpha;
  alpha.fill(255);
  // keepAlpha can only be true here for indexed formats, so IndexAt sees 1, 4 or 8 bits; indices
  // past the palette stay opaque.
  if (keepAlpha)
    for (std::size_t i = 0; i < palette_.size() && i < alpha.size(); ++i) alpha[i] = palette_[i].alpha;
  const int bits = BitsPerPixel(format_);
  std::vector<std::uint8_t> bgr(static_cast<std::size_t>(width_) * 3);
  for (int y = 0; y < height_; ++y) {
    colours.Convert(Row(y), bgr.data(), width_);
    std::uint8_t* out = target.Row(y);
    for (int x = 0; x < width_; ++x) {
      std::memcpy(out + 4 * x, bgr.data() + 3 * x, 3);
      out[4 * x + 3] = keepAlpha ? alpha[static_cast<std::size_t>(IndexAt(Row(y), x, bits))] : 255;
    }
  }
  target.transparent_ = keepAlpha;
  *this = std::move(target);
  return {};
}

}  // namespace lumivo
