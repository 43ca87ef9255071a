#pragma once
// Small Alias/Wavefront pictures made in code for the reader tests.

#include <cstdint>
#include <string>
#include <vector>

namespace lumivo::test {

struct Rla {
  int width = 2, height = 2;
  bool bottomUp = true, matte = false;
  std::string gamma = "2.2", space = "rgb";

  // Row n, channel c, pixel x holds 10 n + 40 c + x, stored as one literal.
  // The row offsets follow the header; each row's channels follow in turn.
  std::vector<std::uint8_t> Build() const;
};

}  // namespace lumivo::test
