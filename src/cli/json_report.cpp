/*
 * Turns each entry's outcome into one JSON Lines record and writes it to a FILE. JsonLine builds
 * the object field by field and passes every name through JsonString, which keeps well-formed
 * UTF-8 and replaces each bad byte. When a name loses bytes that way, Base64 adds its exact bytes.
 * JsonLinesReport::Write appends and flushes each line, and stops at the first failed write while
 * keeping that write's errno.
 */
#include "cli/json_report.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace lumivo::cli {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// The length of the well-formed UTF-8 sequence at the start of text, or 0:
// no overlong forms, no surrogates, nothing beyond U+10FFFF.
std::size_t Utf8SequenceLength(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // Narrowing the second byte's range rejects overlong forms: after a lead of 0xE0, a second
    // byte below 0xA0 would encode a code point that fits in two bytes.
    if (lead == 0xE0) low = 0xA0;
    // After 0xED, a second byte above 0x9F would encode a surrogate (U+D800 to U+DFFF).
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    // After 0xF0, a second byte below 0x90 is overlong; after 0xF4, one above 0x8F goes past
    // U+10FFFF.
    if (lead == 0xF4) high = 0x8F;
  } else {
    // Leads 0xC0 and 0xC1 (always overlong), 0xF5 and above, and stray continuation bytes all fail
    // here.
    return 0;
  }
  if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if ((byte(i) & 0xC0) != 0x80) return 0;
  return length;
}

// Whether JsonString keeps every byte of the text: it is well-formed UTF-8.
bool KeepsEveryByte(std::string_view text) {
  while (!text.empty()) {
    const std::size_t length = Utf8SequenceLength(text);
    if (length == 0) return false;
    text.remove_prefix(length);
  }
  return true;
}

std::string Base64(std::string_view bytes) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    // left is 1 to 3. A short last group is padded with zero bits, and its missing digits become
    // '='. For example, one byte left gives two digits and "==", because only k <= 1 takes a
    // digit.
    const std::size_t left = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t group = 0;
    for (std::size_t k = 0; k < 3; ++k)
      group = (group << 8) | (k < left ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    for (std::size_t k = 0; k < 4; ++k)
      text += k <= left ? kDigits[(group >> (18 - 6 * k)) & 0x3F] : '=';
  }
  return text;
}

std::string Number(double value) {
  char buffer[32];
  // Microseconds are as fine as the clock is worth; to_chars ignores the locale.
  const double rounded = std::round(value * 1000.0) / 1000.0;
  // Fixed with three decimals, so 12.34567 becomes 12.346. A value too long for the buffer reports
  // an error, and the field then reads 0.
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, 3);
  return error == std::errc() ? std::string(buffer, end) : "0";
}

}  // namespace

std::string_view ErrorKindName(ErrorKind kind) {
  switch (kind) {
    case ErrorKind::Broken: return "broken";
    case ErrorKind::TooLarge: return "too-large";
    case ErrorKind::Io: return "io";
    case ErrorKind::Unsupported: return "unsupported";
  }
  return "broken";
}

std::string JsonString(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string json = "\"";
  json.reserve(text.size() + 2);
  while (!text.empty()) {
    const auto c = static_cast<unsigned char>(text.front());
    if (c == '"' || c == '\\') {
      json += '\\';
      json += static_cast<char>(c);
    } else if (c < 0x20) {
      switch (c) {
        case '\b': json += "\\b"; break;
        case '\f': json += "\\f"; break;
        case '\n': json += "\\n"; break;
        case '\r': json += "\\r"; break;
        case '\t': json += "\\t"; break;
        default:
          json += "\\u00";
          json += kHex[c >> 4];
          json += kHex[c & 0xF];
      }
    } else {
      const std::size_t length = Utf8SequenceLength(text);
      if (length == 0) {
        // Each byte that starts no valid sequence becomes one U+FFFD, and the scan resumes at the
        // next byte, so a valid sequence after it survives.
        json += kReplacement;
        text.remove_prefix(1);
        continue;
      }
      json += text.substr(0, length);
      text.remove_prefix(length);
      continue;
    }
    text.remove_prefix(1);
  }
  json += '"';
  return json;
}

std::string JsonLine(const EntryOutcome& outcome) {
  // A skipped entry counts as ok but wrote nothing, so its sizes are null like a failure's.
  const bool written = outcome.ok && !outcome.skipped;
  const auto size = [&](std::uint64_t value) { return written ? std::to_string(value) : std::string("null"); };
  std::string line = "{\"source\":" + JsonString(outcome.source);
  line += ",\"output\":" + JsonString(outcome.output);
  line += outcome.ok ? ",\"ok\":true" : ",\"ok\":false";
  if (outcome.skipped) line += ",\"skipped\":true";
  line += ",\"reason\":" + (outcome.ok ? std::string("null") : JsonString(outcome.reason));
  // Kind names are fixed ASCII words and need no escaping.
  line += ",\"kind\":" + (outcome.ok ? std::string("null") : "\"" + std::string(ErrorKindName(outcome.kind)) + "\"");
  line += ",\"width\":" + size(static_cast<std::uint64_t>(outcome.width));
  line += ",\"height\":" + size(static_cast<std::uint64_t>(outcome.height));
  line += ",\"bytes\":" + size(outcome.bytes);
  line += ",\"milliseconds\":" + Number(outcome.milliseconds);
  // A name that is no UTF-8 lost bytes to U+FFFD above; these keep them.
  if (!KeepsEveryByte(outcome.source)) line += ",\"source_bytes\":\"" + Base64(outcome.source) + "\"";
  if (!KeepsEveryByte(outcome.output)) line += ",\"output_bytes\":\"" + Base64(outcome.output) + "\"";
  line += "}\n";
  return line;
}

void JsonLinesReport::Write(const EntryOutcome& outcome) {
  // After the first failure, every later line is dropped, so error() keeps that first errno.
  if (error_ != 0) return;
  const std::string line = JsonLine(outcome);
  // Cleared so that a failure which sets no errno is reported as EIO rather than as a stale code.
  errno = 0;
  if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() || std::fflush(file_) != 0)
    error_ = errno != 0 ? errno : EIO;
}

}  // namespace lumivo::cli
