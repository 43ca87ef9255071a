/*
 * Turns adjustments into the text rows of the settings overview, either for the settings in memory
 * or for a stored profile file. Both paths bring the values into StoredAdjustments form and pass
 * them to BuildRows, so current and stored settings read alike. OverviewFrame adds what no key
 * holds: the selected profile, blank separator rows and the sRGB switch. Labels pass through
 * translation, numbers are printed as stored, and the indices for format, scale and position are
 * clamped to their ranges before use.
 */
#include "settings/settings_overview.h"

#include <filesystem>

#include "core/text_format.h"
#include "resources/texts.h"
#include "settings/adjustment_keys.h"
#include "settings/profiles.h"
#include "settings/xml_config.h"

namespace lumivo {

namespace {

// Beside the stored values: what the rows show that no key holds.
struct OverviewFrame {
  // Shown in the first row. When empty, the no-profile text appears instead.
  std::optional<std::string> selected;
  bool blocksSeparated = false;  // a stored profile's extra empty rows
  bool convertToSrgb = false;    // a program option, which no profile stores
};

// Translated label, then separator, then value. With the default ": ", a label "X" and a value "5"
// give "X: 5".
std::string Row(std::string_view label, std::string_view value, std::string_view separator = ": ") {
  std::string row(Translated(label));
  row += separator;
  row += value;
  return row;
}

// Maps the switch to the translated on or off word.
std::string OnOff(bool on) { return TranslatedText(on ? texts::kOverviewOn : texts::kOverviewOff); }

// The watermark picture's name as the overview shows it.
std::string ShortenedWatermarkName(const std::string& file, const TextMeasure& measure, int overviewWidth) {
  // An empty file name stands for the built-in picture.
  if (file.empty()) return TranslatedText(texts::kOverviewBuiltinPicture);
  // The path gets the width left after the label: an overview 300 wide and a label measuring 80
  // leave 220.
  return FitPathToWidth(file, measure, overviewWidth - measure(Translated(texts::kOverviewWatermarkFile)));
}

// Each condition stands on its own key, as in a stored profile: a hand-edited
// file with contradicting switches shows several rows of a group, or none.
std::vector<std::string> BuildRows(const OverviewFrame& frame, const StoredAdjustments& values,
                                   const TextMeasure& measure, int overviewWidth) {
  using namespace texts;
  using K = AdjustmentKey;
  // Any nonzero number counts as on, so a hand-edited 2 shows as on.
  const auto on = [&](K key) { return At(values, key).number != 0; };
  const auto number = [&](K key) { return std::to_string(At(values, key).number); };
  const auto text = [&](K key) -> const std::string& { return At(values, key).text; };
  std::vector<std::string> rows;
  // The profile row comes first, then a blank row.
  rows.push_back(frame.selected ? Row(kOverviewSelectedProfile, *frame.selected) : TranslatedText(kOverviewNoProfile));
  rows.emplace_back();
  rows.push_back(Row(kOverviewQuality, number(K::Quality)));
  // Shown only for the newer formats: JPEG is what every output always was.
  if (const int format = kOutputFormatRange.Clamp(At(values, K::OutputFormat).number); format != 0) {
    // The number was clamped before this test, so a stored value outside the range still names a
    // valid format. 0 hides the whole group.
    rows.push_back(Row(kOverviewFormat, OutputFormatLabel(static_cast<OutputFormat>(format))));
    if (on(K::Lossless)) rows.push_back(Row(kOverviewLossless, OnOff(true)));
    // Effort appears only when it differs from kDefaultEffort.
    if (At(values, K::Effort).number != kDefaultEffort) rows.push_back(Row(kOverviewEffort, number(K::Effort)));
  }
  // Shown only when on: off leaves the colours as they always were.
  if (frame.convertToSrgb) rows.push_back(Row(kConvertToSrgb, OnOff(true)));
  // Blank rows between groups appear only when the frame asks for them, which only DescribeProfile
  // does.
  if (frame.blocksSeparated) rows.emplace_back();

  if (on(K::SizeUnchanged)) rows.push_back(Row(kOverviewOriginalSize, OnOff(true)));
  if (on(K::SizePercentOn)) {
    rows.push_back(Row(kOverviewPercentSize, OnOff(true)));
    rows.push_back(Row(kOverviewSizePercent, number(K::SizePercent)));
  }
  if (on(K::SizeOwn)) {
    rows.push_back(Row(kOverviewOwnSize, OnOff(true)));
    // Width and height rows appear only when their values are marked taken.
    if (At(values, K::OwnWidth).taken) rows.push_back(Row(kOverviewWidth, text(K::OwnWidth)));
    if (At(values, K::OwnHeight).taken) rows.push_back(Row(kOverviewHeight, text(K::OwnHeight)));
    if (on(K::OwnSizeFit)) rows.push_back(Row(kOverviewFit, OnOff(true)));
  }
  // Shown only when on: off is how sizes always were.
  if (on(K::SmoothScaling)) rows.push_back(Row(kOverviewSmooth, OnOff(true)));
  if (frame.blocksSeparated) rows.emplace_back();

  if (on(K::ColouringNone)) rows.push_back(Row(kOverviewNoColouring, OnOff(true)));
  if (on(K::ColouringSepia)) {
    rows.push_back(Row(kOverviewSepia, OnOff(true)));
    rows.push_back(Row(kOverviewColouringPercent, number(K::SepiaPercent)));
  }
  if (on(K::ColouringOwn)) {
    rows.push_back(Row(kOverviewOwnColour, OnOff(true)));
    rows.push_back(Row(kOverviewColouringPercent, number(K::OwnColourPercent)));
    // Inside the own-colour group, the white filter row is always shown, with its state.
    rows.push_back(Row(kOverviewWhiteFilter, OnOff(on(K::WhiteFilter))));
  }
  if (frame.blocksSeparated) rows.emplace_back();

  if (on(K::WatermarkNone)) rows.push_back(Row(kOverviewNoWatermark, OnOff(true)));
  if (on(K::WatermarkPicture)) {
    rows.push_back(Row(kOverviewPictureWatermark, OnOff(true)));
    rows.push_back(
        Row(kOverviewWatermarkFile, ShortenedWatermarkName(text(K::WatermarkPictureFile), measure, overviewWidth)));
    // Clamped before indexing kWatermarkScaleItems, so any stored number picks an existing item.
    const int scale = kWatermarkScaleIndexRange.Clamp(At(values, K::WatermarkScale).number);
    rows.push_back(Row(kOverviewWatermarkScale, Translated(kWatermarkScaleItems[scale])));
    // The switch row always reads "An"; only the percentage follows the switch.
    rows.push_back(Row(kOverviewTransparency, OnOff(true)));
    if (on(K::WatermarkTransparency)) {
      rows.push_back(Row(kOverviewTransparencyPercent, number(K::WatermarkTransparencyPercent)));
    }
  }
  if (on(K::WatermarkText)) {
    rows.push_back(Row(kOverviewTextWatermark, OnOff(true)));
    // The text row joins with ":" and the font row with "+" instead of the default ": ".
    rows.push_back(Row(kOverviewWatermarkText, text(K::WatermarkTextValue), ":"));
    rows.push_back(Row(kOverviewFontFace, At(values, K::WatermarkFont).font.face, "+"));
  }
  // Margins and position follow whenever the none switch is off, even when neither picture nor
  // text is on.
  if (!on(K::WatermarkNone)) {
    rows.push_back(Row(kOverviewMarginX, number(K::MarginX)));
    rows.push_back(Row(kOverviewMarginY, number(K::MarginY)));
    // Clamped before indexing kWatermarkPositionItems for the same reason as the scale.
    const int position = kWatermarkPositionRange.Clamp(At(values, K::WatermarkPosition).number);
    rows.push_back(Row(kOverviewPosition, Translated(kWatermarkPositionItems[position])));
  }
  return rows;
}

}  // namespace

std::vector<std::string> DescribeCurrentSettings(const ConversionSettings& settings, const ProgramOptions& options,
                                                 std::optional<std::string_view> selectedProfile,
                                                 const TextMeasure& measure, int overviewWidth) {
  OverviewFrame frame;
  // The sRGB switch comes from the program options. blocksSeparated stays false, so the current
  // settings show no blank rows between groups.
  frame.convertToSrgb = options.ConvertToSrgb;
  if (selectedProfile) frame.selected = std::string(*selectedProfile);
  // StoreAdjustments brings the in-memory settings into the same form a profile file reads into.
  return BuildRows(frame, StoreAdjustments(settings), measure, overviewWidth);
}

Result<std::vector<std::string>> DescribeProfile(const std::string& folder, std::string_view name,
                                                 const ConversionSettings& current, const TextMeasure& measure,
                                                 int overviewWidth) {
  const Error notAProfile{FormatText(texts::kFileNotReadable, folder + std::string(name))};
  // Every file that ProfileFileState counts as None gets kFileNotReadable, a missing one included.
  if (!IsProfileFile(folder, name)) return notAProfile;
  auto store = TXMLConfig::Open(std::filesystem::path(folder + std::string(name)));
  if (!store) return store.error();

  // Missing keys take the values of a fresh ConversionSettings, except Quality, which comes from
  // `current`. A profile without a quality key shows the current quality.
  ConversionSettings defaults;
  defaults.Quality = current.Quality;
  KeyReader read(*store);
  StoredAdjustments values;
  ReadAdjustmentValues(read, defaults, values);
  // Any unreadable number fails the whole description, so no partial rows are returned.
  if (!read.ok()) return read.status().error();
  // The frame's third member stays false, so a profile never shows the sRGB row.
  return BuildRows(OverviewFrame{std::string(name), true}, values, measure, overviewWidth);
}

}  // namespace lumivo
