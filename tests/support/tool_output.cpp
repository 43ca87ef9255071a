/*
 * Runs other programs through the shell for the tests and parses what they print. exiftool's tag
 * listing becomes a map keyed by group and tag, and its validation output becomes a set of lines.
 * HaveTool lets a test check that a program exists before calling Shell on it. TestIccProfile
 * builds a small profile byte by byte, with every number written big-endian through PutU32.
 */
#include "support/tool_output.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <utility>

namespace lumivo::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the most significant byte first, so 0x02100000 becomes 02 10 00 00.
void PutU32(Bytes& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

}  // namespace

bool HaveTool(const std::string& name) { return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0; }

std::string Shell(const std::string& command) {
  std::string out;
  // Error output is merged into the capture; if popen fails, the result is empty, just like a
  // command that prints nothing.
  if (std::FILE* pipe = ::popen((command + " 2>&1").c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    ::pclose(pipe);
  }
  return out;
}

// Single quotes make the shell pass a path with spaces as one word.
std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

std::map<std::string, std::string> ExifToolTags(const std::filesystem::path& file) {
  std::map<std::string, std::string> tags;
  std::istringstream lines(Shell("exiftool -G1 -a -s -n -e " + Quoted(file)));
  for (std::string line; std::getline(lines, line);) {
    // A line reads "[Group] Tag : value". Lines lacking either ']' or " : " are skipped, and a
    // later duplicate key overwrites an earlier one.
    const auto close = line.find(']'), colon = line.find(" : ");
    if (close == std::string::npos || colon == std::string::npos) continue;
    std::string tag = line.substr(close + 1, colon - close - 1);
    tag.erase(0, tag.find_first_not_of(' '));
    tag.erase(tag.find_last_not_of(' ') + 1);
    // The key is the bracketed group, one space, then the tag trimmed of its padding.
    tags[line.substr(0, close + 1) + " " + tag] = line.substr(colon + 3);
  }
  return tags;
}

std::set<std::string> ExifToolComplaints(const std::filesystem::path& file) {
  std::set<std::string> complaints;
  std::istringstream lines(Shell("exiftool -validate -warning -error -a -s " + Quoted(file)));
  // Lines beginning with "Validate" are dropped; every other line counts as a complaint.
  for (std::string line; std::getline(lines, line);)
    if (!line.starts_with("Validate")) complaints.insert(line);
  return complaints;
}

Bytes TestIccProfile() {
  Bytes desc{'d', 'e', 's', 'c', 0, 0, 0, 0};
  const std::string name = "Lumivo Testprofil";
  PutU32(desc, static_cast<std::uint32_t>(name.size() + 1));
  desc.insert(desc.end(), name.begin(), name.end());
  desc.push_back(0);
  // The text is followed by a zero-filled tail.
  desc.resize(desc.size() + 8 + 3 + 67);
  Bytes white{'X', 'Y', 'Z', ' ', 0, 0, 0, 0};
  for (const std::uint32_t v : {0xF6D6u, 0x10000u, 0xD32Du}) PutU32(white, v);
  Bytes copyright{'t', 'e', 'x', 't', 0, 0, 0, 0, 'N', 'o', 'n', 'e', 0};
  const std::vector<std::pair<std::string, Bytes*>> tags{{"desc", &desc}, {"wtpt", &white}, {"cprt", &copyright}};

  Bytes table;
  Bytes data;
  // Tag data begins after the 128-byte header, the 4-byte count and one 12-byte entry per tag: 128
  // + 4 + 36 = 168.
  std::uint32_t offset = 128 + 4 + 12 * static_cast<std::uint32_t>(tags.size());
  PutU32(table, static_cast<std::uint32_t>(tags.size()));
  // Each tag is padded to a multiple of 4 before its size is recorded, which keeps the next offset
  // aligned.
  for (const auto& [signature, bytes] : tags) {
    while (bytes->size() % 4) bytes->push_back(0);
    table.insert(table.end(), signature.begin(), signature.end());
    PutU32(table, offset + static_cast<std::uint32_t>(data.size()));
    PutU32(table, static_cast<std::uint32_t>(bytes->size()));
    data.insert(data.end(), bytes->begin(), bytes->end());
  }
  Bytes profile;
  PutU32(profile, 128 + static_cast<std::uint32_t>(table.size() + data.size()));
  PutU32(profile, 0);
  PutU32(profile, 0x02100000);
  for (const char* text : {"mntr", "RGB ", "XYZ "}) profile.insert(profile.end(), text, text + 4);
  for (const std::uint16_t part : {2024, 1, 1, 0, 0, 0}) profile.insert(profile.end(), {static_cast<std::uint8_t>(part >> 8), static_cast<std::uint8_t>(part)});
  profile.insert(profile.end(), {'a', 'c', 's', 'p'});
  // resize zero-fills the gap. The three values end at byte 80, and the rest up to 128 stays zero.
  profile.resize(68);
  for (const std::uint32_t v : {0xF6D6u, 0x10000u, 0xD32Du}) PutU32(profile, v);
  profile.resize(128);
  profile.insert(profile.end(), table.begin(), table.end());
  profile.insert(profile.end(), data.begin(), data.end());
  return profile;
}

}  // namespace lumivo::test
