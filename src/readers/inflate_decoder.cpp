/*
 * Inflates zlib data in three ways. InflateWhole tries libdeflate in one call and, whenever that
 * fails, runs the data again through InflateStream to learn how far it got and why it stopped.
 * InflateStream feeds zlib from a list of packed parts in slices of at most 1 GiB, tracking its
 * place through Next and Took; Fill is called for each output piece and End once after the last.
 * TLZ77Decoder keeps one zlib stream across DecodeBlock calls, started on first use and reset
 * before each block when asked.
 */
#include "readers/inflate_decoder.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <optional>
#include <string>

#include "core/mapped_file.h"
#include "core/result.h"
#include "core/translation.h"
#include "resources/texts.h"

namespace lumivo {

namespace {

// zlib counts in 32 bits; longer buffers are fed in slices.
constexpr std::size_t kSlice = std::size_t{1} << 30;

struct LibdeflateDecompressor {
  // Null when allocation fails, which sends InflateWhole to zlib.
  libdeflate_decompressor* d = libdeflate_alloc_decompressor();
  ~LibdeflateDecompressor() { libdeflate_free_decompressor(d); }
};

// The streaming path: exact about where a stream stops, at zlib's speed.
InflateResult InflateStreaming(std::span<const std::uint8_t> packed, std::span<std::uint8_t> unpacked) {
  InflateStream stream(packed);
  const std::optional<InflateOutcome> stop = stream.Fill(unpacked);
  // Fill gives no outcome only when the buffer is full; End then tells whether the stream stopped
  // there or goes on.
  return {stop ? *stop : stream.End(), stream.consumed(), stream.produced()};
}

}  // namespace

InflateResult InflateWhole(std::span<const std::uint8_t> packed, std::span<std::uint8_t> unpacked) {
  LibdeflateDecompressor decompressor;
  if (decompressor.d) {
    std::size_t in = 0, out = 0;
    const libdeflate_result status = libdeflate_zlib_decompress_ex(
        decompressor.d, packed.data(), packed.size(), unpacked.data(), unpacked.size(), &in, &out);
    if (status == LIBDEFLATE_SUCCESS) {
      // Success can fall short of the buffer: a stream of 900 bytes into 1000 gives Short with 900
      // produced.
      return {out == unpacked.size() ? InflateOutcome::Complete : InflateOutcome::Short, in, out};
    }
  }
  // libdeflate tells neither how far a bad or overlong stream got nor why
  // it stopped; zlib does, and only these rare files pay for it.
  return InflateStreaming(packed, unpacked);
}

struct InflateStream::State {
  z_stream z{};
  bool started = false;
};

InflateStream::InflateStream(std::span<const std::uint8_t> packed)
    : InflateStream(std::vector<std::span<const std::uint8_t>>{packed}) {}

InflateStream::InflateStream(std::vector<std::span<const std::uint8_t>> parts)
    : state_(std::make_unique<State>()), parts_(std::move(parts)) {
  // If zlib cannot start, Fill reports Broken and the destructor skips inflateEnd.
  state_->started = inflateInit(&state_->z) == Z_OK;
  // Steps past empty leading parts so Next begins at the first part with bytes.
  Took(0);
}

std::span<const std::uint8_t> InflateStream::Next() const {
  if (part_ >= parts_.size()) return {};
  const std::span<const std::uint8_t> rest = parts_[part_].subspan(inPart_);
  // Capped because zlib's avail_in is 32 bits wide.
  return rest.first(std::min(rest.size(), kSlice));
}

void InflateStream::Took(std::size_t bytes) {
  consumed_ += bytes;
  inPart_ += bytes;
  while (part_ < parts_.size() && inPart_ >= parts_[part_].size()) {
    // Inflated: a mapped file's pages of it need not stay.
    ReleaseFileBytesBefore(parts_[part_].data() + parts_[part_].size());
    ++part_;
    inPart_ = 0;
  }
}

InflateStream::~InflateStream() {
  if (state_->started) inflateEnd(&state_->z);
}

std::optional<InflateOutcome> InflateStream::Fill(std::span<std::uint8_t> unpacked) {
  if (!state_->started) return InflateOutcome::Broken;
  z_stream& z = state_->z;
  std::size_t out = 0;
  while (out < unpacked.size()) {
    const std::span<const std::uint8_t> in = Next();
    z.next_in = const_cast<Bytef*>(in.data());
    z.avail_in = static_cast<uInt>(in.size());
    z.next_out = unpacked.data() + out;
    z.avail_out = static_cast<uInt>(std::min(unpacked.size() - out, kSlice));
    // Kept so that what zlib took and gave can be counted from what it left.
    const uInt inBefore = z.avail_in, outBefore = z.avail_out;
    const int status = inflate(&z, Z_NO_FLUSH);
    Took(inBefore - z.avail_in);
    out += outBefore - z.avail_out;
    produced_ += outBefore - z.avail_out;
    // Ending exactly at the buffer's end is remembered for End; ending earlier is Short.
    if (status == Z_STREAM_END) {
      if (out == unpacked.size()) ended_ = true;
      else return InflateOutcome::Short;
      break;
    }
    // Z_BUF_ERROR only means no progress with what was given; the checks below tell running out of
    // input from a stall.
    if (status != Z_OK && status != Z_BUF_ERROR) return InflateOutcome::Broken;
    if (out == unpacked.size()) break;
    // Room is left but every part is taken: the data stops mid-stream.
    if (part_ >= parts_.size()) return InflateOutcome::Truncated;
    if (inBefore == z.avail_in && outBefore == z.avail_out) return InflateOutcome::Broken;  // no progress
  }
  return std::nullopt;
}

InflateOutcome InflateStream::End() {
  if (ended_) return InflateOutcome::Complete;
  // Full: the stream may still end right here without more output.
  z_stream& z = state_->z;
  Bytef probe;
  z.next_out = &probe;
  // With no output room zlib can only read bytes that yield none, so Z_STREAM_END means the stream
  // ends exactly here and Z_OK or Z_BUF_ERROR means output was still pending.
  z.avail_out = 0;
  const std::span<const std::uint8_t> in = Next();
  z.next_in = const_cast<Bytef*>(in.data());
  z.avail_in = static_cast<uInt>(in.size());
  const uInt probeIn = z.avail_in;
  const int end = inflate(&z, Z_NO_FLUSH);
  Took(probeIn - z.avail_in);
  return end == Z_STREAM_END                       ? InflateOutcome::Complete
         : (end == Z_OK || end == Z_BUF_ERROR) ? InflateOutcome::Overlong
                                                 : InflateOutcome::Broken;
}

struct TLZ77Decoder::Stream {
  z_stream z{};
  bool started = false;
};

TLZ77Decoder::TLZ77Decoder(int flushMode, bool autoReset)
    : stream_(std::make_unique<Stream>()), flushMode_(flushMode), autoReset_(autoReset) {}

TLZ77Decoder::~TLZ77Decoder() {
  if (stream_->started) inflateEnd(&stream_->z);
}

void TLZ77Decoder::StartDecoding() {
  if (stream_->started) inflateEnd(&stream_->z);
  stream_->z = z_stream{};
  // Window bits 15 expects a zlib header with up to a 32 KiB window.
  stream_->started = inflateInit2(&stream_->z, 15) == Z_OK;
  if (!stream_->started) throw Failure(TranslatedText(texts::kLZ77Error));
  lastResult_ = Z_OK;
}

void TLZ77Decoder::FinishDecoding() {
  if (!stream_->started) return;
  stream_->started = false;
  if (inflateEnd(&stream_->z) != Z_OK) throw Failure(TranslatedText(texts::kLZ77Error));
}

DecodedBlock TLZ77Decoder::DecodeBlock(std::span<const std::uint8_t> packed, std::span<std::uint8_t> unpacked) {
  if (!stream_->started) StartDecoding();
  z_stream& z = stream_->z;
  // Each block then starts a new stream, clearing any earlier end or error.
  if (autoReset_) {
    inflateReset(&z);
    lastResult_ = Z_OK;
  }
  // Not deflate data; a preset dictionary no stream of ours can name.
  const auto damaged = [this] { return lastResult_ == Z_DATA_ERROR || lastResult_ == Z_NEED_DICT; };
  // After the stream's end or an error nothing is decoded; only the error kinds mark the block
  // damaged.
  if (lastResult_ != Z_OK) return {0, 0, damaged()};
  z.next_in = const_cast<Bytef*>(packed.data());
  z.avail_in = static_cast<uInt>(std::min(packed.size(), kSlice));
  z.next_out = unpacked.data();
  z.avail_out = static_cast<uInt>(std::min(unpacked.size(), kSlice));
  const int status = inflate(&z, flushMode_);
  // No room or no input is no error: the next block goes on.
  lastResult_ = status == Z_BUF_ERROR ? Z_OK : status;
  // Counts are of the capped sizes, so a block larger than a slice reports at most one slice taken
  // and given.
  return {std::min(packed.size(), kSlice) - z.avail_in, std::min(unpacked.size(), kSlice) - z.avail_out, damaged()};
}

}  // namespace lumivo
