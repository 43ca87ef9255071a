/*
 * Parses a stored EXIF section, in which the length bytes and the Exif signature come before the
 * TIFF header. The constructor reads the byte order, then walks IFD0 recursively through the
 * SubIFDs, Exif, GPS and interoperability links, and FindThumbnail follows IFD0's link to the next
 * directory. Along the way it records table ranges, values stored apart, and the positions of
 * dimension, orientation, colour-space and thumbnail fields. The writers use those positions to
 * patch values in place. UsedOutsideGps uses the same records to decide which bytes GPS removal
 * may clear.
 */
#include "metadata/exif_info.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>

#include "core/checked_math.h"
#include "core/result.h"
#include "core/rounding.h"

namespace lumivo {

namespace {

// Two length bytes plus the six-byte Exif signature, so section[8] is the TIFF byte-order mark.
constexpr std::size_t kTiffHeader = 8;  // offsets count from here

constexpr std::uint16_t kImageWidth = 0x100, kImageLength = 0x101, kOrientation = 0x112, kSubIfds = 0x14A,
                        kExifOffset = 0x8769, kGpsInfo = 0x8825, kExifImageWidth = 0xA002,
                        kExifImageLength = 0xA003, kInteroperabilityOffset = 0xA005,
                        kThumbnailOffset = 0x201, kThumbnailLength = 0x202, kColourSpace = 0xA001,
                        kInteroperabilityIndex = 0x0001;
constexpr std::uint16_t kSrgbColourSpace = 1;
// Both are four bytes, compared and written whole, trailing zero included.
constexpr std::array<std::uint8_t, 4> kAdobeRgbIndex = {'R', '0', '3', 0}, kSrgbIndex = {'R', '9', '8', 0};

// All bytes in the block's order, kept to the low 32 bits.
std::uint32_t Integer(std::span<const std::uint8_t> raw, bool bigEndian) {
  // Big-endian shifts every byte in, so past four bytes the earliest fall off the top;
  // little-endian keeps only the first four. E.g. bytes 01 02 give 0x0201 little-endian, 0x0102
  // big-endian.
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (bigEndian)
      value = value << 8 | raw[i];
    else if (i < 4)
      value |= static_cast<std::uint32_t>(raw[i]) << (8 * i);
  }
  return value;
}

std::int32_t Rounded(double value) {
  // NaN or infinity becomes 0; other values are clamped to the int32 range before rounding, so the
  // cast cannot overflow; ties go to even, 2.5 to 2 and 3.5 to 4.
  if (!std::isfinite(value)) return 0;
  const long double clamped = std::clamp<long double>(value, INT32_MIN, INT32_MAX);
  return static_cast<std::int32_t>(RoundTiesEven(clamped));
}

}  // namespace

double ConvertValue(std::span<const std::uint8_t> raw, std::uint16_t type, bool bigEndian) {
  using namespace tiff_type;
  switch (type) {
    case kByte: case kShort: case kLong: case kSByte: case kSShort: case kSLong:
      return static_cast<std::int32_t>(Integer(raw, bigEndian));
    case kRational: case kSRational: {
      // Numerator then denominator, four bytes each; a zero denominator gives 0, not infinity.
      // E.g. 72/1 gives 72.0.
      if (raw.size() < 8) return 0;
      const std::uint32_t numerator = Integer(raw.first(4), bigEndian);
      const std::uint32_t denominator = Integer(raw.subspan(4, 4), bigEndian);
      if (denominator == 0) return 0;
      if (type == kRational) return static_cast<double>(numerator) / denominator;
      return static_cast<double>(static_cast<std::int32_t>(numerator)) / static_cast<std::int32_t>(denominator);
    }
    case kFloat:
      return raw.size() < 4 ? 0 : std::bit_cast<float>(Integer(raw.first(4), bigEndian));
    case kDouble: {
      if (raw.size() < 8) return 0;
      const std::uint64_t high = Integer(raw.first(4), bigEndian), low = Integer(raw.subspan(4, 4), bigEndian);
      // In little-endian order the first four bytes are the low half, so they go below; both
      // halves come out of Integer already in value order.
      return std::bit_cast<double>(bigEndian ? high << 32 | low : low << 32 | high);
    }
    default:
      return 0;
  }
}

