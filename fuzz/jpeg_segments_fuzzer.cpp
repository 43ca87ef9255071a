// The marker walk over a JPEG head, then the output it would write, with a
// turned photo's thumbnail and XMP patched, half the inputs with their
// location removed. Accepted: the walk captured metadata.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "core/byte_reader.h"
#include "fuzz_harness.h"
#include "metadata/metadata_reader.h"
#include "thumbnail_turn_stub.h"

namespace {

// Every carried segment's length field still counts its bytes.
void CheckLengths(const lumivo::MetadataReader& reader) {
  std::vector<const lumivo::JpegSection*> sections = reader.otherApp1Sections();
  if (reader.exifSection()) sections.push_back(reader.exifSection());
  for (const lumivo::JpegSection* section : sections)
    if (section->bytes.size() > 0xFFFF || lumivo::LoadU16BE(section->bytes.data()) != section->bytes.size()) std::abort();
}

}  // namespace

bool LumivoFuzzAccepts(std::span<const std::uint8_t> bytes) {
  static constexpr std::uint8_t kCompressed[] = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0x00, 0x00,
                                                 0xFF, 0xDB, 0x00, 0x02, 0xFF, 0xD9};
  lumivo::MetadataReader reader;
  lumivo::SpanInput input(bytes);
  const bool captured = reader.WalkJpegSegments(input);
  lumivo::MetadataChoices choices;
  choices.removeLocation = bytes.size() % 2 == 0;
  // A third have their profile replaced, as a converted picture's is.
  if (bytes.size() % 3 == 0) choices.profile = std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + bytes.size() / 3);
  choices.srgbPixels = bytes.size() % 5 < 2;
  const std::vector<std::uint8_t> written =
      reader.WriteJpegWithMetadata(kCompressed, 7, 5, true, StubThumbnailTurn, choices);
  CheckLengths(reader);
  // What was written walks again, as far as it walked the first time.
  lumivo::MetadataReader again;
  lumivo::SpanInput output(written);
  (void)again.WalkJpegSegments(output);
  CheckLengths(again);
  return captured;
}
