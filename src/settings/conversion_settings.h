#pragma once
// The image adjustments: what one entry of a run is converted with. Each
// field is the state of one control of the adjustments page.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/font_description.h"
#include "core/output_format.h"

namespace lumivo {

enum class SizeMode { Unchanged, Percent, OwnSize };
enum class ColouringMode { None, Sepia, OwnColour };
enum class WatermarkMode { None, Picture, Text };

inline constexpr std::uint32_t kNoColour = 0x1FFFFFFF;

struct IntRange {
  int min;
  int max;
  constexpr int Clamp(int value) const { return value < min ? min : value > max ? max : value; }
};

// The ranges of the controls; a value from a file is held inside them when applied.
inline constexpr IntRange kQualityRange{0, 100};
inline constexpr IntRange kSizePercentRange{1, 500};
inline constexpr IntRange kSepiaPercentRange{1, 100};
inline constexpr IntRange kOwnColourPercentRange{1, 100};
inline constexpr IntRange kWatermarkScaleIndexRange{0, 6};
inline constexpr IntRange kWatermarkTransparencyPercentRange{0, 100};
inline constexpr IntRange kWatermarkPositionRange{0, 4};
inline constexpr IntRange kWatermarkMarginRange{-225, 225};
inline constexpr IntRange kOutputFormatRange{0, kOutputFormatCount - 1};
inline constexpr IntRange kEffortRange{kDefaultEffort, kMaximumEffort};

// A watermark text longer than any picture could show costs seconds per
// picture to measure and draw; texts are held to this many characters.
inline constexpr std::size_t kWatermarkTextLimit = 1000;

// Cuts the text after kWatermarkTextLimit characters (bytes that do not
// continue a UTF-8 sequence), never inside a sequence. True when it cut.
bool HoldWatermarkText(std::string& text);

// The message for a watermark text held to kWatermarkTextLimit; `origin`
// names where it came from (a file, an option).
std::string WatermarkTextShortenedNotice(std::string_view origin);

// The font the watermark text starts with: "MS Sans Serif", character set 1,
// window-text colour, 9 points, no style.
inline FontDescription DefaultWatermarkFont() { return FontDescription{}; }

struct ConversionSettings {
  int Quality = 50;
  lumivo::SizeMode SizeMode = lumivo::SizeMode::Unchanged;
  int SizePercent = 100;
  std::string OwnWidth = "800";   // as the field holds it: digits, read as a pixel count
  std::string OwnHeight = "600";
  // Filtered resizing in place of nearest neighbour; off keeps the outputs
  // of every stored setting and profile as they were.
  bool SmoothScaling = false;
  // Own size as a box the picture is reduced into, proportions kept (as
  // lumivo-batch --fit); off stretches to the own size as it always did.
  bool OwnSizeFit = false;
  lumivo::ColouringMode ColouringMode = lumivo::ColouringMode::None;
  int SepiaPercent = 25;
  std::uint32_t OwnColour = kNoColour;
  int OwnColourPercent = 25;
  bool WhiteFilter = false;
  lumivo::WatermarkMode WatermarkMode = lumivo::WatermarkMode::None;
  std::string WatermarkPictureFile;  // empty: the program logo
  int WatermarkScaleIndex = 3;       // "normale Größe"
  bool WatermarkTransparency = false;
  int WatermarkTransparencyPercent = 25;
  std::string WatermarkText;
  FontDescription WatermarkFont = DefaultWatermarkFont();
  int WatermarkPosition = 0;  // 0 top left, 1 bottom left, 2 top right, 3 bottom right, 4 centre
  int WatermarkMarginX = 20;
  int WatermarkMarginY = 20;
  // Newer than the rest, each with the value that keeps an older file's
  // outputs as they were: JPEG.
  lumivo::OutputFormat OutputFormat = lumivo::OutputFormat::Jpeg;
  bool Lossless = false;            // WebP, AVIF and JPEG XL; PNG always is
  int Effort = kDefaultEffort;      // 0..9, or the format's usual default

  friend bool operator==(const ConversionSettings&, const ConversionSettings&) = default;
};

// Holds every ranged field inside its control's range.
ConversionSettings ClampToControlRanges(ConversionSettings settings);

}  // namespace lumivo
