#include "readers/png_metadata.h"

#include <algorithm>
#include <exception>
#include <string_view>

#include "core/mapped_file.h"
#include "core/byte_reader.h"
#include "core/checked_math.h"
#include "readers/exif_structure.h"
#include "readers/inflate_decoder.h"
#include "readers/png_chunks.h"

namespace lumivo {

namespace {

// What one JPEG segment carries of a packet, and 255 of them of a profile:
// the output cannot hold more.
constexpr std::size_t kMostXmpBytes = 65504;
constexpr std::size_t kMostIccBytes = 255 * std::size_t{65519};
// Deflate turns one byte into at most 1032.
constexpr std::size_t kMostInflation = 1032;

// The text before the first zero, and what follows it; nothing without one.
std::optional<std::pair<std::string_view, std::span<const std::uint8_t>>> Keyword(std::span<const std::uint8_t> data) {
  const auto zero = std::find(data.begin(), data.end(), std::uint8_t{0});
  if (zero == data.end()) return std::nullopt;
  const auto length = static_cast<std::size_t>(zero - data.begin());
  return std::pair{std::string_view(reinterpret_cast<const char*>(data.data()), length), data.subspan(length + 1)};
}

// A zlib stream of at most `most` unpacked bytes; empty when it is broken,
// cut short or longer.
std::vector<std::uint8_t> Inflated(std::span<const std::uint8_t> packed, std::size_t most) {
  const auto bound = CheckedMul(packed.size(), kMostInflation);
  std::vector<std::uint8_t> out(std::min(most, bound ? *bound : most) + 1);
  const InflateResult result = InflateWhole(packed, out);
  if (result.outcome != InflateOutcome::Short) return {};
  out.resize(result.produced);
  return out;
}

// iTXt: keyword, compression flag and method, language, translated keyword, text.
std::vector<std::uint8_t> XmpPacket(std::span<const std::uint8_t> data) {
  const auto keyword = Keyword(data);
  if (!keyword || keyword->first != "XML:com.adobe.xmp" || keyword->second.size() < 2) return {};
  const bool compressed = keyword->second[0] != 0;
  if (compressed && keyword->second[1] != 0) return {};
  const auto language = Keyword(keyword->second.subspan(2));
  const auto translated = language ? Keyword(language->second) : std::nullopt;
  if (!translated) return {};
  const std::span<const std::uint8_t> text = translated->second;
  if (compressed) return Inflated(text, kMostXmpBytes);
  if (text.size() > kMostXmpBytes) return {};
  return {text.begin(), text.end()};
}

// iCCP: profile name, compression method 0, the zlib stream. The profile's
// header states its size, which bounds what is unpacked.
std::vector<std::uint8_t> IccProfile(std::span<const std::uint8_t> data) {
  const auto name = Keyword(data);
  if (!name || name->second.empty() || name->second[0] != 0) return {};
  const std::span<const std::uint8_t> packed = name->second.subspan(1);
  std::uint8_t head[4];
  if (InflateWhole(packed, head).produced != 4) return {};
  const std::size_t size = LoadU32BE(head);
  const auto bound = CheckedMul(packed.size(), kMostInflation);
  if (size < 128 || size > kMostIccBytes || (bound && size > *bound)) return {};
  std::vector<std::uint8_t> profile(size);
  const InflateOutcome outcome = InflateWhole(packed, profile).outcome;
  if (outcome != InflateOutcome::Complete && outcome != InflateOutcome::Overlong) return {};
  return profile;
}

}  // namespace

MetadataBlocks PngMetadata(std::span<const std::uint8_t> bytes) {
  MetadataBlocks blocks;
  if (bytes.size() < 8 || !std::equal(std::begin(kPngSignature), std::end(kPngSignature), bytes.begin()))
    return blocks;
  try {
    ChunkWalker chunks(bytes.subspan(8));
    bool imageDataSeen = false;
    while (chunks.remaining() >= 12) {
      const Chunk chunk = chunks.Next();
      if (chunk.type == ChunkType("IEND")) break;
      const bool wanted = chunk.type == ChunkType("eXIf") || chunk.type == ChunkType("iTXt") ||
                          chunk.type == ChunkType("iCCP");
      // The walk passes every chunk's head: a mapped file's pages of the
      // image data need not stay behind it.
      if (chunk.type == ChunkType("IDAT")) {
        ReleaseFileBytesBefore(chunk.data.data() + chunk.data.size());
        imageDataSeen = true;
      }
      if (!wanted || !chunks.CrcMatches(chunk)) continue;
      // The first of each counts, as for the picture's own chunks.
      if (chunk.type == ChunkType("eXIf") && blocks.exif.empty())
        blocks.exif = TiffStructureOf(chunk.data);
      else if (chunk.type == ChunkType("iTXt") && blocks.xmp.empty())
        blocks.xmp = XmpPacket(chunk.data);
      // A profile after the image data describes nothing: the decoder took
      // the pixels by gAMA, as libpng does.
      else if (chunk.type == ChunkType("iCCP") && blocks.icc.empty() && !imageDataSeen)
        blocks.icc = IccProfile(chunk.data);
    }
  } catch (const std::exception&) {
    // A chunk cut short ends the walk; what was found before stays.
  }
  return blocks;
}

}  // namespace lumivo
