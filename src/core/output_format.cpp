/*
 * Gives each output format's name, label and extension by its enum value, and parses a written
 * format name back to the enum.
 */
#include "core/output_format.h"

#include <array>

#include "core/text_basics.h"

namespace lumivo {

namespace {

struct FormatNames {
  std::string_view name;
  std::string_view extension;
  std::string_view label;
};

// Indexed by the enum's number, so the rows must keep its order.
constexpr std::array<FormatNames, kOutputFormatCount> kNames = {{
    {"jpeg", "jpg", "JPEG"},
    {"webp", "webp", "WebP"},
    {"avif", "avif", "AVIF"},
    {"jxl", "jxl", "JPEG XL"},
    {"png", "png", "PNG"},
}};

}  // namespace

std::string_view OutputFormatName(OutputFormat format) { return kNames[static_cast<std::size_t>(format)].name; }

std::string_view OutputFormatLabel(OutputFormat format) { return kNames[static_cast<std::size_t>(format)].label; }

std::string_view OutputExtension(OutputFormat format) {
  return kNames[static_cast<std::size_t>(format)].extension;
}

std::optional<OutputFormat> ParseOutputFormat(std::string_view name) {
  // Compared in lower case against both names and extensions: "JPG" gives Jpeg and "JXL" gives
  // JpegXl, while an unknown name gives nullopt.
  const std::string lower = AsciiLowerCase(name);
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (lower == kNames[i].name || lower == kNames[i].extension) return static_cast<OutputFormat>(i);
  if (lower == "jpeg-xl" || lower == "jpegxl") return OutputFormat::JpegXl;
  return std::nullopt;
}

}  // namespace lumivo
