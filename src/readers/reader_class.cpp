/*
 * Lets content tests look at a header without moving the stream, and gives every reader the same
 * failures: a Failure carrying a translated text filled in with the format's name.
 */
#include "readers/reader_class.h"

#include <algorithm>
#include <string>

#include "core/text_format.h"
#include "resources/texts.h"

namespace lumivo {

std::optional<std::uint64_t> PeekHeader(std::istream& stream, std::span<std::uint8_t> header,
                                        std::uint64_t minimumRemaining) {
  if (!stream.good()) return std::nullopt;
  const std::istream::pos_type start = stream.tellg();
  // A stream that cannot report its position cannot be put back, so it is refused.
  if (start == std::istream::pos_type(-1)) return std::nullopt;
  stream.seekg(0, std::ios::end);
  const std::istream::pos_type end = stream.tellg();
  stream.seekg(start);
  if (end == std::istream::pos_type(-1) || !stream.good()) return std::nullopt;
  const auto remaining = static_cast<std::uint64_t>(end - start);
  // Strictly more is needed: with a 26-byte header and exactly 26 bytes left, nothing is read.
  if (remaining <= std::max<std::uint64_t>(header.size(), minimumRemaining)) return std::nullopt;
  stream.read(reinterpret_cast<char*>(header.data()), static_cast<std::streamsize>(header.size()));
  const bool complete = stream.gcount() == static_cast<std::streamsize>(header.size());
  // A short read sets the stream's fail state, which would stop the seek back to the start.
  stream.clear();
  stream.seekg(start);
  if (!complete) return std::nullopt;
  return remaining;
}

void ReaderNotAvailable(std::string_view format) {
  throw Failure(FormatText(texts::kReaderNotAvailable, format));
}

void InvalidImageFormat(std::string_view format) {
  throw Failure(FormatText(texts::kInvalidImageFormat, format));
}

void CompressionError(std::string_view format) { throw Failure(FormatText(texts::kCompressionError, format)); }

}  // namespace lumivo