ExifInfo::ExifInfo(std::span<const std::uint8_t> section) {
  // The byte-order mark sits at offsets 8 and 9, so a section under 10 bytes has none to read.
  if (section.size() < kTiffHeader + 2) {
    problem_ = ExifProblem::Alignment;
    return;
  }
  const std::uint8_t first = section[kTiffHeader], second = section[kTiffHeader + 1];
  if (first != second || (first != 'I' && first != 'M')) {
    problem_ = ExifProblem::Alignment;
    return;
  }
  order_ = ByteOrderReader(section, first == 'M');
  if (!order_.Holds(kTiffHeader + 4, 4)) {
    problem_ = ExifProblem::DirectorySize;
    return;
  }
  std::uint32_t offset = order_.U32At(kTiffHeader + 4);
  if (offset == 0) offset = kTiffHeader;  // taken as the header's own size
  try {
    // Offsets count from the TIFF header, so the usual IFD0 offset of 8 puts the table at section
    // position 16; every directory here uses base 8.
    WalkDirectory(std::size_t{offset} + kTiffHeader, kTiffHeader);
    FindThumbnail();
  } catch (const Failure&) {
    // A read past the block ends the walk; what was found stays.
  }
}

void ExifInfo::WalkDirectory(std::size_t dirPos, std::size_t basePos) {
  // The caps on directories and entries bound the work a malformed block with fanning or cycling
  // links can cause.
  if (static_cast<int>(walked_.size()) >= kMaximumDirectories) return;
  // A pointer back to a directory walked before (its own parent, say) ends here.
  if (std::find(walked_.begin(), walked_.end(), dirPos) != walked_.end()) return;
  // The constructor walks IFD0 first, so the first directory recorded is IFD0.
  const bool ifd0 = walked_.empty();
  walked_.push_back(dirPos);

  const std::size_t blockSize = order_.block().size();
  if (!order_.Holds(dirPos, 2)) {
    problem_ = ExifProblem::DirectorySize;
    return;
  }
  const std::size_t count = order_.U16At(dirPos);
  // A 2-byte count, then 12 bytes an entry: 3 entries at 16 end at 54, with IFD0's 4-byte next
  // link at 54.
  const auto tableEnd = CheckedAdd(dirPos + 2, 12 * count);
  if (!tableEnd || *tableEnd > blockSize) {
    problem_ = ExifProblem::DirectorySize;
    return;
  }
  if (ifd0) ifd0Link_ = *tableEnd;
  tables_.emplace_back(dirPos, std::min(*tableEnd + 4, blockSize));
  // GPS tables also go into gps_->ranges, which is how UsedOutsideGps tells them from tables it
  // must protect.
  if (inGps_) gps_->ranges.push_back({dirPos, std::min(*tableEnd + 4, blockSize)});
  for (std::size_t i = 0; i < count; ++i) {
    if (++entries_ > kMaximumEntries) return;
    const std::size_t entry = dirPos + 2 + 12 * i;
    const std::uint16_t tag = order_.U16At(entry);
    const std::uint16_t type = order_.U16At(entry + 2);
    const std::uint32_t values = order_.U32At(entry + 4);
    const auto byteCount = CheckedMul(values, TiffTypeSize(type));
    // An entry whose value comes to zero bytes has nothing to read or protect.
    if (!byteCount || *byteCount == 0) continue;
    std::size_t valuePos = entry + 8;
    // Values of up to 4 bytes sit in the entry itself at entry + 8; larger ones, e.g. one RATIONAL
    // of 8 bytes, lie at an offset from the header.
    if (*byteCount > 4) {
      const auto at = CheckedAdd(order_.U32At(entry + 8), basePos);
      if (!at) continue;
      valuePos = *at;
    }
    // Cut short at the block's end; a position outside it reads nothing.
    const std::span<const std::uint8_t> raw =
        valuePos < blockSize ? order_.block().subspan(valuePos, std::min(*byteCount, blockSize - valuePos))
                             : std::span<const std::uint8_t>{};
    // Values inside GPS join the GPS ranges that removal clears; all others go to values_, which
    // removal must leave intact.
    if (*byteCount > 4 && !raw.empty())
      (inGps_ ? gps_->ranges : values_).push_back({valuePos, valuePos + raw.size()});
    switch (tag) {
      case kGpsInfo:
        // Only IFD0's first GPSInfo link starts the GPS walk; any other GPSInfo falls through and
        // is walked as an ordinary directory, so its bytes count as used.
        if (ifd0 && !gps_) {
          gps_ = GpsDirectory{dirPos, entry, {}};
          WalkGps(valuePos, basePos);
          break;
        }
        [[fallthrough]];
      case kSubIfds:
      case kExifOffset:
        // The GPS directory has none of its own: a link from it leads into
        // bytes its removal must not clear.
        if (!inGps_) WalkSubDirectory(valuePos, basePos);
        break;
      case kInteroperabilityOffset:
        if (!inGps_) {
          // The flag confines the interoperability-index match in Remember to that directory.
          inInteroperability_ = true;
          WalkSubDirectory(valuePos, basePos);
          inInteroperability_ = false;
        }
        break;
      default:
        // A value cut short by the block's end is not remembered, so it is never patched.
        if (raw.size() == *byteCount) Remember(entry, tag, type, values, raw, ifd0);
        break;
    }
  }
}

