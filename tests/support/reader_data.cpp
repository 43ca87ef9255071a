/*
 * Turns the golden-file folders into test cases and checks a loader against each. ReadNotes parses
 * a folder's cases.txt into per-name notes. AddFolder lists the folder's pictures, attaches those
 * notes and pairs each remaining picture with its expected image. ReaderDataCases visits one
 * folder or all of them, sorted. MeetsExpectation then loads a case and either checks the failure
 * kind or compares the size and the largest per-byte colour difference against the tolerance.
 */
#include "support/reader_data.h"

#include <QImage>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace lumivo::test {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kExpectedInfix = ".expected.";
constexpr std::string_view kCasesFile = "cases.txt";

bool IsExpectation(const std::string& name) { return name.find(kExpectedInfix) != std::string::npos; }

// "x.expected.png", or the same pixels as a portable map; none when missing.
std::optional<fs::path> ExpectedFor(const fs::path& file) {
  for (const char* extension : {"png", "ppm", "pgm", "pbm"}) {
    fs::path expected = file.parent_path() / (file.stem().string() + std::string(kExpectedInfix) + extension);
    if (fs::exists(expected)) return expected;
  }
  return std::nullopt;
}

struct Note {
  int tolerance = 0;
  std::optional<ErrorKind> failure;
  std::string problem;
};

// "name tolerance", "name broken", "name too-large" or "name unsupported";
// "#" starts a comment.
std::map<std::string, Note> ReadNotes(const fs::path& folder) {
  std::map<std::string, Note> notes;
  // Without cases.txt the stream fails at once and the map stays empty.
  std::ifstream in(folder / kCasesFile);
  for (std::string line; std::getline(in, line);) {
    // Drops everything from the first '#', so a line holding only a comment yields no name and is
    // skipped.
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    std::string name, value;
    if (!(words >> name)) continue;
    // A name listed twice reuses the same note, so a later line overwrites only the field it sets;
    // a tolerance and a failure can both end up set.
    Note& note = notes[name];
    if (!(words >> value)) {
      note.problem = "no value in " + std::string(kCasesFile);
    } else if (value == "broken") {
      note.failure = ErrorKind::Broken;
    } else if (value == "too-large") {
      note.failure = ErrorKind::TooLarge;
    } else if (value == "unsupported") {
      note.failure = ErrorKind::Unsupported;
    } else if (value.find_first_not_of("0123456789") == std::string::npos && value.size() <= 3) {
      note.tolerance = std::atoi(value.c_str());
    } else {
      note.problem = "unknown value '" + value + "' in " + std::string(kCasesFile);
    }
  }
  return notes;
}

void AddFolder(const fs::path& folder, std::vector<ReaderDataCase>& cases) {
  const auto notes = ReadNotes(folder);
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file() && name != kCasesFile && !IsExpectation(name)) files.push_back(entry.path());
  }
  // Sorting makes the order of cases independent of how the file system lists them.
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    ReaderDataCase entry;
    entry.file = file;
    // Notes naming a file that is not in the folder are simply never looked up.
    const auto note = notes.find(file.filename().string());
    if (note != notes.end()) {
      entry.tolerance = note->second.tolerance;
      entry.failure = note->second.failure;
      entry.problem = note->second.problem;
    }
    // Cases that must fail, or that have a problem, are kept without an expectation so the test
    // reports them.
    if (!entry.failure && entry.problem.empty()) {
      const auto expected = ExpectedFor(file);
      // Without an expectation the file serves its format's own tests only.
      if (!expected) continue;
      entry.expected = *expected;
    }
    cases.push_back(std::move(entry));
  }
}

const char* KindName(ErrorKind kind) {
  switch (kind) {
    case ErrorKind::Broken: return "broken";
    case ErrorKind::TooLarge: return "too-large";
    case ErrorKind::Unsupported: return "unsupported";
    case ErrorKind::Io: return "io";
  }
  // Reached only for a value outside the listed kinds.
  return "?";
}

}  // namespace

