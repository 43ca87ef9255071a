#pragma once
// The EXIF block of a JPEG source, parsed just deep enough to patch it: its
// byte order and where the picture's width, height and orientation lie.
// Nothing is re-encoded; the block's bytes stay the reader's.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "metadata/byte_order_reader.h"
#include "readers/tiff_types.h"

namespace lumivo {

// TIFF type codes that matter here.
namespace tiff_type {
inline constexpr std::uint16_t kByte = 1, kAscii = 2, kShort = 3, kLong = 4, kRational = 5, kSByte = 6,
                               kUndefined = 7, kSShort = 8, kSLong = 9, kSRational = 10, kFloat = 11, kDouble = 12;
}

// The raw bytes of an entry as a number: integers from all bytes in the
// block's order (kept to 32 bits, signed), rationals as a quotient (0 when
// it fails), ASCII and UNDEFINED as 0.
double ConvertValue(std::span<const std::uint8_t> raw, std::uint16_t type, bool bigEndian);

enum class ExifProblem : std::uint8_t {
  None,
  Alignment,      // no "II" or "MM" at position 8
  DirectorySize,  // an entry table passes the block's end
};

// A width or height entry; `position` is its 4-byte value field.
struct DimensionEntry {
  std::size_t position = 0;
  std::uint16_t type = 0;
  std::uint32_t count = 0;
  bool width = false;
  std::int32_t value = 0;
};

// A 4-byte value field of one SHORT or LONG entry.
struct ValueField {
  std::size_t position = 0;
  std::uint16_t type = 0;
};

// The thumbnail directory (IFD1), as far as turning or dropping it needs.
struct ThumbnailEntry {
  std::size_t linkPos = 0;  // IFD0's 4-byte link to it
  // Set when the directory holds a JPEG thumbnail (JPEGInterchangeFormat
  // and its length, each one SHORT or LONG) that lies inside the block.
  std::optional<ValueField> offsetField, lengthField;
  std::size_t start = 0, size = 0;  // the JPEG stream in the stored section
};

// A byte range [start, end) of the stored section.
struct ByteRange {
  std::size_t start = 0, end = 0;
};

// The GPS directory and IFD0's link to it, as far as removing it needs.
struct GpsDirectory {
  std::size_t ifd0Pos = 0;   // IFD0's entry count
  std::size_t entryPos = 0;  // IFD0's GPSInfo entry
  std::vector<ByteRange> ranges;  // its table with link, and its values stored apart
};

class ExifInfo final {
 public:
  // Positions in a walk that ever lead anywhere: directories and entries.
  static constexpr int kMaximumDirectories = 32;
  static constexpr int kMaximumEntries = 8192;

  // The stored EXIF section: its two length bytes, "Exif", two bytes, then
  // the TIFF header at position 8, to which every offset is relative.
  // Never throws; what cannot be read stays unset.
  explicit ExifInfo(std::span<const std::uint8_t> section);

  ExifProblem problem() const { return problem_; }
  bool bigEndian() const { return order_.bigEndian(); }

  // The last width and height entries met, 0 until one is.
  std::int32_t widthValue() const { return last(true) ? last(true)->value : 0; }
  std::int32_t heightValue() const { return last(false) ? last(false)->value : 0; }
  std::optional<std::size_t> widthPos() const { return last(true) ? std::optional(last(true)->position) : std::nullopt; }

  // The interoperability index says "R03": the pixels are Adobe RGB.
  bool saysAdobeRgb() const { return adobeIndexPos_.has_value(); }
  // IFD0's orientation, 0 without one.
  int orientation() const { return orientation_; }
  // The directory IFD0 links to, when it links to one.
  const std::optional<ThumbnailEntry>& thumbnail() const { return thumbnail_; }
  // IFD0's GPS directory, when it links to one.
  const std::optional<GpsDirectory>& gps() const { return gps_; }
  // True when a directory table walked (with its link) or a field this
  // block's patches write lies in the byte range.
  bool StructureWithin(std::size_t start, std::size_t size) const;
  // True when anything but the GPS directory uses bytes of the range: a
  // table, a value stored apart, the thumbnail or a patched field.
  bool UsedOutsideGps(const ByteRange& range) const;

  // Writes the output's size into every width and height entry that can
  // hold it (one SHORT or LONG), in the block's order, when both sizes are
  // known and differ. `section` is the stored section this was parsed from.
  void UpdateDimensionTags(std::span<std::uint8_t> section, int height, int width) const;
  // The picture was turned upright: orientation 2 to 8 becomes 1.
  void MarkUpright(std::span<std::uint8_t> section) const;
  // The pixels were converted into sRGB: a colour space of another kind
  // (uncalibrated) becomes sRGB, an interoperability index "R03" (Adobe
  // RGB) "R98", so that no viewer takes the untagged output for Adobe RGB.
  void MarkSrgb(std::span<std::uint8_t> section) const;
  // A number into a SHORT or LONG field in the block's order; a value a
  // SHORT cannot hold, or another type, is not written.
  void WriteValue(std::span<std::uint8_t> section, const ValueField& field, std::uint32_t value) const;

 private:
  void WalkDirectory(std::size_t dirPos, std::size_t basePos);
  void WalkSubDirectory(std::size_t valuePos, std::size_t basePos);
  void WalkGps(std::size_t valuePos, std::size_t basePos);
  void RememberValueApart(std::size_t entry, std::size_t basePos);
  void Remember(std::size_t entry, std::uint16_t tag, std::uint16_t type, std::uint32_t count,
                std::span<const std::uint8_t> raw, bool ifd0);
  const DimensionEntry* last(bool width) const;
  bool StructureWithinFields(std::size_t start, std::size_t size) const;
  void FindThumbnail();

  ByteOrderReader order_;
  ExifProblem problem_ = ExifProblem::None;
  std::vector<DimensionEntry> dimensions_;
  int orientation_ = 0;
  std::size_t orientationPos_ = 0;
  std::uint16_t orientationType_ = 0;
  std::optional<std::size_t> ifd0Link_;
  std::optional<ValueField> colourSpace_;
  std::optional<std::size_t> adobeIndexPos_;  // the four bytes "R03\0"
  bool inInteroperability_ = false;  // while its directory is walked
  std::optional<ThumbnailEntry> thumbnail_;
  std::optional<GpsDirectory> gps_;
  bool inGps_ = false;  // while the GPS directory is walked
  std::vector<ByteRange> values_;  // values stored apart, but the GPS directory's
  std::vector<std::size_t> walked_;  // directory positions, so none is walked twice
  std::vector<std::pair<std::size_t, std::size_t>> tables_;  // byte ranges of the directory tables read
  int entries_ = 0;
};

}  // namespace lumivo