void ExifInfo::WalkSubDirectory(std::size_t valuePos, std::size_t basePos) {
  try {
    // Only the first 32-bit offset in the value is followed; a link whose position overflows is
    // skipped.
    if (const auto at = CheckedAdd(order_.U32At(valuePos), basePos)) WalkDirectory(*at, basePos);
  } catch (const Failure&) {
    // A broken sub-directory ends its own walk; the parent goes on.
  }
}

void ExifInfo::RememberValueApart(std::size_t entry, std::size_t basePos) {
  // Used for the thumbnail directory, so its values stored apart are kept safe from GPS removal.
  const auto byteCount = CheckedMul(order_.U32At(entry + 4), TiffTypeSize(order_.U16At(entry + 2)));
  if (!byteCount || *byteCount <= 4) return;
  const auto at = CheckedAdd(order_.U32At(entry + 8), basePos);
  const std::size_t blockSize = order_.block().size();
  if (at && *at < blockSize) values_.push_back({*at, *at + std::min(*byteCount, blockSize - *at)});
}

void ExifInfo::WalkGps(std::size_t valuePos, std::size_t basePos) {
  // The flag stays set for the whole GPS walk, nested directories included.
  inGps_ = true;
  WalkSubDirectory(valuePos, basePos);
  inGps_ = false;
}

void ExifInfo::Remember(std::size_t entry, std::uint16_t tag, std::uint16_t type, std::uint32_t count,
                        std::span<const std::uint8_t> raw, bool ifd0) {
  const std::int32_t value = Rounded(ConvertValue(raw, type, order_.bigEndian()));
  switch (tag) {
    case kImageWidth:
    case kExifImageWidth:
      // The value field's position is recorded whatever the type; WriteValue rewrites only SHORT
      // and LONG fields.
      dimensions_.push_back({entry + 8, type, count, true, value});
      break;
    case kImageLength:
    case kExifImageLength:
      dimensions_.push_back({entry + 8, type, count, false, value});
      break;
    case kColourSpace:
      // Only a single SHORT outside GPS is taken, the form MarkSrgb can overwrite in place.
      if (!inGps_ && count == 1 && type == tiff_type::kShort) colourSpace_ = ValueField{entry + 8, type};
      break;
    case kInteroperabilityIndex:
      if (inInteroperability_ && raw.size() == kAdobeRgbIndex.size() &&
          std::equal(raw.begin(), raw.end(), kAdobeRgbIndex.begin()))
        adobeIndexPos_ = entry + 8;
      break;
    case kOrientation:
      // Only IFD0's orientation counts; orientation_ stays 0 when none is found, which the field
      // check and MarkUpright rely on.
      if (ifd0 && count == 1 && (type == tiff_type::kShort || type == tiff_type::kLong)) {
        orientation_ = value;
        orientationPos_ = entry + 8;
        orientationType_ = type;
      }
      break;
    default:
      break;
  }
}