fs::path ReaderDataFolder() { return fs::path(LUMIVO_TEST_DATA); }

std::vector<ReaderDataCase> ReaderDataCases(std::string_view format) {
  std::vector<ReaderDataCase> cases;
  const fs::path root = ReaderDataFolder();
  if (!format.empty()) {
    // A format without a folder gives no cases.
    if (fs::is_directory(root / format)) AddFolder(root / format, cases);
    return cases;
  }
  std::error_code error;
  std::vector<fs::path> folders;
  // Given an error_code, a missing root leaves the iterator at its end instead of throwing, which
  // again gives no cases.
  for (const auto& entry : fs::directory_iterator(root, error))
    if (entry.is_directory()) folders.push_back(entry.path());
  std::sort(folders.begin(), folders.end());
  for (const fs::path& folder : folders) AddFolder(folder, cases);
  return cases;
}

std::string CaseName(const ReaderDataCase& entry) {
  // "tga/rle8.tga" becomes "tga_rle8.tga", and the dot then turns into '_', giving "tga_rle8_tga".
  std::string name = entry.file.parent_path().filename().string() + "_" + entry.file.filename().string();
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

::testing::AssertionResult MeetsExpectation(const ReaderDataCase& entry, const PictureLoader& load) {
  // A case the folder leaves undefined fails before any loading.
  if (!entry.problem.empty()) return ::testing::AssertionFailure() << entry.file << ": " << entry.problem;
  Bitmap picture;
  const Status loaded = load(entry.file, picture);
  if (entry.failure) {
    if (loaded) return ::testing::AssertionFailure() << "loaded, but must fail as " << KindName(*entry.failure);
    // A refusal of the wrong kind also fails, with the loader's message attached.
    if (loaded.kind() != *entry.failure)
      return ::testing::AssertionFailure() << "failed as " << KindName(loaded.kind()) << ", not as "
                                           << KindName(*entry.failure) << ": " << loaded.message();
    return ::testing::AssertionSuccess();
  }
  if (!loaded) return ::testing::AssertionFailure() << "refused: " << loaded.message();

  // Converting makes each expected row three bytes per pixel, in red, green, blue order.
  const QImage expected = QImage(QString::fromStdString(entry.expected.string())).convertToFormat(QImage::Format_RGB888);
  if (expected.isNull()) return ::testing::AssertionFailure() << "cannot read " << entry.expected;
  if (picture.width() != expected.width() || picture.height() != expected.height())
    return ::testing::AssertionFailure() << "size " << picture.width() << " x " << picture.height() << ", expected "
                                         << expected.width() << " x " << expected.height();
  if (Status converted = picture.ConvertToBgr24(); !converted)
    return ::testing::AssertionFailure() << "not convertible to 24 bits: " << converted.message();
  int worst = 0, worstX = 0, worstY = 0;
  for (int y = 0; y < picture.height(); ++y) {
    const std::uint8_t* got = picture.Row(y);
    const uchar* want = expected.constScanLine(y);
    for (int x = 0; x < picture.width(); ++x) {
      for (int c = 0; c < 3; ++c) {
        // The converted bitmap's row is indexed in reverse channel order: with got (10, 20, 30)
        // and want (33, 20, 10), c = 0 compares 30 with 33, a difference of 3.
        const int difference = std::abs(int{got[3 * x + 2 - c]} - int{want[3 * x + c]});
        // The strict comparison keeps the first position where the largest difference occurs.
        if (difference > worst) worst = difference, worstX = x, worstY = y;
      }
    }
  }
  if (worst > entry.tolerance)
    return ::testing::AssertionFailure() << "a colour byte differs by " << worst << " at (" << worstX << ", "
                                         << worstY << "); allowed: " << entry.tolerance;
  return ::testing::AssertionSuccess();
}

}  // namespace lumivo::test
