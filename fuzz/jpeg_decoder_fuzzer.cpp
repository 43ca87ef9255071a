#include "fuzz_harness.h"
#include "imaging/sizing.h"
#include "readers/jpeg_decoding.h"

// The full decode, a sampled one (a third of the size, or twice it when the
// last byte is odd) and a smooth one shrunk on load by 1/8 of the same bytes.
bool LumivoFuzzAccepts(std::span<const std::uint8_t> bytes) {
  lumivo::Bitmap target;
  const bool whole = lumivo::DecodeJpeg(bytes, target).ok();
  const bool enlarge = !bytes.empty() && (bytes.back() & 1) != 0;
  lumivo::SizedRoute sampling({-1, -1, enlarge ? 200 : 33});
  (void)lumivo::DecodeJpeg(bytes, target, sampling);
  lumivo::SizedRoute shrunk({-1, -1, 5, false, false, true}, 8);
  (void)lumivo::DecodeJpeg(bytes, target, shrunk);
  return whole;
}