void ExifInfo::FindThumbnail() {
  // The 4 bytes after IFD0's table give the next directory's offset; 0 means there is none.
  if (!ifd0Link_ || !order_.Holds(*ifd0Link_, 4)) return;
  const std::uint32_t offset = order_.U32At(*ifd0Link_);
  if (offset == 0) return;
  // The entry exists once the link is nonzero, so the link field is protected even when that
  // directory proves unreadable.
  ThumbnailEntry& found = thumbnail_.emplace();
  found.linkPos = *ifd0Link_;
  const auto dirPos = CheckedAdd(std::size_t{offset}, kTiffHeader);
  if (!dirPos || !order_.Holds(*dirPos, 2)) return;
  const std::size_t count = order_.U16At(*dirPos);
  const auto tableEnd = CheckedAdd(*dirPos + 2, 12 * count);
  if (!tableEnd || *tableEnd > order_.block().size()) return;
  tables_.emplace_back(*dirPos, std::min(*tableEnd + 4, order_.block().size()));
  std::optional<std::uint32_t> start, size;
  for (std::size_t i = 0; i < count && ++entries_ <= kMaximumEntries; ++i) {
    const std::size_t entry = *dirPos + 2 + 12 * i;
    const std::uint16_t tag = order_.U16At(entry), type = order_.U16At(entry + 2);
    // Every entry's value stored apart is recorded before the tag filter, so GPS removal clears
    // none of this directory's data.
    RememberValueApart(entry, kTiffHeader);
    // Only a single SHORT or LONG offset and length count; e.g. offset 5000 with length 8000 gives
    // data at 5008 to 13008.
    if ((tag != kThumbnailOffset && tag != kThumbnailLength) || order_.U32At(entry + 4) != 1 ||
        (type != tiff_type::kShort && type != tiff_type::kLong))
      continue;
    const std::uint32_t value = type == tiff_type::kShort ? order_.U16At(entry + 8) : order_.U32At(entry + 8);
    (tag == kThumbnailOffset ? found.offsetField : found.lengthField) = ValueField{entry + 8, type};
    (tag == kThumbnailOffset ? start : size) = value;
  }
  // Data over the TIFF header, or outside the block, is no thumbnail to keep.
  const std::optional<std::size_t> at = start ? CheckedAdd(std::size_t{*start}, kTiffHeader) : std::nullopt;
  // E.g. an offset of 0 gives 8, inside the header, and is rejected; the fields are then dropped
  // so nothing patches them, while linkPos stays.
  if (!at || !size || *size == 0 || *at < kTiffHeader + 8 || !order_.Holds(*at, *size)) {
    found.offsetField.reset();
    found.lengthField.reset();
    return;
  }
  found.start = *at;
  found.size = *size;
}

bool ExifInfo::StructureWithin(std::size_t start, std::size_t size) const {
  // Half-open ranges: [start, start + size) against each table's [from, to).
  for (const auto& [from, to] : tables_)
    if (from < start + size && start < to) return true;
  return StructureWithinFields(start, size);
}

