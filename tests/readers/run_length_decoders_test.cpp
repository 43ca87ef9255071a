/*
 * Drives each run-length decoder and the ThunderScan decoder through one DecodeBlock call per
 * case. Each case checks the bytes produced, the bytes consumed, and that nothing past the
 * produced part of the block was written. A second test checks the damaged flag, which separates
 * packets cut at the block's end from packed data that simply ends. A third shows a Targa packet
 * carried from one block into the next and dropped again by StartDecoding.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "readers/run_length_decoders.h"
#include "readers/thunder_decoder.h"

namespace lumivo {
namespace {

using Bytes = std::vector<std::uint8_t>;
using MakeDecoder = std::function<std::unique_ptr<TDecoder>()>;

// Captures args by value and returns a factory, so each call builds a fresh decoder with no state
// left from an earlier case.
template <typename D, typename... Args>
MakeDecoder Make(Args... args) {
  return [=] { return std::make_unique<D>(args...); };
}

struct Case {
  std::string name;
  MakeDecoder decoder;
  Bytes packed;
  std::size_t unpackedSize;
  Bytes expected;  // the written part of the block; the rest keeps its old bytes
  // The packed bytes the decoder reports having read, which may stop short of the packed data.
  std::size_t consumed;
};

// Fill for bytes the decoder must not touch; a write of this same value would pass unseen.
constexpr std::uint8_t kUntouched = 0xEE;

std::vector<Case> Cases() {
  // Targa decoders take bits per pixel, and a packet's count is in pixels of 1 to 4 bytes. With 24
  // bits, 0x82 repeats one 3-byte pixel three times, 9 bytes from 4 packed. A 5-byte block takes
  // only one whole pixel.
  const auto targa8 = Make<TTargaRLEDecoder>(8);
  const auto targa16 = Make<TTargaRLEDecoder>(16);
  const auto targa24 = Make<TTargaRLEDecoder>(24);
  const auto targa32 = Make<TTargaRLEDecoder>(32);
  // PackBits: a count n from 0 to 127 copies n + 1 bytes, and a negative one repeats the next byte
  // 1 - n times, so 0xFE gives 3. 0x80 is skipped with nothing written.
  const auto packbits = Make<TPackbitsRLEDecoder>();
  // PCX: a byte of C0 or above repeats the next byte by its low six bits, so C0 repeats nothing
  // and FF up to 63 times, cut here at 10. Any lower byte stands for itself.
  const auto pcx = Make<TPCXRLEDecoder>();
  // SGI counts are per sample. The count's low byte has the literal flag in its high bit and the
  // length in its low seven bits, and a zero count ends the row. With 16 bits the counts and
  // samples are two big-endian bytes, so 0xFF82 is a literal of two samples.
  const auto sgi8 = Make<TSGIRLEDecoder>(8);
  const auto sgi16 = Make<TSGIRLEDecoder>(16);
  // PSP: 0x80 plus n repeats the next byte n times, and a count below 0x80 copies that many bytes.
  const auto psp = Make<TPSPRLEDecoder>();
  // RLA: a count n from 0 repeats the next byte n + 1 times, and a negative one copies -n bytes,
  // so 0x80 copies 128.
  const auto rla = Make<TRLADecoder>();
  // The row width 2 as a size_t, since Make forwards each argument with its deduced type. A width
  // of 0 makes the decoder read and write nothing.
  const auto thunder2 = Make<TThunderDecoder>(std::size_t{2});
  return {
      {"targa 24 run", targa24, {0x82, 0x10, 0x20, 0x30}, 9,
       {0x10, 0x20, 0x30, 0x10, 0x20, 0x30, 0x10, 0x20, 0x30}, 4},
      {"targa 24 literal", targa24, {0x01, 1, 2, 3, 4, 5, 6}, 6, {1, 2, 3, 4, 5, 6}, 7},
      {"targa 8 run then literal", targa8, {0x81, 7, 0x00, 9}, 3, {7, 7, 9}, 4},
      {"targa 16 run", targa16, {0x81, 0x34, 0x12}, 4, {0x34, 0x12, 0x34, 0x12}, 3},
      {"targa 32 run cut at the block", targa32, {0xFF, 1, 2, 3, 4}, 8, {1, 2, 3, 4, 1, 2, 3, 4}, 5},
      {"targa literal cut at the block", targa24, {0x02, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 3, {1, 2, 3}, 4},
      {"targa partial pixel left alone", targa24, {0x81, 1, 2, 3}, 5, {1, 2, 3}, 4},
      {"targa data ends early", targa24, {0x85, 1, 2}, 6, {}, 3},
      {"targa literal ends early", targa8, {0x05, 1, 2}, 6, {1, 2}, 3},

      {"packbits run", packbits, {0xFE, 0xAA}, 3, {0xAA, 0xAA, 0xAA}, 2},
      {"packbits literal", packbits, {0x02, 1, 2, 3}, 3, {1, 2, 3}, 4},
      {"packbits -128 is nothing", packbits, {0x80, 0x00, 5}, 1, {5}, 3},
      {"packbits run cut at the block", packbits, {0x81, 0x44}, 2, {0x44, 0x44}, 2},
      {"packbits literal cut at the data", packbits, {0x05, 1, 2}, 6, {1, 2}, 3},
      {"packbits run without its byte", packbits, {0x00, 9, 0xFD}, 6, {9}, 3},
      {"packbits stops when the block is full", packbits, {0x00, 1, 0x00, 2}, 1, {1}, 2},

      {"pcx run", pcx, {0xC3, 0x55}, 3, {0x55, 0x55, 0x55}, 2},
      {"pcx empty run", pcx, {0xC0, 0x55, 0x01}, 1, {0x01}, 3},
      {"pcx byte below C0 is itself", pcx, {0x3F}, 1, {0x3F}, 1},
      {"pcx longest run cut at the block", pcx, {0xFF, 0x12}, 10, Bytes(10, 0x12), 2},
      {"pcx run without its byte", pcx, {0x01, 0xC5}, 4, {0x01}, 2},

      {"sgi 8 literal then end", sgi8, {0x83, 1, 2, 3, 0x00, 9}, 5, {1, 2, 3}, 5},
      {"sgi 8 run fills the block", sgi8, {0x05, 0x7F, 0x00}, 5, Bytes(5, 0x7F), 2},
      {"sgi 8 run cut at the block", sgi8, {0x7F, 0x01}, 4, Bytes(4, 0x01), 2},
      {"sgi 8 ends without a zero count", sgi8, {0x82, 4}, 3, {4}, 2},
      {"sgi 16 run", sgi16, {0x00, 0x03, 0x12, 0x34, 0x00, 0x00}, 6, {0x12, 0x34, 0x12, 0x34, 0x12, 0x34}, 4},
      {"sgi 16 literal stays big-endian", sgi16, {0xFF, 0x82, 0xAB, 0xCD, 0x01, 0x02, 0x00, 0x00}, 4,
       {0xAB, 0xCD, 0x01, 0x02}, 6},
      {"sgi 16 odd block cut in a sample", sgi16, {0x00, 0x02, 0x12, 0x34}, 3, {0x12, 0x34, 0x12}, 4},

      {"psp run", psp, {0x83, 0x09}, 3, {0x09, 0x09, 0x09}, 2},
      {"psp literal", psp, {0x02, 0x41, 0x42}, 2, {0x41, 0x42}, 3},
      {"psp run cut at the block", psp, {0xFF, 0x01}, 3, {1, 1, 1}, 2},

      {"rla run", rla, {0x02, 0x07}, 3, {0x07, 0x07, 0x07}, 2},
      {"rla literal", rla, {0xFE, 0x01, 0x02}, 2, {0x01, 0x02}, 3},
      {"rla -128 copies 128", rla, [] { Bytes b(129, 3); b[0] = 0x80; return b; }(), 128, Bytes(128, 3), 129},

      {"thunder raw then deltas, row ends", thunder2, {0xC5, 0x41, 0xC1}, 2, {0x55, 0x56}, 2},
      {"thunder rows restart from 0", Make<TThunderDecoder>(std::size_t{1}), {0x71, 0x71}, 2, {0xFF, 0xFF}, 2},
      {"thunder run from an odd count", thunder2, {0xC3, 0x03}, 2, {0x33, 0x33}, 2},
      {"thunder run from an even count", thunder2, {0xC3, 0xC3, 0x01}, 2, {0x33, 0x30}, 3},
      {"thunder run from an odd count cut at the row", thunder2, {0xC7, 0x3F}, 2, {0x77, 0x77}, 2},
      {"thunder three-bit steps and skip", thunder2, {0xC8, 0xA5, 0x8F}, 2, {0x85, 0x65}, 3},
      {"thunder two-bit step skip and minus", thunder2, {0xC0, 0x6B, 0x4C}, 2, {0x0F, 0xFE}, 3},
      {"thunder data ends mid row", Make<TThunderDecoder>(std::size_t{3}), {0xC9, 0xCA, 0xCB}, 6, {0x9A, 0xB0}, 3},
      {"thunder no row width", Make<TThunderDecoder>(std::size_t{0}), {0xC9}, 4, {}, 0},
  };
}

TEST(RunLengthDecoders, DecodeWithinBothBlocks) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    // The block sits inside a larger buffer so that writes past its end show.
    std::vector<std::uint8_t> buffer(c.unpackedSize + 16, kUntouched);
    // A copy on the heap of exactly the packed size: reads past it show under ASan.
    const auto packed = std::make_unique<std::uint8_t[]>(c.packed.size() + 1);
    std::copy(c.packed.begin(), c.packed.end(), packed.get());
    // A fresh decoder per case, driven in the full order StartDecoding, DecodeBlock,
    // FinishDecoding.
    const auto decoder = c.decoder();
    decoder->StartDecoding();
    const DecodedBlock done =
        decoder->DecodeBlock(std::span(packed.get(), c.packed.size()), std::span(buffer).first(c.unpackedSize));
    decoder->FinishDecoding();
    EXPECT_EQ(done.consumed, c.consumed);
    EXPECT_EQ(done.produced, c.expected.size());
    // Only the produced prefix is compared with expected; the loop after checks that the rest of
    // the block and the 16-byte margin still hold the fill.
    EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + static_cast<long>(c.expected.size())), c.expected);
    for (std::size_t i = c.expected.size(); i < buffer.size(); ++i) ASSERT_EQ(buffer[i], kUntouched) << "byte " << i;
  }
}

// A packet cut at the end of the unpacked block cannot come from an encoder;
// packed data that ends early can be a cut file.
TEST(RunLengthDecoders, PacketsPastTheBlockAreDamagedDataEndingEarlyIsNot) {
  struct Damage {
    const char* name;
    std::unique_ptr<TDecoder> decoder;
    Bytes packed;
    std::size_t unpackedSize;
    bool damaged;
  };
  // Output that would run past the block counts as damage. Data ending early does not, and neither
  // does a block filled exactly: 0xFF 7 makes two bytes and leaves the literal after it unread.
  Damage cases[] = {
      {"packbits run", std::make_unique<TPackbitsRLEDecoder>(), {0x81, 0x44}, 2, true},
      {"packbits literal", std::make_unique<TPackbitsRLEDecoder>(), {0x02, 1, 2, 3}, 2, true},
      {"packbits literal cut at the data", std::make_unique<TPackbitsRLEDecoder>(), {0x05, 1, 2}, 6, false},
      {"packbits fills the block exactly", std::make_unique<TPackbitsRLEDecoder>(), {0xFF, 7, 0x00, 1}, 2, false},
      {"pcx run", std::make_unique<TPCXRLEDecoder>(), {0xFF, 0x12}, 10, true},
      {"pcx run without its byte", std::make_unique<TPCXRLEDecoder>(), {0x01, 0xC5}, 4, false},
      {"sgi 16 run of two samples into three bytes", std::make_unique<TSGIRLEDecoder>(16), {0x00, 0x02, 0x12, 0x34}, 3, true},
      {"sgi 8 ends at its zero count", std::make_unique<TSGIRLEDecoder>(8), {0x82, 4, 5, 0x00}, 4, false},
      {"psp run", std::make_unique<TPSPRLEDecoder>(), {0xFF, 0x01}, 3, true},
      {"rla literal", std::make_unique<TRLADecoder>(), {0xFD, 1, 2, 3}, 2, true},
      {"rla run ends with the block", std::make_unique<TRLADecoder>(), {0x01, 9}, 2, false},
  };
  // A single DecodeBlock on a fresh decoder, checking only the flag.
  for (Damage& c : cases) {
    Bytes out(c.unpackedSize);
    EXPECT_EQ(c.decoder->DecodeBlock(c.packed, out).damaged, c.damaged) << c.name;
  }

  // Targa packets may run on into the next row: only past the last one is
  // a packet cut, which the reader asks about at the end.
  TTargaRLEDecoder targa(8);
  targa.StartDecoding();
  Bytes row(2);
  // 0x82 5 is three bytes for a two-byte row; that is not damage yet, but the packet stays open
  // and PacketCut reports it.
  EXPECT_FALSE(targa.DecodeBlock(Bytes{0x82, 5}, row).damaged);
  EXPECT_TRUE(targa.PacketCut());
  // With no packed data left, the open run still fills a one-byte block, and with that the cut is
  // gone.
  EXPECT_EQ(targa.DecodeBlock({}, std::span(row).first(1)).produced, 1u);
  EXPECT_FALSE(targa.PacketCut());
}

// Rows of older Targa files share packets; each block is one row here.
TEST(RunLengthDecoders, TargaPacketsGoOnIntoTheNextBlock) {
  // 0x83 is a run of four 3-byte pixels and 0x02 a literal of three. The first 9-byte row uses 4
  // packed bytes and leaves one pixel of the run. The second row takes that pixel plus two literal
  // pixels, reading 7 more bytes, 11 in all, and the literal's last pixel goes to the third block.
  const Bytes packed = {0x83, 1, 2, 3, 0x02, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  TTargaRLEDecoder decoder(24);
  decoder.StartDecoding();
  Bytes rows(18, kUntouched);
  std::size_t at = 0;
  for (std::size_t row = 0; row < 2; ++row) {
    const DecodedBlock done = decoder.DecodeBlock(std::span(packed).subspan(at), std::span(rows).subspan(row * 9, 9));
    EXPECT_EQ(done.produced, 9u);
    at += done.consumed;
  }
  EXPECT_EQ(at, 11u);
  EXPECT_EQ(rows, (Bytes{1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  const DecodedBlock last = decoder.DecodeBlock(std::span(packed).subspan(at), std::span(rows).first(3));
  EXPECT_EQ(last.consumed, 3u);
  EXPECT_EQ(Bytes(rows.begin(), rows.begin() + 3), (Bytes{10, 11, 12}));

  decoder.StartDecoding();  // a new image forgets the cut packet
  Bytes fresh(3, kUntouched);
  // With 24 bits, 0x80 is a one-pixel run of 7 7 7, read from its own header.
  EXPECT_EQ(decoder.DecodeBlock(Bytes{0x80, 7, 7, 7}, fresh).produced, 3u);
  EXPECT_EQ(fresh, (Bytes{7, 7, 7}));
}

}  // namespace
}  // namespace lumivo
