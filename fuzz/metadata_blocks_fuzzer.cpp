// The metadata blocks of a PNG (eXIf, iTXt XMP, iCCP inflated) or a TIFF
// (its EXIF tags rebuilt, XMP, ICC), then taken in as JPEG segments and
// written with a picture, patched as a turned photo's, and handed over as
// blocks for another container; half the inputs with their location removed.
// Accepted: the file gave a block.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/byte_reader.h"
#include "fuzz_harness.h"
#include "metadata/metadata_reader.h"
#include "readers/png_metadata.h"
#include "readers/tiff_metadata.h"
#include "thumbnail_turn_stub.h"

bool LumivoFuzzAccepts(std::span<const std::uint8_t> bytes) {
  const bool png = bytes.size() >= 1 && bytes[0] == 0x89;
  const lumivo::MetadataBlocks blocks = png ? lumivo::PngMetadata(bytes) : lumivo::TiffMetadata(bytes);
  if (blocks.empty()) return false;
  lumivo::MetadataChoices choices;
  choices.removeLocation = bytes.size() % 2 == 0;
  // A third have their profile replaced, as a converted picture's is.
  if (bytes.size() % 3 == 0) choices.profile = std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + bytes.size() / 3);
  choices.srgbPixels = bytes.size() % 5 < 2;
  lumivo::MetadataReader container;
  if (container.TakeBlocks(blocks)) (void)container.OutputBlocks(40, 30, StubThumbnailTurn, choices);
  lumivo::MetadataReader reader;
  (void)reader.TakeBlocks(blocks);
  static const std::vector<std::uint8_t> kPicture{0xFF, 0xD8, 0xFF, 0xE0, 0, 4, 'J', 'F', 0xFF, 0xD9};
  const std::vector<std::uint8_t> out =
      reader.WriteJpegWithMetadata(kPicture, 40, 30, true, StubThumbnailTurn, choices);
  // Every segment before the picture's end holds what its length says.
  std::size_t at = 2;
  while (at + 4 <= out.size() && out[at + 1] != 0xD9) {
    if (out[at] != 0xFF) std::abort();
    at += 2 + lumivo::LoadU16BE(&out[at + 2]);
  }
  if (at + 2 != out.size()) std::abort();
  return true;
}
