/*
 * Finds a TIFF structure inside Exif data and builds a new one from lists of fields.
 * WriteExifStructure cleans each directory's fields with Sound, adds zero pointer entries made by
 * Pointer, and has StructureWriter append the first directory after an 8-byte header. Each child
 * directory is then appended, and its offset is written into the parent's pointer slot, which
 * PointerField locates.
 */
#include "readers/exif_structure.h"

#include <algorithm>
#include <cstring>

#include "readers/tiff_types.h"

namespace lumivo {

namespace {

// These tags are entries that point to child directories; Sound drops them and the writer adds its
// own.
constexpr std::uint16_t kExifPointer = 0x8769, kGpsPointer = 0x8825, kInteroperabilityPointer = 0xA005;
constexpr std::uint16_t kLong = 4;

// Appends bytes to one buffer and writes 16- and 32-bit values at given offsets in the chosen byte
// order.
class StructureWriter {
 public:
  explicit StructureWriter(bool bigEndian) : bigEndian_(bigEndian) {}

  std::vector<std::uint8_t>& bytes() { return bytes_; }

  void U16(std::size_t at, std::uint16_t value) {
    bytes_[at] = static_cast<std::uint8_t>(bigEndian_ ? value >> 8 : value);
    bytes_[at + 1] = static_cast<std::uint8_t>(bigEndian_ ? value : value >> 8);
  }
  void U32(std::size_t at, std::uint32_t value) {
    // The value is split into halves, with the high half first only for big-endian. For example,
    // 0x00010002 little-endian becomes bytes 02 00 01 00.
    U16(at + (bigEndian_ ? 0 : 2), static_cast<std::uint16_t>(value >> 16));
    U16(at + (bigEndian_ ? 2 : 0), static_cast<std::uint16_t>(value));
  }

  // The directory's table at the end, its values after it (word-aligned);
  // the fields must be sorted. Answers where the table starts.
  std::size_t Directory(const std::vector<const ExifField*>& fields) {
    const std::size_t table = bytes_.size();
    // Space is reserved for the count, 12 bytes per entry and a zero next-directory offset; 3
    // fields take 2 + 36 + 4 = 42 bytes.
    bytes_.resize(table + 2 + 12 * fields.size() + 4, 0);
    U16(table, static_cast<std::uint16_t>(fields.size()));
    for (std::size_t i = 0; i < fields.size(); ++i) {
      const ExifField& field = *fields[i];
      const std::size_t entry = table + 2 + 12 * i;
      U16(entry, field.tag);
      U16(entry + 2, field.type);
      U32(entry + 4, field.count);
      // A value of up to 4 bytes sits left-aligned in the entry, and the zero fill pads the rest.
      // A longer value goes after the table, with its offset in the entry.
      if (field.value.size() <= 4) {
        std::copy(field.value.begin(), field.value.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(entry + 8));
        continue;
      }
      // Outside values start at even offsets, so one zero byte pads an odd end.
      if (bytes_.size() % 2) bytes_.push_back(0);
      U32(entry + 8, static_cast<std::uint32_t>(bytes_.size()));
      bytes_.insert(bytes_.end(), field.value.begin(), field.value.end());
    }
    return table;
  }

 private:
  bool bigEndian_;
  std::vector<std::uint8_t> bytes_;
};

// The fields that hold what their type and count say, sorted by tag, each
// tag once, the pointers the writer makes left out.
std::vector<ExifField> Sound(const std::vector<ExifField>& fields) {
  std::vector<ExifField> kept;
  for (const ExifField& field : fields) {
    // A field is kept only if its bytes make exactly `count` elements. A type of size 0 or a count
    // of 0 drops it.
    const std::size_t size = TiffTypeSize(field.type);
    if (size == 0 || field.count == 0 || field.value.size() / size != field.count || field.value.size() % size != 0)
      continue;
    if (field.tag == kExifPointer || field.tag == kGpsPointer || field.tag == kInteroperabilityPointer) continue;
    kept.push_back(field);
  }
  // Because the sort is stable, unique keeps the first-listed field of each tag.
  std::stable_sort(kept.begin(), kept.end(), [](const ExifField& a, const ExifField& b) { return a.tag < b.tag; });
  kept.erase(std::unique(kept.begin(), kept.end(), [](const ExifField& a, const ExifField& b) { return a.tag == b.tag; }),
             kept.end());
  return kept;
}

// The zero value is overwritten by link once the child directory's offset is known.
ExifField Pointer(std::uint16_t tag) { return {tag, kLong, 1, std::vector<std::uint8_t>(4, 0)}; }

// The result holds addresses into `fields` and `pointers`, so both must outlive it.
std::vector<const ExifField*> WithPointers(const std::vector<ExifField>& fields, const std::vector<ExifField>& pointers) {
  std::vector<const ExifField*> all;
  for (const ExifField& field : fields) all.push_back(&field);
  for (const ExifField& pointer : pointers) all.push_back(&pointer);
  std::stable_sort(all.begin(), all.end(), [](const ExifField* a, const ExifField* b) { return a->tag < b->tag; });
  return all;
}

// Where the pointer entry with `tag` holds its value.
std::size_t PointerField(std::size_t table, const std::vector<const ExifField*>& fields, std::uint16_t tag) {
  // The slot lies 2 bytes past the table for the count, 12 bytes per earlier entry, and 8 bytes
  // into the entry.
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (fields[i]->tag == tag) return table + 2 + 12 * i + 8;
  return 0;
}

}  // namespace

bool IsTiffStructure(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 8) return false;
  const bool little = bytes[0] == 'I' && bytes[1] == 'I' && bytes[2] == 42 && bytes[3] == 0;
  const bool big = bytes[0] == 'M' && bytes[1] == 'M' && bytes[2] == 0 && bytes[3] == 42;
  return little || big;
}

