/*
 * Collects the files of a folder tree whose names match a shell mask, depth first: each folder's
 * files, then each subfolder's whole subtree in turn. CollectFiles keeps a stack of folders still
 * to read, ReadFolder lists one folder and sorts its files and subfolders with NameBefore, and
 * NaturalOrder gives that sort its file-manager order. MatchesMarkedFileType compares only a
 * name's last three characters, ignoring ASCII case.
 */
#include "filelist/file_collection.h"

#include <fnmatch.h>

#include <algorithm>
#include <compare>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "core/folder_path.h"
#include "core/text_basics.h"

namespace lumivo {

namespace {

namespace fs = std::filesystem;

std::string LastThreeUpper(std::string_view text) {
  // "photo.jpeg" gives "PEG"; texts of three characters or fewer stay whole.
  if (text.size() > 3) text.remove_prefix(text.size() - 3);
  return AsciiUpperCase(text);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The run of digits at the start of text, without its leading zeros.
std::string_view Number(std::string_view text, std::size_t& length) {
  // length counts every digit, zeros included, so the caller skips the whole run: "007x" gives "7"
  // and 3, and "000" gives "0".
  length = 0;
  while (length < text.size() && IsDigit(text[length])) ++length;
  std::string_view digits = text.substr(0, length);
  while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
  return digits;
}

// As file managers list them: runs of digits by their value ("a2" before
// "a10"), letters with A-Z case ignored; names equal so differ byte by byte.
std::strong_ordering NaturalOrder(std::string_view a, std::string_view b) {
  while (!a.empty() && !b.empty()) {
    if (IsDigit(a.front()) && IsDigit(b.front())) {
      std::size_t lengthA = 0;
      std::size_t lengthB = 0;
      const std::string_view numberA = Number(a, lengthA);
      const std::string_view numberB = Number(b, lengthB);
      // With leading zeros gone, the longer run is the larger number: "10" beats "9" on length
      // alone.
      if (numberA.size() != numberB.size()) return numberA.size() <=> numberB.size();
      if (const auto order = numberA.compare(numberB); order != 0) return order <=> 0;
      a.remove_prefix(lengthA);
      b.remove_prefix(lengthB);
      continue;
    }
    const auto x = static_cast<unsigned char>(AsciiUpper(a.front()));
    const auto y = static_cast<unsigned char>(AsciiUpper(b.front()));
    if (x != y) return x <=> y;
    a.remove_prefix(1);
    b.remove_prefix(1);
  }
  // A name that is a prefix of the other comes first: "a" before "a1".
  return a.size() <=> b.size();
}

bool NameBefore(const std::string& a, const std::string& b) {
  const auto order = NaturalOrder(a, b);
  // Breaks NaturalOrder's ties so the sort sees no two different names as equal: "a07" and "a7"
  // tie, and the byte compare puts "a07" first.
  return order != 0 ? order < 0 : a < b;
}

struct FolderContent {
  std::vector<std::string> files;
  std::vector<std::string> folders;
};

FolderContent ReadFolder(const std::string& folder, const std::string& mask) {
  FolderContent content;
  std::error_code error;
  // A folder that cannot be opened, or fails while being read, ends its listing quietly with the
  // entries already read.
  for (fs::directory_iterator it(fs::path(folder), error), end; !error && it != end; it.increment(error)) {
    std::string name = it->path().filename().string();
    std::error_code entryError;
    const bool link = it->is_symlink(entryError);
    // A link to a folder is never descended, and folders starting with "." are skipped.
    if (!link && it->is_directory(entryError)) {
      if (!name.starts_with('.')) content.folders.push_back(std::move(name));
    } else if (it->is_regular_file(entryError) && ::fnmatch(mask.c_str(), name.c_str(), FNM_CASEFOLD) == 0) {
      content.files.push_back(std::move(name));
    }
  }
  std::sort(content.files.begin(), content.files.end(), NameBefore);
  std::sort(content.folders.begin(), content.folders.end(), NameBefore);
  return content;
}

}  // namespace

void CollectFiles(std::string_view folder, std::string_view mask, std::vector<std::string>& list) {
  const std::string maskText(mask);
  // Depth first without recursion, so that no tree can exhaust the stack.
  std::vector<std::string> pending{std::string(folder)};
  while (!pending.empty()) {
    const std::string current = WithTrailingSlash(std::move(pending.back()));
    pending.pop_back();
    FolderContent content = ReadFolder(current, maskText);
    for (const auto& name : content.files) list.push_back(current + name);
    // Pushed in reverse, so the first subfolder in name order is popped first and its subtree is
    // listed before the next subfolder's.
    for (auto it = content.folders.rbegin(); it != content.folders.rend(); ++it) pending.push_back(current + *it);
  }
}

bool MatchesMarkedFileType(std::string_view name, std::span<const std::string> markedExtensions) {
  const std::string tail = LastThreeUpper(name);
  return std::any_of(markedExtensions.begin(), markedExtensions.end(),
                     [&](const std::string& extension) { return LastThreeUpper("*." + extension) == tail; });
}

}  // namespace lumivo
