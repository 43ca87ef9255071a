#pragma once
// The loop of the vertical pass, written once over a vector width's
// operations. Included by one file per width, each compiled for its own
// target; the unnamed namespace keeps every file's copy its own, so that
// the linker never mixes a wider copy into a narrower caller.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "imaging/row_mixing.h"

namespace lumivo {
namespace {

// Each lane of the sums holds one byte's weighted total; the pairs of rows
// go through one multiply-add, the sums stay in registers across every tap.
template <typename Lanes>
std::size_t MixRowsWith(const std::uint8_t* const* in, const std::int16_t* w, int count, std::size_t from,
                        std::size_t bytes, std::uint8_t* out) {
  using V = typename Lanes::Vector;
  const V zero = Lanes::Zero();
  std::size_t i = from;
  for (; i + Lanes::kBytes <= bytes; i += Lanes::kBytes) {
    V s0 = Lanes::Fill(1 << (kMixWeightBits - 1)), s1 = s0, s2 = s0, s3 = s0;
    for (int k = 0; k < count; k += 2) {
      std::int32_t pair;
      std::memcpy(&pair, w + k, sizeof pair);
      const V weights = Lanes::Fill(pair);
      const V a = Lanes::Load(in[k] + i);
      const V b = Lanes::Load(in[k + 1] + i);
      const V lo = Lanes::LowBytes(a, zero), lob = Lanes::LowBytes(b, zero);
      const V hi = Lanes::HighBytes(a, zero), hib = Lanes::HighBytes(b, zero);
      s0 = Lanes::Add(s0, Lanes::MultiplyAdd(Lanes::LowWords(lo, lob), weights));
      s1 = Lanes::Add(s1, Lanes::MultiplyAdd(Lanes::HighWords(lo, lob), weights));
      s2 = Lanes::Add(s2, Lanes::MultiplyAdd(Lanes::LowWords(hi, hib), weights));
      s3 = Lanes::Add(s3, Lanes::MultiplyAdd(Lanes::HighWords(hi, hib), weights));
    }
    // The packs undo the unpacks (half by half for the wider vectors), so
    // the bytes land in order.
    const V low = Lanes::PackWords(Lanes::Shift(s0), Lanes::Shift(s1));
    const V high = Lanes::PackWords(Lanes::Shift(s2), Lanes::Shift(s3));
    Lanes::Store(out + i, Lanes::PackBytes(low, high));
  }
  return i;
}

}  // namespace
}  // namespace lumivo
