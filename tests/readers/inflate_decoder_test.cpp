/*
 * Tests the inflate layer against zlib streams made from known data. InflateWhole must report
 * Complete, Short, Overlong, Truncated or Broken by comparing the stream with the output size the
 * caller expects. InflateStream, filled a piece at a time from whole or split input, must reach
 * the same outcome as InflateWhole. TLZ77Decoder is driven block by block, through its end of
 * stream, an error that sticks and the auto-reset that treats each block as a stream of its own.
 */
#include "readers/inflate_decoder.h"

#include <gtest/gtest.h>

#include <vector>

#include "readers/png_files.h"

namespace lumivo {
namespace {

using test::Bytes;
using test::Zlib;

Bytes Counting(std::size_t size) {
  Bytes raw(size);
  // i * 7 alone repeats every 256 bytes; adding i / 300 shifts the pattern every 300 bytes, so a
  // longer run of data does not repeat.
  for (std::size_t i = 0; i < size; ++i) raw[i] = static_cast<std::uint8_t>(i * 7 + i / 300);
  return raw;
}

// The stream in parts as PNG's IDAT chunks hold it: one byte, an empty
// part, 13 bytes, 500 bytes, the rest.
std::vector<std::span<const std::uint8_t>> Parts(const Bytes& packed) {
  std::vector<std::span<const std::uint8_t>> parts;
  std::size_t at = 0;
  // The final size, packed.size(), is clamped to whatever is left. A short stream leaves later
  // parts empty: a 10-byte stream splits as 1, 0, 9, 0, 0.
  for (const std::size_t size : {std::size_t{1}, std::size_t{0}, std::size_t{13}, std::size_t{500}, packed.size()}) {
    // at never passes packed.size(), so the subtraction cannot wrap.
    const std::size_t taken = std::min(size, packed.size() - at);
    parts.push_back(std::span(packed).subspan(at, taken));
    at += taken;
  }
  return parts;
}

// The same stream taken a row at a time, as a reader that keeps no more
// than a row does, whole or in parts.
InflateOutcome Piecewise(const Bytes& packed, std::size_t expected, std::size_t piece, bool inParts = false) {
  InflateStream stream = inParts ? InflateStream(Parts(packed)) : InflateStream(packed);
  Bytes out(piece);
  for (std::size_t at = 0; at < expected; at += piece) {
    // The last piece shrinks to what is left: with 5000 expected and pieces of 7, the last call
    // asks for 5000 - 4998 = 2 bytes.
    out.resize(std::min(piece, expected - at));
    // Fill yields an outcome only when it stops before filling the piece. That outcome is the
    // result; otherwise End judges the stream once all expected bytes have been taken.
    if (const auto stop = stream.Fill(out)) return *stop;
  }
  return stream.End();
}

TEST(InflateWhole, TellsHowTheStreamEndedAgainstTheSizeItExpects) {
  const Bytes raw = Counting(5000);
  const Bytes packed = Zlib(raw);
  Bytes trailing = packed;
  trailing.push_back(0);
  Bytes broken = packed;
  // Byte 2 is the first deflate byte after the two-byte zlib header, so the data itself stops
  // being valid deflate.
  broken[2] ^= 0xFF;
  Bytes badCheck = packed;
  // The last byte belongs to the Adler-32 trailer, so all 5000 bytes come out and only the check
  // fails.
  badCheck.back() ^= 1;
  struct Case {
    const char* what;
    Bytes packed;
    std::size_t expected;
    InflateOutcome outcome;
    std::size_t produced;
  };
  const Case cases[] = {
      {"exact", packed, 5000, InflateOutcome::Complete, 5000},
      {"input left after the stream", trailing, 5000, InflateOutcome::Complete, 5000},
      {"stream ends early", packed, 6000, InflateOutcome::Short, 5000},
      {"stream goes on", packed, 3000, InflateOutcome::Overlong, 3000},
      {"data cut", Bytes(packed.begin(), packed.begin() + packed.size() / 2), 5000, InflateOutcome::Truncated, 0},
      {"not deflate", broken, 5000, InflateOutcome::Broken, 0},
      {"wrong check sum", badCheck, 5000, InflateOutcome::Broken, 5000},
      {"nothing", {}, 10, InflateOutcome::Truncated, 0},
  };
  for (const Case& c : cases) {
    Bytes out(c.expected, 0xEE);
    const InflateResult result = InflateWhole(c.packed, out);
    EXPECT_EQ(result.outcome, c.outcome) << c.what;
    // A produced count of 0 in a case leaves the amount of output unchecked. Where it is set, the
    // output must match the start of raw.
    if (c.produced) {
      EXPECT_EQ(result.produced, c.produced) << c.what;
      EXPECT_TRUE(std::equal(out.begin(), out.begin() + static_cast<long>(result.produced), raw.begin())) << c.what;
    }
    EXPECT_LE(result.consumed, c.packed.size()) << c.what;
    // Each case is repeated with pieces of 1, 7 and 1000 bytes and with one piece of the whole
    // size, each from whole and from split input, and must end with the same outcome.
    for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{1000}, c.expected})
      for (const bool inParts : {false, true})
        EXPECT_EQ(Piecewise(c.packed, c.expected, piece, inParts), c.outcome)
            << c.what << ", pieces of " << piece << (inParts ? ", from parts" : "");
  }
  Bytes out(5000);
  // The zero byte after the stream is not consumed, so consumed stops at the stream's own length.
  EXPECT_EQ(InflateWhole(trailing, out).consumed, packed.size());
}

