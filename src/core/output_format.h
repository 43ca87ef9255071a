#pragma once
// The formats an output can be written in. JPEG is the default; the others
// keep a source's transparency.

#include <cstdint>
#include <optional>
#include <string_view>

namespace lumivo {

// Stored as its number: the order is fixed.
enum class OutputFormat : std::uint8_t { Jpeg, WebP, Avif, JpegXl, Png };
inline constexpr int kOutputFormatCount = 5;

// The name lumivo-batch takes and the window shows, lower case.
std::string_view OutputFormatName(OutputFormat format);
// The name as people write it: "JPEG", "WebP", "AVIF", "JPEG XL", "PNG".
std::string_view OutputFormatLabel(OutputFormat format);
// The output's extension, without its dot.
std::string_view OutputExtension(OutputFormat format);
// A name as OutputFormatName gives it, any case; "jpg" and "jpeg-xl" too.
std::optional<OutputFormat> ParseOutputFormat(std::string_view name);

// Whether the format can hold an alpha channel.
constexpr bool KeepsTransparency(OutputFormat format) { return format != OutputFormat::Jpeg; }
// Whether the format has a lossy mode the quality applies to; PNG is lossless.
constexpr bool HasQuality(OutputFormat format) { return format != OutputFormat::Png; }
// Whether the lossless switch means anything: JPEG has no lossless mode, PNG no other.
constexpr bool HasLosslessSwitch(OutputFormat format) {
  return format == OutputFormat::WebP || format == OutputFormat::Avif || format == OutputFormat::JpegXl;
}

// The effort, counted as vips counts it: 0 fastest .. 9 slowest and smallest.
// kDefaultEffort asks for each format's usual default.
inline constexpr int kDefaultEffort = -1;
inline constexpr int kMaximumEffort = 9;

}  // namespace lumivo
