/*
 * Builds the metadata chunks one after another into one byte vector. PutChunk writes the length,
 * the type, a fixed head and the body, then a CRC. The ICC profile is zlib-deflated with
 * libdeflate first, while Exif and XMP go in as they are. The first chunk whose data would pass
 * the 31-bit length limit ends the whole result with a TooLarge error.
 */
#include "imaging/png_metadata_chunks.h"

#include <libdeflate.h>

#include <memory>
#include <string_view>

#include "core/text_format.h"
#include "resources/texts.h"

namespace lumivo {
namespace {

// A chunk's length is a 31-bit number.
constexpr std::size_t kChunkLimit = 0x7FFFFFFF;
// The profile is compressed once per output; 9 costs little on a few kB.
constexpr int kProfileCompression = 9;

Error TooLong() { return Error{FormatText(texts::kEncoderFailed, "PNG", "metadata too large"), ErrorKind::TooLarge}; }

void PutU32BE(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void PutText(std::vector<std::uint8_t>& out, std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }

// Appends a chunk whose data is `head` then `body`.
Status PutChunk(std::vector<std::uint8_t>& out, std::string_view type, const std::vector<std::uint8_t>& head,
                const std::uint8_t* body, std::size_t bodySize) {
  // The check is written as a subtraction so that it cannot overflow itself; the heads used here
  // are a few bytes, far under the limit.
  if (bodySize > kChunkLimit - head.size()) return TooLong();
  PutU32BE(out, static_cast<std::uint32_t>(head.size() + bodySize));
  const std::size_t typeAt = out.size();
  PutText(out, type);
  out.insert(out.end(), head.begin(), head.end());
  out.insert(out.end(), body, body + bodySize);
  // PNG's CRC covers the type and data but not the length, which is why it starts at typeAt.
  PutU32BE(out, libdeflate_crc32(0, out.data() + typeAt, out.size() - typeAt));
  return {};
}

struct CompressorFree {
  void operator()(libdeflate_compressor* compressor) const { libdeflate_free_compressor(compressor); }
};

Result<std::vector<std::uint8_t>> Deflated(const std::vector<std::uint8_t>& bytes) {
  std::unique_ptr<libdeflate_compressor, CompressorFree> compressor(libdeflate_alloc_compressor(kProfileCompression));
  if (!compressor) return Error{FormatText(texts::kEncoderFailed, "PNG", "out of memory"), ErrorKind::TooLarge};
  // The buffer is sized to libdeflate's worst-case bound, then cut to the length the compression
  // returns.
  std::vector<std::uint8_t> out(libdeflate_zlib_compress_bound(compressor.get(), bytes.size()));
  out.resize(libdeflate_zlib_compress(compressor.get(), bytes.data(), bytes.size(), out.data(), out.size()));
  return out;
}

}  // namespace

Result<std::vector<std::uint8_t>> PngMetadataChunks(const MetadataBlocks& blocks) {
  std::vector<std::uint8_t> chunks;
  if (!blocks.icc.empty()) {
    Result<std::vector<std::uint8_t>> profile = Deflated(blocks.icc);
    if (!profile) return profile.error();
    // The name, its terminator, compression method 0 (deflate).
    std::vector<std::uint8_t> head;
    PutText(head, "ICC Profile");
    // The zero ends the name; the next zero is compression method 0.
    head.insert(head.end(), {0, 0});
    if (Status put = PutChunk(chunks, "iCCP", head, profile->data(), profile->size()); !put) return put.error();
  }
  if (!blocks.exif.empty()) {
    if (Status put = PutChunk(chunks, "eXIf", {}, blocks.exif.data(), blocks.exif.size()); !put) return put.error();
  }
  if (!blocks.xmp.empty()) {
    // Keyword, uncompressed, no language tag, no translated keyword.
    std::vector<std::uint8_t> head;
    PutText(head, "XML:com.adobe.xmp");
    // These are the keyword's terminator, the compression flag 0, method 0, and an empty language
    // tag and translated keyword, each ending in a zero.
    head.insert(head.end(), {0, 0, 0, 0, 0});
    if (Status put = PutChunk(chunks, "iTXt", head, blocks.xmp.data(), blocks.xmp.size()); !put) return put.error();
  }
  return chunks;
}

}  // namespace lumivo