TEST(LZ77Decoder, StreamsBlockByBlockUntilTheEnd) {
  const Bytes raw = Counting(3000);
  const Bytes packed = Zlib(raw);
  TLZ77Decoder decoder(1, false);
  decoder.StartDecoding();
  Bytes out(raw.size() + 10);
  std::size_t in = 0, written = 0;
  // lastResult stays 0 while the stream runs and becomes 1 at its end. The loop also stops once
  // all input has been handed over.
  while (decoder.lastResult() == 0 && in < packed.size()) {  // 13 packed bytes, at most 100 out a block
    const std::size_t take = std::min<std::size_t>(13, packed.size() - in);
    const std::size_t room = std::min<std::size_t>(100, out.size() - written);
    const DecodedBlock block = decoder.DecodeBlock(std::span(packed).subspan(in, take), std::span(out).subspan(written, room));
    // A block may leave input unread when its output room is full; only what was consumed advances
    // in.
    EXPECT_LE(block.consumed, take);
    in += block.consumed;
    written += block.produced;
  }
  // The last output may still wait in the inflater: drain it.
  while (decoder.lastResult() == 0) {
    const DecodedBlock block = decoder.DecodeBlock({}, std::span(out).subspan(written));
    written += block.produced;
    // A call with no input that yields nothing ends the loop, so it cannot spin forever.
    if (block.produced == 0) break;
  }
  EXPECT_EQ(decoder.lastResult(), 1) << "end of stream";
  EXPECT_EQ(written, raw.size());
  EXPECT_TRUE(std::equal(raw.begin(), raw.end(), out.begin()));
  // Once the stream has ended, fresh input yields no more output.
  EXPECT_EQ(decoder.DecodeBlock(packed, out).produced, 0u) << "nothing after the end";
  decoder.FinishDecoding();
}

TEST(LZ77Decoder, StopsAfterAnErrorAndStartsAnewWithAutoReset) {
  const Bytes raw = Counting(200);
  const Bytes packed = Zlib(raw);
  Bytes broken = packed;
  broken[2] ^= 0xFF;
  Bytes out(200);

  TLZ77Decoder once(4, false);
  once.StartDecoding();
  // The damaged flag is set on the call that meets the bad data, and lastResult turns negative.
  EXPECT_TRUE(once.DecodeBlock(broken, out).damaged);
  EXPECT_LT(once.lastResult(), 0);
  const DecodedBlock after = once.DecodeBlock(packed, out);
  EXPECT_EQ(after.produced, 0u);
  EXPECT_TRUE(after.damaged) << "the stream stays damaged until a reset";

  TLZ77Decoder cut(4, false);  // a stream that merely ends early is not damaged
  cut.StartDecoding();
  // Half a stream, and then an empty call, only run out of input.
  EXPECT_FALSE(cut.DecodeBlock(std::span(packed).first(packed.size() / 2), out).damaged);
  EXPECT_FALSE(cut.DecodeBlock({}, out).damaged);

  TLZ77Decoder strips(1, true);  // as for deflate strips: each block a stream of its own
  strips.StartDecoding();
  // The broken block's result is ignored; the reset before the next block must hide it.
  strips.DecodeBlock(broken, out);
  const DecodedBlock next = strips.DecodeBlock(packed, out);
  EXPECT_EQ(next.produced, 200u);
  EXPECT_FALSE(next.damaged);
  EXPECT_EQ(out, raw);
  strips.FinishDecoding();
}

}  // namespace
}  // namespace lumivo
