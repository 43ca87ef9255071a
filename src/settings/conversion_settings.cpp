/*
 * Helpers for the conversion settings: holding the watermark text to its character limit, clamping
 * every ranged field into its control's range, and building the notice for a shortened watermark
 * text.
 */
#include "settings/conversion_settings.h"

#include "core/text_format.h"
#include "resources/texts.h"

namespace lumivo {

bool HoldWatermarkText(std::string& text) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // UTF-8 continuation bytes (10xxxxxx) are skipped, so each ASCII or lead byte counts one
    // character.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    // At the first byte of character 1001 the text is cut before it, keeping 1000 complete
    // characters; a text of exactly 1000 characters is left whole.
    if (++characters > kWatermarkTextLimit) {
      text.resize(i);
      return true;
    }
  }
  return false;
}

// Takes the settings by value and returns the clamped copy; strings, modes, switches, the colour
// and the font are left as they are.
ConversionSettings ClampToControlRanges(ConversionSettings settings) {
  settings.Quality = kQualityRange.Clamp(settings.Quality);
  settings.SizePercent = kSizePercentRange.Clamp(settings.SizePercent);
  settings.SepiaPercent = kSepiaPercentRange.Clamp(settings.SepiaPercent);
  settings.OwnColourPercent = kOwnColourPercentRange.Clamp(settings.OwnColourPercent);
  settings.WatermarkScaleIndex = kWatermarkScaleIndexRange.Clamp(settings.WatermarkScaleIndex);
  settings.WatermarkTransparencyPercent =
      kWatermarkTransparencyPercentRange.Clamp(settings.WatermarkTransparencyPercent);
  settings.WatermarkPosition = kWatermarkPositionRange.Clamp(settings.WatermarkPosition);
  settings.WatermarkMarginX = kWatermarkMarginRange.Clamp(settings.WatermarkMarginX);
  settings.WatermarkMarginY = kWatermarkMarginRange.Clamp(settings.WatermarkMarginY);
  // The output format is clamped as an int and cast back, so an out-of-range value becomes the
  // first or last format.
  settings.OutputFormat =
      static_cast<OutputFormat>(kOutputFormatRange.Clamp(static_cast<int>(settings.OutputFormat)));
  settings.Effort = kEffortRange.Clamp(settings.Effort);
  return settings;
}

std::string WatermarkTextShortenedNotice(std::string_view origin) {
  const int limit = static_cast<int>(kWatermarkTextLimit);
  // The limit fills two places of the message, after the origin.
  return FormatText(texts::kWatermarkTextShortened, origin, limit, limit);
}

}  // namespace lumivo
