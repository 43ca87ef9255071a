/*
 * Exercises ConversionRun::ConvertList end to end on small BMP pictures written into a temporary
 * folder. FixedSettings serves the settings, counting conversion reads and keeping the output
 * folder the run remembers, while Recorder collects every message, report line, progress line and
 * failure kind the run sends to its observer. Recorder's afterEntry hook runs inside each progress
 * call, which is how tests request a stop or start a second run part way through. Each test owns
 * one ConversionRun, so a stop request or earlier output carries over between its calls.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <map>

#include "batch/conversion_run.h"
#include "core/builtin_pictures.h"
#include "core/memory_budget.h"
#include "imaging/jpeg_output.h"
#include "support/gui_application.h"
#include "support/picture_files.h"
#include "support/temp_dir.h"

namespace lumivo {
namespace {

// The call runs during static initialisation, before any test; the flag exists only so that it has
// somewhere to run.
[[maybe_unused]] const bool kGui = test::RegisterGuiApplication();

using test::Bgr;

// Hands out the same settings on every call; conversionReads counts how often the run asks for
// them.
class FixedSettings : public SettingsSource {
 public:
  ConversionSettings conversion;
  ProgramOptions options;
  int conversionReads = 0;
  ConversionSettings Conversion() override {
    ++conversionReads;
    return conversion;
  }
  ProgramOptions Options() override { return options; }
  Result<std::shared_ptr<const Bitmap>> WatermarkPicture() override {
    // A set failure is returned instead of a picture, so a test can make the watermark load fail;
    // otherwise the program logo is handed out.
    if (watermarkFailure) return *watermarkFailure;
    return std::make_shared<const Bitmap>(ProgramLogoBitmap());
  }
  std::optional<Error> watermarkFailure;
  // Writes into options, so a test can read back what the run remembered as the last output
  // folder.
  void SetLastOutputFolder(const std::string& folder) override { options.LastOutputFolder = folder; }
};

class Recorder : public RunObserver {
 public:
  std::vector<std::string> messages, report, progress, timeLines;
  std::vector<int> shown;
  int reportShown = 0;
  std::function<void(int)> afterEntry;
  void Message(std::string_view text) override { messages.emplace_back(text); }
  // Only the index is kept; the tests check which entries were shown, not what was shown.
  void EntryShown(int index, int, std::string_view) override { shown.push_back(index); }
  void ReportLine(std::string_view line) override { report.emplace_back(line); }
  void Progress(int done, int, std::string_view text, std::string_view timeLine) override {
    progress.emplace_back(text);
    timeLines.emplace_back(timeLine);
    // Gets the count of finished entries after the progress line is stored; tests use it to act
    // part way through a run.
    if (afterEntry) afterEntry(done);
  }
  void ShowReport() override { ++reportShown; }
  void EntryDone(const EntryOutcome& outcome) override {
    // Only failures are recorded, in the order the run reports them.
    if (!outcome.ok) failedKinds.push_back(outcome.kind);
  }
  std::vector<ErrorKind> failedKinds;
};

class Run : public ::testing::Test {
 protected:
  // Writes a BMP whose first two channels rise with x and y, so outputs differ by size and
  // picture, and returns its path.
  std::string Picture(std::string_view name, int width = 40, int height = 30) {
    const Bitmap b = test::MakeBitmap(width, height, [](int x, int y) { return Bgr{x * 5, y * 7, 90}; });
    return dir.Write(name, test::MakeBmp(b)).string();
  }
  // Returns the path with a trailing slash, because expected report lines are built as folder plus
  // file name.
  std::string Folder(std::string_view name) {
    std::filesystem::create_directories(dir / name);
    return (dir / name).string() + "/";
  }
  // Maps each file's path relative to the folder to its bytes, so two runs into different folders
  // can be compared directly.
  std::map<std::string, std::vector<std::uint8_t>> FilesBelow(const std::string& folder) {
    std::map<std::string, std::vector<std::uint8_t>> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
      if (entry.is_regular_file())
        files[std::filesystem::relative(entry.path(), folder).string()] = test::ReadFile(entry.path());
    return files;
  }

  test::TempDir dir;
  FixedSettings settings;
  Recorder observer;
  // One run object per test; the tests that call ConvertList more than once rely on it keeping
  // state between calls.
  ConversionRun run;
};

TEST_F(Run, ReportsConvertedEntriesAndListsFailuresAtTheEnd) {
  const std::string out = Folder("out");
  settings.options.KeepFolderStructure = false;
  settings.options.AlwaysNumber = false;
  // The middle entry does not exist, so it fails while its neighbours convert.
  const std::vector<std::string> entries = {Picture("one.bmp"), (dir / "missing.bmp").string(), Picture("three.bmp")};
  const RunResult result = run.ConvertList(entries, DestinationMode::ChosenFolder, out, settings, observer);
  EXPECT_FALSE(result.ok());
  EXPECT_EQ(result.converted, 2);
  EXPECT_EQ(result.failures, 1);
  // Success lines come first; the failures follow after a blank pair, a singular summary and one
  // more newline, each failure line starting with "\n! " and naming the chosen folder as its
  // target.
  const std::vector<std::string> expected = {
      entries[0] + " -> " + out + "one.jpg",
      entries[2] + " -> " + out + "three.jpg",
      "\n\n",
      "1 Datei konnte nicht verarbeitet werden.",
      "\n",
      "\n! " + entries[1] + " -> " + out,
  };
  EXPECT_EQ(observer.report, expected);
  EXPECT_EQ(observer.reportShown, 1);
  // EntryShown reaches the observer only for the two entries that converted, but progress advances
  // for all three: 1/3 gives 33,33 % and 2/3 gives 66,67 %.
  EXPECT_EQ(observer.shown, (std::vector<int>{0, 2}));
  EXPECT_EQ(observer.progress, (std::vector<std::string>{"Fertig 33,33 %", "Fertig 66,67 %", "Fertig 100,00 %"}));
  EXPECT_EQ(settings.options.LastOutputFolder, out);
  EXPECT_EQ(FilesBelow(out).size(), 2u);
}

TEST_F(Run, EmptyLockedAndUnreadableSourcesFail) {
  const std::string out = Folder("out");
  const std::string empty = dir.Write("empty.jpg", std::vector<std::uint8_t>{}).string();
  const std::string text = dir.Write("text.jpg", std::string_view("not a picture")).string();
  const std::string locked = Picture("locked.bmp");

  // The child takes a write lock on the source and then writes to the pipe; reading that byte
  // means the lock is held before the run starts.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t holder = fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {  // another process holds a write lock on the source
    const int fd = open(locked.c_str(), O_RDWR);
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    // _exit leaves the child without running the exit handlers that belong to the parent's test
    // framework.
    if (fd < 0 || fcntl(fd, F_SETLK, &lock) != 0) _exit(1);
    (void)!write(ready[1], "x", 1);
    // Waits until the parent kills it, so the lock lasts for the whole run.
    pause();
    _exit(0);
  }
  char signal = 0;
  ASSERT_EQ(read(ready[0], &signal, 1), 1);
  const RunResult result =
      run.ConvertList({empty, text, locked}, DestinationMode::ChosenFolder, out, settings, observer);
  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
  close(ready[0]);
  close(ready[1]);

  EXPECT_EQ(result.failures, 3);
  EXPECT_EQ(result.converted, 0);
  EXPECT_TRUE(FilesBelow(out).empty()) << "nothing is written for a failed entry";
  // With no successes the report starts with the blank pair, so index 1 is the summary, here in
  // its plural form for three files.
  EXPECT_EQ(observer.report.at(1), "3 Dateien konnten nicht verarbeitet werden.");
}

TEST_F(Run, ControlCharactersInNamesNeverSplitAReportLine) {
  const std::string out = Folder("out");
  settings.options.KeepFolderStructure = false;
  settings.options.AlwaysNumber = false;
  const std::string good = Picture("zwei\nZeilen.bmp");
  const std::string missing = (dir / "fehlt\x1b.bmp").string();
  run.ConvertList({good, missing}, DestinationMode::ChosenFolder, out, settings, observer);
  // One success line, the blank pair, the summary, one newline and the failure line make five.
  ASSERT_EQ(observer.report.size(), 5u);
  // Newline and escape show up as the escapes \n and \x1b in report lines, while the written file
  // keeps the real newline in its name.
  EXPECT_EQ(observer.report[0], (dir / "zwei\\nZeilen.bmp").string() + " -> " + out + "zwei\\nZeilen.jpg");
  EXPECT_EQ(observer.report[4], "\n! " + (dir / "fehlt\\x1b.bmp").string() + " -> " + out);
  EXPECT_TRUE(std::filesystem::exists(out + "zwei\nZeilen.jpg")) << "the file keeps its real name";
}

TEST_F(Run, StopsAfterTheEntryInProgressAndDiscardsAnEarlierRequest) {
  const std::string out = Folder("out");
  std::vector<std::string> entries;
  for (int i = 0; i < 5; ++i) entries.push_back(Picture("p" + std::to_string(i) + ".bmp"));
  run.RequestStop();  // outside a run: discarded when the next one starts
  // Asking for a stop once two entries are done ends the run after the second, with no third
  // output and, lacking failures, no summary.
  observer.afterEntry = [&](int done) {
    if (done == 2) run.RequestStop();
  };
  RunResult result = run.ConvertList(entries, DestinationMode::ChosenFolder, out, settings, observer);
  EXPECT_TRUE(result.stopped);
  EXPECT_EQ(result.converted, 2);
  EXPECT_EQ(observer.report.size(), 2u);

  // A second run appends below the first, and numbers around its outputs.
  observer.afterEntry = nullptr;
  // The same folder again: the repeated p0 output is expected with [0002]_ in front, beside the
  // first run's file rather than over it, and its report line is appended as the third.
  result = run.ConvertList({entries[0]}, DestinationMode::ChosenFolder, out, settings, observer);
  EXPECT_TRUE(result.ok());
  ASSERT_EQ(observer.report.size(), 3u);
  EXPECT_NE(observer.report[2].find("[0002]_p0.jpg"), std::string::npos) << observer.report[2];
}

TEST_F(Run, ARefusedSecondRunKeepsThePendingStop) {
  const std::string out = Folder("out");
  std::vector<std::string> entries = {Picture("a.bmp"), Picture("b.bmp"), Picture("c.bmp")};
  RunResult nested;
  // At the first finished entry the hook requests a stop and then tries to start a second run from
  // inside the first.
  observer.afterEntry = [&](int done) {
    if (done != 1) return;
    run.RequestStop();
    nested = run.ConvertList(entries, DestinationMode::ChosenFolder, out, settings, observer);
  };
  const RunResult result = run.ConvertList(entries, DestinationMode::ChosenFolder, out, settings, observer);
  // The nested call is refused, and refusing it must not use up the stop: the outer run still ends
  // after one entry.
  EXPECT_FALSE(nested.started) << "never two runs at once";
  EXPECT_TRUE(result.stopped);
  EXPECT_EQ(result.converted, 1);
}

TEST_F(Run, BesideRelativeSourcesFindsTheirFolder) {
  const std::string source = Picture("rel.bmp");
  const auto previous = std::filesystem::current_path();
  // The source is named relative to the working directory, which is restored straight after the
  // run and before the expectations.
  std::filesystem::current_path(dir.path());
  const RunResult result = run.ConvertList({"rel.bmp"}, DestinationMode::BesideSource, "", settings, observer);
  std::filesystem::current_path(previous);
  EXPECT_TRUE(result.ok());
  // Beside the source, with default options, the output is numbered: [0001]_rel.jpg.
  EXPECT_TRUE(std::filesystem::exists(dir / "[0001]_rel.jpg"));
}

TEST_F(Run, BesideTheSourcesKeepsTheRememberedFolder) {
  settings.options.LastOutputFolder = "/somewhere/";
  const std::string source = Picture("b.png.bmp");
  const RunResult result = run.ConvertList({source}, DestinationMode::BesideSource, "", settings, observer);
  EXPECT_TRUE(result.ok());
  // Writing beside the source leaves the remembered folder as it was.
  EXPECT_EQ(settings.options.LastOutputFolder, "/somewhere/");
  // Only the last extension is replaced: b.png.bmp becomes b.png.jpg.
  EXPECT_TRUE(std::filesystem::exists(dir / "[0001]_b.png.jpg"));
}

TEST_F(Run, RefusesToStartWithoutEntriesFolderOrAValidOwnSize) {
  // An empty list is refused with a message.
  EXPECT_FALSE(run.ConvertList({}, DestinationMode::ChosenFolder, dir.path().string(), settings, observer).started);
  EXPECT_EQ(observer.messages.back(), "Es sind keine Dateien vorhanden.");

  const std::string source = Picture("a.bmp");
  EXPECT_FALSE(
      run.ConvertList({source}, DestinationMode::ChosenFolder, (dir / "nowhere").string(), settings, observer).started);
  // A folder that does not exist is refused, yet it is already stored as the last output folder.
  EXPECT_EQ(settings.options.LastOutputFolder, (dir / "nowhere").string()) << "remembered as picked, before the check";

  settings.conversion.SizeMode = SizeMode::OwnSize;
  settings.conversion.OwnWidth = "12a";
  // With own size chosen, a width that is not a whole number is refused before any report line is
  // written.
  EXPECT_FALSE(run.ConvertList({source}, DestinationMode::ChosenFolder, Folder("o"), settings, observer).started);
  EXPECT_EQ(observer.messages.back(), "'12a' ist kein gültiger Integerwert");
  EXPECT_TRUE(observer.report.empty());

  // A watermark picture that did not load: the logo never stands in for it.
  settings.conversion.SizeMode = SizeMode::Unchanged;
  settings.conversion.WatermarkMode = WatermarkMode::Picture;
  settings.watermarkFailure = Error{"Das Wasserzeichenbild '/x.png' kann nicht geladen werden: fehlt", ErrorKind::Io};
  const std::string out = Folder("wm");
  // The watermark load failure refuses the whole run with its own message, and no file is written.
  EXPECT_FALSE(run.ConvertList({source}, DestinationMode::ChosenFolder, out, settings, observer).started);
  EXPECT_EQ(observer.messages.back(), settings.watermarkFailure->message);
  EXPECT_TRUE(FilesBelow(out).empty());
  EXPECT_TRUE(observer.report.empty());
  // Only while the picture watermark is on.
  settings.conversion.WatermarkMode = WatermarkMode::Text;
  settings.conversion.WatermarkText = "";
  // In text mode, even with empty text, the same failure setting does not stop the run.
  EXPECT_TRUE(run.ConvertList({source}, DestinationMode::ChosenFolder, out, settings, observer).ok());
}

TEST_F(Run, FailuresCarryTheirKindAndTheWindowsReportTheirReason) {
  const std::string out = Folder("out");
  const std::string missing = (dir / "fehlt.bmp").string();
  // Starts like a BMP but holds no picture, so it fails as broken rather than as not found.
  const std::string broken = dir.Write("kaputt.bmp", std::string_view("BM kein Bild")).string();
  RunOptions options;
  // Reasons go into the report only when asked for through RunOptions.
  options.reasonsInReport = true;
  const RunResult result =
      run.ConvertList({missing, broken}, DestinationMode::ChosenFolder, out, settings, observer, options);
  EXPECT_EQ(result.failures, 2);
  EXPECT_EQ(observer.failedKinds, (std::vector<ErrorKind>{ErrorKind::Io, ErrorKind::Broken}));
  // Each failure line is followed by its reason, indented and named.
  ASSERT_EQ(observer.report.size(), 4u);
  const std::string& failures = observer.report[3];
  const std::string missingLines =
      "\n! " + missing + " -> " + out + "\n    Grund: Die Datei '" + missing + "' wurde nicht gefunden.";
  EXPECT_TRUE(failures.starts_with(missingLines + "\n! " + broken + " -> " + out + "\n    Grund: ")) << failures;
  // Four newlines: a leading one and one before "Grund:" for each of the two failures, so neither
  // reason text may hold a newline of its own.
  EXPECT_EQ(std::count(failures.begin(), failures.end(), '\n'), 4) << failures;
}

TEST_F(Run, AWriteErrorUnderShowErrorsEndsTheRunAfterTheEntry) {
  std::vector<std::string> entries = {Picture("a.bmp", 40, 30), Picture("b.bmp")};
  // ShowErrors turns the failed write into a message and a stop; nothing can be created below
  // /proc/, so the first entry cannot be written.
  settings.options.ShowErrors = true;
  // Not even root can create folders below /proc.
  const RunResult written = run.ConvertList(entries, DestinationMode::ChosenFolder, "/proc/", settings, observer);
  EXPECT_TRUE(written.stopped);
  EXPECT_EQ(written.converted, 0);
  ASSERT_FALSE(observer.messages.empty());
  // The message names the entry's size and path, here 40 by 30.
  EXPECT_NE(observer.messages.back().find("Breite: 40 Höhe: 30 Name: " + entries[0]), std::string::npos)
      << observer.messages.back();
  // Only the first entry's progress line is sent; the second entry is never reached.
  EXPECT_EQ(observer.progress.size(), 1u);
}

TEST_F(Run, OneAndTwoJobsGiveIdenticalFilesNamesAndReport) {
  // Collisions (two "a" sources into one flat folder), failures and every
  // adjustment that touches pixels.
  std::vector<std::string> entries = {Picture("x/a.bmp", 64, 48), Picture("y/a.bmp", 50, 20),
                                      (dir / "gone.bmp").string(), dir.Write("z/bad.jpg", std::string_view("??")).string(),
                                      Picture("x/c.bmp", 33, 17), Picture("x/a.bmp.bmp", 20, 30)};
  // Six more small pictures of growing size bring the list to twelve entries.
  for (int i = 0; i < 6; ++i) entries.push_back(Picture("many/" + std::to_string(i) + ".bmp", 30 + i, 20 + i));
  settings.options.KeepFolderStructure = false;
  settings.options.AlwaysNumber = false;
  settings.conversion.SizeMode = SizeMode::Percent;
  settings.conversion.SizePercent = 150;
  settings.conversion.ColouringMode = ColouringMode::Sepia;
  settings.conversion.WatermarkMode = WatermarkMode::Text;
  settings.conversion.WatermarkText = "Lumivo";
  settings.conversion.WatermarkFont.face = "DejaVu Sans";

  std::vector<std::string> reports[2];
  std::map<std::string, std::vector<std::uint8_t>> files[2];
  // The same list runs once with one job and once with two, each into its own folder.
  for (int jobs : {1, 2}) {
    const std::string out = Folder("out" + std::to_string(jobs));
    Recorder recorder;
    RunOptions options;
    options.jobs = jobs;
    // Both runs get the same empty metadata hook, so only the job count differs between them.
    options.transferMetadata = {};
    const RunResult result = run.ConvertList(entries, DestinationMode::ChosenFolder, out, settings, recorder, options);
    EXPECT_EQ(result.failures, 2);
    for (std::string line : recorder.report) {
      // Each run wrote into its own folder, so that path is replaced by OUT/ wherever it occurs in
      // a line; out ends in a slash, so the separator is kept.
      for (std::size_t at; (at = line.find(out)) != std::string::npos;) line.replace(at, out.size(), "OUT/");
      reports[jobs - 1].push_back(line);
    }
    files[jobs - 1] = FilesBelow(out);
  }
  EXPECT_EQ(reports[0], reports[1]);
  EXPECT_EQ(files[0], files[1]);
  // Twelve entries less the absent and the broken one leave ten outputs; both a.bmp sources map to
  // a.jpg in the flat folder, so one of them gets the number.
  EXPECT_EQ(files[0].size(), 10u);
  EXPECT_TRUE(files[0].contains("[0001]_a.jpg")) << "the second a.* is numbered";
}

TEST_F(Run, EntriesShareOneMemoryBudget) {
  // Room for one 100 x 100 picture at a time, not two, and never the large
  // one: an entry holds its file (30 kB), its bitmap (40 kB), Qt's decode
  // beside it (80 kB) and its output (5 kB), a 200 x 200 one four times that.
  std::vector<std::string> entries;
  for (int i = 0; i < 4; ++i) entries.push_back(Picture("fits" + std::to_string(i) + ".bmp", 100, 100));
  // The large picture goes in the middle, so the entries after it still have to run once it is
  // turned down.
  entries.insert(entries.begin() + 2, Picture("large.bmp", 200, 200));
  for (int jobs : {1, 3}) {
    SCOPED_TRACE(jobs);
    Recorder recorder;
    RunOptions options;
    options.jobs = jobs;
    // One 100 x 100 entry at 155 kB fits in 200 kB, two at 310 kB do not, and the large one at
    // four times that never fits.
    options.memoryBudget = 200'000;
    const RunResult result =
        run.ConvertList(entries, DestinationMode::ChosenFolder, Folder("out" + std::to_string(jobs)), settings,
                        recorder, options);
    EXPECT_EQ(result.converted, 4);
    // Only the large one fails, as too large, whether one job or three share the budget.
    EXPECT_EQ(recorder.failedKinds, std::vector<ErrorKind>{ErrorKind::TooLarge});
  }
}

TEST_F(Run, ReadsSizeOncePerRunAndEverythingElsePerEntry) {
  const std::string out = Folder("out");
  std::vector<std::string> entries = {Picture("a.bmp"), Picture("b.bmp"), Picture("c.bmp")};
  run.ConvertList(entries, DestinationMode::ChosenFolder, out, settings, observer);
  // One read before the run to settle the size, then one per entry: 1 + 3 = 4.
  EXPECT_EQ(settings.conversionReads, 1 + 3);
}

// A source's metadata is read once, with its pixels: a source removed or
// replaced by a picture with other metadata before the commit changes
// nothing, JPEG or not.
TEST_F(Run, TheCommitCarriesTheMetadataReadWithThePixels) {
  settings.options.AlwaysNumber = false;
  settings.options.KeepFolderStructure = false;
  settings.options.KeepExif = true;
  // Creates a 16 x 16 picture with an external command and stamps the given camera make into it;
  // the command must exit with 0.
  const auto camera = [&](const std::string& name, const std::string& make) {
    const std::string path = (dir / name).string();
    EXPECT_EQ(std::system(("convert -size 16x16 xc:orange " + path + " && exiftool -q -overwrite_original -Make=" +
                           make + " " + path).c_str()),
              0);
    return path;
  };
  const std::vector<std::uint8_t> other = test::ReadFile(camera("other.jpg", "Andere-Kamera"));
  struct Case {
    const char* name;
    std::string source;
    bool removed;  // else replaced by the other camera's JPEG
  } cases[] = {
      {"a TIFF replaced", "replaced.tif", false},
      {"a JPEG replaced", "replaced.jpg", false},
      {"a JPEG removed", "removed.jpg", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string source = camera(c.source, "Lumivo-Kamera");
    RunOptions options;
    // The hook runs as the output is committed; it changes or removes the source first, then
    // carries over the metadata the run already read.
    options.transferMetadata = [&](std::span<const std::uint8_t> jpeg, int width, int height,
                                   SourceMetadata metadata, const MetadataChoices& choices) {
      if (c.removed)
        std::filesystem::remove(source);
      else
        dir.Write(c.source, other);
      return CarryMetadata(jpeg, width, height, std::move(metadata), choices);
    };
    const std::string out = Folder(std::string("from-") + c.source);
    ASSERT_TRUE(run.ConvertList({source}, DestinationMode::ChosenFolder, out, settings, observer, options).ok());
    const std::vector<std::uint8_t> written =
        test::ReadFile(out + std::filesystem::path(source).replace_extension(".jpg").filename().string());
    const auto holds = [&](std::string_view text) {
      return std::search(written.begin(), written.end(), text.begin(), text.end()) != written.end();
    };
    // Only the make read with the pixels may show up in the output.
    EXPECT_TRUE(holds("Lumivo-Kamera"));
    EXPECT_FALSE(holds("Andere-Kamera"));
  }
}

TEST_F(Run, KeepExifCarriesAJpegSourcesMetadata) {
  settings.options.AlwaysNumber = false;
  settings.options.KeepFolderStructure = false;
  Bitmap picture = test::MakeBitmap(16, 16, [](int x, int y) { return Bgr{x * 9, y * 9, 60}; });
  JpegImage jpeg;
  ASSERT_TRUE(CompressOutput(picture, jpeg, 80).ok());
  // A JPEG comment segment: marker FF FE, then length 8, which counts the two length bytes and the
  // six letters.
  const std::vector<std::uint8_t> comment{0xFF, 0xFE, 0x00, 0x08, 'K', 'a', 'm', 'e', 'r', 'a'};
  std::vector<std::uint8_t> source = jpeg.stream();
  // Inserted right after the two-byte start marker, so it becomes the source's first segment.
  source.insert(source.begin() + 2, comment.begin(), comment.end());
  const std::string photo = dir.Write("photo.jpg", source).string();
  const auto carries = [&](const std::vector<std::uint8_t>& bytes) {
    return std::search(bytes.begin(), bytes.end(), comment.begin(), comment.end()) != bytes.end();
  };
  for (const bool keep : {true, false}) {
    SCOPED_TRACE(keep);
    settings.options.KeepExif = keep;
    const std::string out = Folder(keep ? "kept" : "plain");
    ASSERT_TRUE(run.ConvertList({photo}, DestinationMode::ChosenFolder, out, settings, observer).ok());
    // The comment bytes appear in the output exactly when KeepExif is on.
    EXPECT_EQ(carries(test::ReadFile(out + "photo.jpg")), keep);
  }
}

}  // namespace
}  // namespace lumivo
