#pragma once
// How a TIFF image's decoded rows are laid out, and how they become the
// bitmap's rows through the colour manager.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/bitmap.h"
#include "core/sampled_rows.h"
#include "readers/colour_manager.h"
#include "readers/tiff_properties.h"

namespace lumivo {

// Planes of a planar image the reader reads: CMYK and alpha at most.
inline constexpr std::size_t kMostPlanes = 5;

// Whether the predictor is undone on the decoded rows: only behind a
// compression, and only on rows that are not coded in blocks.
bool UndoesPredictor(const TiffProperties& p);

struct TiffRowLayout {
  std::size_t rowBytes = 0;  // one row of a block (of one plane when planar)
  std::uint32_t samplesPerBlockPixel = 1;
  // Rows coded together: subsampled YCbCr stores blocks of rows at once.
  std::uint32_t rowGroup = 1;
  std::size_t groupBytes = 0;

  static TiffRowLayout For(const TiffProperties& p, std::uint32_t blockWidth, bool planar);
  std::size_t GroupsFor(std::uint32_t rows) const { return (rows + rowGroup - 1) / rowGroup; }
  std::size_t BytesFor(std::uint32_t rows) const { return GroupsFor(rows) * groupBytes; }
};

// Sets the colour manager up from the image's layout, chooses the bitmap's
// pixel format, allocates it (TooLarge over the limits) with its palette,
// and converts groups of decoded rows. The groups come from the top, each
// once: strips, tiles and planes are gathered into bands of whole rows
// first, so a smaller output keeps only the rows it picks.
class TiffRowConverter {
 public:
  TiffRowConverter(const TiffProperties& p, Bitmap& target, OutputRoute& route);
  // One group of rows: one span per plane, each `groupBytes` long.
  void ConvertGroup(std::span<const std::span<const std::uint8_t>> planes, int firstRow, int rows);
  // After the last group.
  void Finish() { rows_->Finish(); }

 private:
  void StraightenAlpha(std::uint8_t* row) const;
  std::span<const std::uint8_t> FloatLevels(std::size_t plane, std::span<const std::uint8_t> samples);

  const TiffProperties& p_;
  std::optional<SampledRows> rows_;
  bool alphaRows_ = false;  // rows of 32 bits a pixel
  TColorManager colours_;
  std::size_t rowBytes_ = 0;  // source bytes of a row of the whole picture, per plane
  bool invertGrey_ = false;
  std::vector<std::uint8_t> units_;  // a YCbCr row taken out of its block
  // Floating-point rows as 8-bit levels, per plane; their samples are
  // little-endian after the floating-point predictor.
  std::array<std::vector<std::uint8_t>, kMostPlanes> levels_;
  bool floatBigEndian_ = false;
  std::size_t floatSamples_ = 0;  // of a row of one plane
};

}  // namespace lumivo