bool ExifInfo::StructureWithinFields(std::size_t start, std::size_t size) const {
  // Each recorded value field is 4 bytes long from its position.
  const auto overlaps = [&](std::size_t field) { return field < start + size && start < field + 4; };
  for (const DimensionEntry& entry : dimensions_)
    if (overlaps(entry.position)) return true;
  if (orientation_ != 0 && overlaps(orientationPos_)) return true;
  if ((colourSpace_ && overlaps(colourSpace_->position)) || (adobeIndexPos_ && overlaps(*adobeIndexPos_))) return true;
  if (thumbnail_) {
    if (overlaps(thumbnail_->linkPos)) return true;
    for (const auto& field : {thumbnail_->offsetField, thumbnail_->lengthField})
      if (field && overlaps(field->position)) return true;
  }
  return false;
}

bool ExifInfo::UsedOutsideGps(const ByteRange& range) const {
  const auto overlaps = [&](std::size_t from, std::size_t to) { return from < range.end && range.start < to; };
  // A table the GPS walk recorded is GPS's own and may be cleared.
  const auto ownTable = [&](const std::pair<std::size_t, std::size_t>& table) {
    return gps_ && std::any_of(gps_->ranges.begin(), gps_->ranges.end(), [&](const ByteRange& own) {
             return own.start == table.first && own.end == table.second;
           });
  };
  for (const auto& table : tables_)
    if (!ownTable(table) && overlaps(table.first, table.second)) return true;
  for (const ByteRange& value : values_)
    if (overlaps(value.start, value.end)) return true;
  // A thumbnail with size 0 has no data range to protect.
  if (thumbnail_ && thumbnail_->size != 0 && overlaps(thumbnail_->start, thumbnail_->start + thumbnail_->size))
    return true;
  // A GPS range may overlap fields recorded elsewhere, when links point into shared bytes; those
  // fields are kept too.
  return StructureWithinFields(range.start, range.end - range.start);
}

const DimensionEntry* ExifInfo::last(bool width) const {
  for (auto it = dimensions_.rbegin(); it != dimensions_.rend(); ++it)
    if (it->width == width) return &*it;
  return nullptr;
}

void ExifInfo::WriteValue(std::span<std::uint8_t> section, const ValueField& field, std::uint32_t value) const {
  // A SHORT fills the first two bytes of the 4-byte field, and the rest is zeroed; a SHORT over
  // 0xFFFF, or a field of another type, is left alone.
  if (field.type == tiff_type::kShort && value <= 0xFFFF) {
    order_.WriteU16(section, field.position, static_cast<std::uint16_t>(value));
    order_.WriteU16(section, field.position + 2, 0);
  } else if (field.type == tiff_type::kLong) {
    order_.WriteU32(section, field.position, value);
  }
}

void ExifInfo::UpdateDimensionTags(std::span<std::uint8_t> section, int height, int width) const {
  // Nothing is patched unless the block already states a positive width and height and both new
  // sides are positive.
  if (widthValue() <= 0 || heightValue() <= 0 || width <= 0 || height <= 0) return;
  // Every entry, not only the last: a stale IFD0 width beside a patched
  // Exif one would misstate the picture.
  for (const DimensionEntry& entry : dimensions_) {
    const int wanted = entry.width ? width : height;
    if (entry.value == wanted || entry.count != 1) continue;  // a value elsewhere has no room in the field
    WriteValue(section, {entry.position, entry.type}, static_cast<std::uint32_t>(wanted));
  }
}

void ExifInfo::MarkSrgb(std::span<std::uint8_t> section) const {
  if (colourSpace_) WriteValue(section, *colourSpace_, kSrgbColourSpace);
  // The index is replaced only when all four bytes fit in the section.
  if (adobeIndexPos_ && *adobeIndexPos_ + kSrgbIndex.size() <= section.size())
    std::copy(kSrgbIndex.begin(), kSrgbIndex.end(), section.begin() + static_cast<std::ptrdiff_t>(*adobeIndexPos_));
}

void ExifInfo::MarkUpright(std::span<std::uint8_t> section) const {
  // EXIF orientations 2 to 8 are the turned or mirrored ones; each becomes 1, upright, and any
  // other value is left as is.
  if (orientation_ >= 2 && orientation_ <= 8) WriteValue(section, {orientationPos_, orientationType_}, 1);
}

}  // namespace lumivo
