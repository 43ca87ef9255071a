#pragma once
// Other programs run on files the tests made, and what they say about them:
// exiftool's tags and complaints, a small ICC profile to put into files.

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace lumivo::test {

bool HaveTool(const std::string& name);

// Standard output and error of a shell command.
std::string Shell(const std::string& command);

std::string Quoted(const std::filesystem::path& path);

// "[Group] Tag" -> value, as exiftool reads the file (numbers unformatted).
std::map<std::string, std::string> ExifToolTags(const std::filesystem::path& file);

// What exiftool's validation warns of or finds wrong in the file.
std::set<std::string> ExifToolComplaints(const std::filesystem::path& file);

// A small display profile: header, description "Lumivo Testprofil", white
// point, copyright.
std::vector<std::uint8_t> TestIccProfile();

}  // namespace lumivo::test