std::vector<std::uint8_t> TiffStructureOf(std::span<const std::uint8_t> bytes) {
  static constexpr std::uint8_t kExifHeader[6] = {'E', 'x', 'i', 'f', 0, 0};
  if (bytes.size() >= 6 && std::equal(std::begin(kExifHeader), std::end(kExifHeader), bytes.begin()))
    bytes = bytes.subspan(6);
  if (!IsTiffStructure(bytes)) return {};
  return {bytes.begin(), bytes.end()};
}

std::vector<std::uint8_t> TiffStructureAfterOffset(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 4) return {};
  // The first four bytes are a big-endian count of bytes to skip after them. An offset of 2 makes
  // the structure start at byte 6.
  const std::uint32_t offset = std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 |
                               std::uint32_t{bytes[2]} << 8 | bytes[3];
  // An offset equal to size - 4 leaves an empty span, which IsTiffStructure refuses.
  if (offset > bytes.size() - 4) return {};
  return TiffStructureOf(bytes.subspan(4 + std::size_t{offset}));
}

std::optional<std::vector<std::uint8_t>> WriteExifStructure(const ExifDirectories& directories) {
  const std::vector<ExifField> ifd0 = Sound(directories.ifd0), exif = Sound(directories.exif),
                               gps = Sound(directories.gps), interoperability = Sound(directories.interoperability);
  std::size_t total = 8;
  for (const auto* fields : {&ifd0, &exif, &gps, &interoperability}) {
    // This bound is taken before writing. Each directory is counted with two spare entries for
    // pointers, and each value with one padding byte.
    total += 2 + 12 * (fields->size() + 2) + 4;
    for (const ExifField& field : *fields) total += field.value.size() + 1;
  }
  if (total > kMostExifStructureBytes) return std::nullopt;

  // An interoperability directory belongs under an Exif one.
  const bool hasInteroperability = !interoperability.empty();
  const bool hasExif = !exif.empty() || hasInteroperability;
  if (ifd0.empty() && !hasExif && gps.empty()) return std::nullopt;

  StructureWriter out(directories.bigEndian);
  out.bytes() = directories.bigEndian ? std::vector<std::uint8_t>{'M', 'M', 0, 42, 0, 0, 0, 8}
                                      : std::vector<std::uint8_t>{'I', 'I', 42, 0, 8, 0, 0, 0};
  std::vector<ExifField> ifd0Pointers;
  if (hasExif) ifd0Pointers.push_back(Pointer(kExifPointer));
  if (!gps.empty()) ifd0Pointers.push_back(Pointer(kGpsPointer));
  const auto ifd0Fields = WithPointers(ifd0, ifd0Pointers);
  // For example, three IFD0 fields plus the Exif and GPS pointers make a 66-byte table at offset
  // 8.
  const std::size_t ifd0Table = out.Directory(ifd0Fields);

  const auto link = [&](std::size_t table, const std::vector<const ExifField*>& fields, std::uint16_t tag,
                        const std::vector<const ExifField*>& child) {
    // The buffer is padded so the child starts on an even offset. Its start is then written into
    // the parent's pointer slot.
    if (out.bytes().size() % 2) out.bytes().push_back(0);
    const std::size_t at = PointerField(table, fields, tag);
    const std::size_t childTable = out.Directory(child);
    out.U32(at, static_cast<std::uint32_t>(childTable));
    return childTable;
  };
  // Directories are appended in the order Exif, interoperability, GPS, so each parent's slot
  // exists before its child is written.
  if (hasExif) {
    std::vector<ExifField> exifPointers;
    if (hasInteroperability) exifPointers.push_back(Pointer(kInteroperabilityPointer));
    const auto exifFields = WithPointers(exif, exifPointers);
    const std::size_t exifTable = link(ifd0Table, ifd0Fields, kExifPointer, exifFields);
    if (hasInteroperability)
      link(exifTable, exifFields, kInteroperabilityPointer, WithPointers(interoperability, {}));
  }
  if (!gps.empty()) link(ifd0Table, ifd0Fields, kGpsPointer, WithPointers(gps, {}));
  return std::move(out.bytes());
}

}  // namespace lumivo
