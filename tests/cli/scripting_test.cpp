// lumivo-batch end to end for the people who script it: fitting, relative
// trees, dry runs, the JSON Lines report, verbose output, sources given
// twice, the stored profiles and the settings overview.

#include <QJsonDocument>
#include <QJsonObject>

#include <fstream>
#include <optional>

#include "cli_fixture.h"
#include "core/text_basics.h"
#include "core/text_format.h"
#include "resources/texts.h"
#include "settings/profiles.h"
#include "settings/settings_file.h"
#include "settings/xml_config.h"

namespace lumivo::test {
namespace {

using Args = std::vector<std::string>;

// Substring test, used to look for a message text inside a captured stream without depending on
// the rest of that stream.
bool Contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

// Files and folders below `folder`, as relative paths, sorted.
std::vector<std::string> EverythingBelow(const fs::path& folder) {
  // Holds both files and folders, so a dry run that only creates an empty folder would still show
  // up as a difference.
  std::vector<std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    entries.push_back(fs::relative(entry.path(), folder).string());
  // The recursive iterator gives no fixed order, so sorting is what lets two listings of the same
  // tree compare equal.
  std::sort(entries.begin(), entries.end());
  return entries;
}

// Shared helpers for the scripting tests; the CLI process, temp tree and home/config folders come
// from CliTest.
class ScriptingTest : public CliTest {
 protected:
  // Runs the program with a fixed preamble that writes all outputs into one flat destination,
  // numbering on a name clash, so each test only lists the options it is about.
  Outcome RunFlat(const fs::path& destination, const Args& arguments) const {
    Args all = {"--quiet", "--defaults", "--flat", "--number-on-collision", "--dest", destination.string()};
    // The caller's arguments follow the preamble, so sources end up last and a later option in
    // them can override an earlier one.
    all.insert(all.end(), arguments.begin(), arguments.end());
    return Run(all);
  }
  // Writes a file that begins with the two bytes every BMP file begins with but is not a valid
  // bitmap, so the run must report it as a failed source.
  fs::path Broken(std::string_view name) const { return temp().Write(name, "BM kein Bild"); }
};

TEST_F(ScriptingTest, FitKeepsTheProportionsAndEnlargesOnlyWhenAsked) {
  const std::string landscape = WriteBmp("quer.bmp", Grainy(200, 100)).string();
  const std::string portrait = WriteBmp("hoch.bmp", Grainy(90, 200)).string();
  const std::string small = WriteBmp("klein.bmp", Grainy(40, 30)).string();
  const std::string photo = WriteJpeg("foto.jpg", Grainy(200, 100)).string();
  // Each row gives the expected pixel size after the run. For 200 x 100 with --fit 80 the factor
  // is 80 / 200 = 0.4, giving 80 x 40. For a box such as 50x40 the smaller factor wins: min(50 /
  // 200, 40 / 100) = 0.25, giving 50 x 25. A 40 x 30 source is only enlarged with --enlarge: 80 /
  // 40 = 2, giving 80 x 60. In the last three rows, whichever of --fit and --size comes later
  // decides.
  const struct {
    std::string source;
    Args args;
    int width, height;
  } cases[] = {
      {landscape, {"--fit", "80"}, 80, 40},
      {portrait, {"--fit", "80"}, 36, 80},
      {small, {"--fit", "80"}, 40, 30},
      {small, {"--fit", "80", "--enlarge"}, 80, 60},
      {landscape, {"--fit", "80", "--enlarge"}, 80, 40},
      {landscape, {"--fit", "50x40"}, 50, 25},
      {portrait, {"--fit=100x50"}, 22, 50},  // 90 / 200 x 50 = 22.5: ties to even
      {small, {"--fit", "40x30"}, 40, 30},
      {photo, {"--fit", "80"}, 80, 40},
      {landscape, {"--fit", "80", "--size", "50%"}, 100, 50},
      {landscape, {"--size", "50%", "--fit", "80"}, 80, 40},
      {landscape, {"--size", "30x30", "--fit", "80"}, 80, 40},
  };
  // A fresh destination per row keeps an earlier row's output from forcing a numbered name or a
  // second file.
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source + " " + testing::PrintToString(c.args));
    const fs::path destination = temp() / ("aus" + std::to_string(index++));
    Args args = c.args;
    // The source goes after the row's options, which the program reads before it.
    args.push_back(c.source);
    const Outcome outcome = RunFlat(destination, args);
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const auto files = FilesBelow(destination);
    // With exactly one file below the destination, files[0] is the output of this row.
    ASSERT_EQ(files.size(), 1u);
    // The size is checked on the decoded output, not taken from anything the program prints.
    const Bitmap picture = Decode(destination / files[0]);
    EXPECT_EQ(picture.width(), c.width);
    EXPECT_EQ(picture.height(), c.height);
  }
}

TEST_F(ScriptingTest, RelativeRebuildsEachFolderArgumentFromItself) {
  // year is the Fotos/2024 folder itself, so Fotos/2023 is never named and must not be converted.
  const fs::path year = WriteBmp("Fotos/2024/a.bmp", Uniform(6, 4, 90)).parent_path();
  WriteBmp("Fotos/2024/Mai/b.bmp", Uniform(6, 4, 90));
  WriteBmp("Fotos/2023/nicht.bmp", Uniform(6, 4, 90));
  const fs::path other = WriteBmp("Andere/c.bmp", Uniform(6, 4, 90)).parent_path();
  const fs::path single = WriteBmp("einzeln/d.bmp", Uniform(6, 4, 90));
  const fs::path destination = temp() / "web";
  // Each folder argument rebuilds its tree under its own last name (2024, Andere, even with a
  // trailing slash), and a single file lands at the top of the destination.
  const std::vector<std::string> expected = {"2024/Mai/b.jpg", "2024/a.jpg", "Andere/c.jpg", "d.jpg"};
  // Both structure options must give the same tree, which shows --relative takes precedence over
  // either of them.
  for (const char* structure : {"--keep-structure", "--flat"}) {
    // Clearing the destination stops the second pass from finding the first pass's files and
    // numbering its outputs.
    fs::remove_all(destination);
    const Outcome outcome = Run({"--quiet", "--defaults", "--number-on-collision", structure, "--relative", "-o",
                                 destination.string(), year.string(), other.string() + "/", single.string()});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(FilesBelow(destination), expected) << structure;
    // The first stdout line is the top-level a.bmp of the first argument, paired with its full
    // output path.
    EXPECT_EQ(Lines(outcome.out)[0], (year / "a.bmp").string() + " -> " + (destination / "2024/a.jpg").string());
  }
  // --relative with no destination is a usage error (status 2) with its own message.
  const Outcome withoutDestination = Run({"--relative", year.string()});
  EXPECT_EQ(withoutDestination.status, 2);
  EXPECT_TRUE(Contains(withoutDestination.err, texts::kCliRelativeWithoutDest)) << withoutDestination.err;
}

TEST_F(ScriptingTest, KeptStructureStartsBelowTheHomeFolder) {
  WriteBmp("home/Fotos/2024/a.bmp", Uniform(6, 4, 90));
  WriteBmp("home/b.bmp", Uniform(6, 4, 90));
  WriteBmp("home2/c.bmp", Uniform(6, 4, 90));
  // The link gives a second path to the same home, so a source reached through it must still map
  // below the home folder.
  fs::create_directory_symlink(home(), temp() / "verlinkt");
  // One destination serves every row, which is why the row through the link collides with the
  // first row's Fotos/2024/a.jpg and gets the [0001]_ prefix.
  const fs::path destination = temp() / "web";
  const struct {
    const char* what;
    fs::path source;
    std::string output;
  } cases[] = {
      {"below the home", home() / "Fotos/2024/a.bmp", "Fotos/2024/a.jpg"},
      {"below the home through a link", temp() / "verlinkt/Fotos/2024/a.bmp", "Fotos/2024/[0001]_a.jpg"},
      {"directly in the home", home() / "b.bmp", "b.jpg"},
      {"only starting like the home", temp() / "home2/c.bmp", Rebuilt("", temp() / "home2").string() + "/c.jpg"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome outcome = Run({"--quiet", "--defaults", "--keep-structure", "--number-on-collision", "-o",
                                 destination.string(), c.source.string()});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    // stdout holds exactly one line: the given source path, an arrow and the full output path.
    EXPECT_EQ(outcome.out, c.source.string() + " -> " + (destination / c.output).string() + "\n");
  }
}

TEST_F(ScriptingTest, DryRunListsWhatTheRunThenDoesAndTouchesNothing) {
  // Collisions inside the run, a taken name on disk, a broken source, folders still to be made.
  WriteBmp("flach/x/a.bmp", Uniform(8, 4, 60));
  WriteBmp("flach/y/a.bmp", Uniform(8, 4, 60));
  Broken("flach/kaputt.bmp");
  // a.jpg already sits beside a.bmp, so converting beside the sources meets a taken name on disk.
  WriteBmp("daneben/a.bmp", Uniform(8, 4, 60));
  WriteJpeg("daneben/a.jpg", Uniform(8, 4, 60));
  WriteBmp("baum/a/b.bmp", Uniform(8, 4, 60));
  // Under --always-number the first numbered name for baum/a/b.bmp is already taken, so the run
  // must pick another one and leave this file alone.
  const fs::path taken = temp().Write("ziel3/" + Rebuilt("", temp() / "baum/a").string() + "/[0001]_b.jpg", "belegt");
  const struct {
    const char* what;
    Args args;
  } cases[] = {
      {"flat into a folder not yet there",
       {"--flat", "--number-on-collision", "-o", (temp() / "neu/ziel").string(), (temp() / "flach").string()}},
      {"beside the sources", {"--number-on-collision", (temp() / "daneben").string()}},
      {"structure kept, always numbered", {"--keep-structure", "--always-number", "-o", (temp() / "ziel3").string(),
                                           (temp() / "baum").string()}},
      {"relative, several jobs", {"--relative", "-j", "3", "-o", (temp() / "ziel4").string(),
                                  (temp() / "flach").string(), (temp() / "baum").string()}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Args args = {"--quiet", "--defaults"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    // Taken anew for each row, so the snapshot includes whatever earlier rows wrote.
    const auto before = EverythingBelow(temp().path());
    Args dry = args;
    dry.push_back("--dry-run");
    const Outcome planned = Run(dry);
    // The dry run must leave the whole temp tree unchanged, folders included.
    EXPECT_EQ(EverythingBelow(temp().path()), before);
    const Outcome done = Run(args);
    // Same status and same stdout as the real run means the dry run predicts the exact names, the
    // numbering and the failed source, even with three jobs.
    EXPECT_EQ(planned.status, done.status);
    EXPECT_EQ(planned.out, done.out);
    // The real run does change the tree, so each row really writes something and the equality
    // above is no empty check.
    EXPECT_NE(EverythingBelow(temp().path()), before);
  }
  // The taken file must still be there after the real runs.
  ASSERT_TRUE(fs::exists(taken));
}

TEST_F(ScriptingTest, JsonLinesReportParsesAndMatchesTheReport) {
  const fs::path sources = temp() / "src";
  fs::create_directories(sources);
  const std::vector<std::string> names = {"a.bmp", "Zitat \" und \\ drin.bmp", "Zeile\numbruch.bmp", "kaputt.bmp",
                                          "ungültig \xFF.bmp", "ungültig \xFE.bmp"};
  for (const std::string& name : names) {
    const std::string path = sources.string() + "/" + name;
    // A broken file holds just 'BM'; the others get widths that vary with the name's length, e.g.
    // "a.bmp" has 5 characters, giving 8 + 5 % 3 = 10 pixels.
    const auto bytes = name == "kaputt.bmp" ? std::vector<std::uint8_t>{'B', 'M'} : MakeBmp(Uniform(8 + name.size() % 3, 4, 99));
    // Writing through the raw std::string path keeps the newline and the invalid bytes in the file
    // name exactly as given.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  const fs::path destination = temp() / "ziel";
  const fs::path report = temp() / "bericht.jsonl";
  // Two jobs run in parallel, yet the checks below read json[i] against names[i], so the report
  // must keep argument order.
  Args args = {"--report", report.string(), "-j", "2"};
  for (const std::string& name : names) args.push_back(sources.string() + "/" + name);
  const Outcome outcome = RunFlat(destination, args);
  // Status 1 comes from the one broken source; the rest still convert.
  EXPECT_EQ(outcome.status, 1) << outcome.err;

  const auto reportBytes = ReadFile(report);
  const auto json = Lines(std::string(reportBytes.begin(), reportBytes.end()));
  // Every source gets one JSON line, the failed one included.
  ASSERT_EQ(json.size(), names.size());
  const auto reportLines = Lines(outcome.out);
  // Counts lines in the plain stdout report, which lists only successes, so it advances more
  // slowly than i.
  std::size_t written = 0;
  for (std::size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(json[i]);
    QJsonParseError error;
    const QJsonObject entry = QJsonDocument::fromJson(QByteArray::fromStdString(json[i]), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError);
    const std::string source = sources.string() + "/" + names[i];
    const bool invalid = names[i].starts_with("ungültig");
    // Invalid bytes show up as U+FFFD in "source", so the two invalid names print the same text
    // there.
    const std::string shownSource = invalid ? sources.string() + "/ungültig \uFFFD.bmp" : source;
    EXPECT_EQ(entry["source"].toString().toStdString(), shownSource);
    // QJsonObject::keys() comes back sorted, so the two extra keys are added and the list sorted
    // again; fields that are null still count as keys.
    QStringList keys{"bytes", "height", "kind", "milliseconds", "ok", "output", "reason", "source", "width"};
    if (invalid) {
      keys += {"output_bytes", "source_bytes"};
      keys.sort();
    }
    EXPECT_EQ(entry.keys(), keys);
    EXPECT_GE(entry["milliseconds"].toDouble(), 0.0);
    // A failed entry has ok false, a non-empty reason, kind "broken" and null size fields, and it
    // has no line in the plain report.
    if (names[i] == "kaputt.bmp") {
      EXPECT_FALSE(entry["ok"].toBool());
      EXPECT_FALSE(entry["reason"].toString().isEmpty());
      EXPECT_EQ(entry["kind"].toString(), "broken");
      EXPECT_TRUE(entry["width"].isNull() && entry["height"].isNull() && entry["bytes"].isNull());
      continue;
    }
    EXPECT_TRUE(entry["ok"].toBool());
    EXPECT_TRUE(entry["reason"].isNull());
    EXPECT_TRUE(entry["kind"].isNull());
    // Flat output is the destination plus the source name with its extension replaced by .jpg.
    const std::string output = destination.string() + "/" + fs::path(names[i]).replace_extension(".jpg").string();
    if (invalid) {
      // Two names that differ in an invalid byte alone are told apart by their bytes.
      const auto bytes = [&](const char* field) {
        // Base64 is plain ASCII, so Latin-1 turns the string back into bytes without loss before
        // decoding.
        return QByteArray::fromBase64(entry[field].toString().toLatin1()).toStdString();
      };
      EXPECT_EQ(bytes("source_bytes"), source);
      EXPECT_EQ(bytes("output_bytes"), output);
    } else {
      EXPECT_EQ(entry["output"].toString().toStdString(), output);
    }
    // The plain report names the same files, in the same order, with control characters escaped.
    ASSERT_LT(written, reportLines.size());
    // The newline in one name would split the plain line, so both paths are escaped there, while
    // JSON carries them unchanged.
    EXPECT_EQ(reportLines[written++], EscapeControlCharacters(source) + " -> " + EscapeControlCharacters(output));
    // "bytes" is the size of the written file, and width and height are those of the decoded
    // output.
    EXPECT_EQ(entry["bytes"].toInteger(), static_cast<qint64>(fs::file_size(output)));
    const Bitmap picture = Decode(output);
    EXPECT_EQ(entry["width"].toInt(), picture.width());
    EXPECT_EQ(entry["height"].toInt(), picture.height());
  }
}

TEST_F(ScriptingTest, ADryRunReportsWhatItWouldWrite) {
  const std::string source = WriteBmp("a.bmp", Uniform(8, 4, 99)).string();
  const fs::path report = temp() / "bericht.jsonl";
  // -n is given here in place of --dry-run.
  const Outcome outcome = RunFlat(temp() / "ziel", {"-n", "--report", report.string(), source});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  // Nothing is written, not even the destination folder.
  EXPECT_FALSE(fs::exists(temp() / "ziel"));
  const auto bytes = ReadFile(report);
  const QJsonObject entry = QJsonDocument::fromJson(QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                                               static_cast<qsizetype>(bytes.size()))).object();
  EXPECT_EQ(entry["output"].toString().toStdString(), (temp() / "ziel/a.jpg").string());
  EXPECT_EQ(entry["width"].toInt(), 8);
  // The entry still gives an output path, the width and a byte count above 100 even though no file
  // exists.
  EXPECT_GT(entry["bytes"].toInteger(), 100);
}

TEST_F(ScriptingTest, AReportThatCannotBeWrittenIsAFailure) {
  const std::string source = WriteBmp("a.bmp", Uniform(8, 4, 99)).string();
  // The report goes into a folder that does not exist, so opening it fails.
  const Outcome missingFolder = RunFlat(temp() / "ziel", {"--report", (temp() / "fehlt/b.jsonl").string(), source});
  EXPECT_EQ(missingFolder.status, 1);
  // The error names the report file, and status 1 is returned.
  EXPECT_TRUE(Contains(missingFolder.err, "b.jsonl")) << missingFolder.err;
  EXPECT_FALSE(fs::exists(temp() / "ziel"));  // refused before anything was converted
  // /dev/full accepts an open but fails every write, which tests a report that opens but can't be
  // filled; this is skipped where the device is missing.
  if (fs::exists("/dev/full")) {
    const Outcome full = RunFlat(temp() / "ziel2", {"--report", "/dev/full", source});
    EXPECT_EQ(full.status, 1);
    EXPECT_TRUE(Contains(full.err, "/dev/full")) << full.err;
  }
}

TEST_F(ScriptingTest, VerboseGivesEveryEntryItsResultAndTime) {
  const std::string good = WriteBmp("gut.bmp", Uniform(8, 4, 99)).string();
  const std::string bad = Broken("kaputt.bmp").string();
  const fs::path destination = temp() / "ziel";
  // -v sends a line for every source to stderr, for the good one as well as the broken one.
  const Outcome outcome = RunFlat(destination, {"-v", good, bad});
  EXPECT_EQ(outcome.status, 1);
  const auto lines = Lines(outcome.err);
  ASSERT_EQ(lines.size(), 2u) << outcome.err;
  // A written entry reads "lumivo-batch: source -> output: W x H Pixel, ..." and ends in " ms".
  const std::string writtenStart = "lumivo-batch: " + good + " -> " + (destination / "gut.jpg").string() + ": 8 x 4 Pixel, ";
  EXPECT_TRUE(lines[0].starts_with(writtenStart)) << lines[0];
  EXPECT_TRUE(lines[0].ends_with(" ms")) << lines[0];
  EXPECT_TRUE(lines[1].starts_with("lumivo-batch: " + bad + ": ")) << lines[1];
  // A failed entry ends in " ms)", so its time comes in parentheses after the reason.
  EXPECT_TRUE(lines[1].ends_with(" ms)")) << lines[1];
  // Without -v only the failure is told.
  const Outcome quiet = RunFlat(temp() / "ziel2", {good, bad});
  // Without -v stderr keeps only the broken source's line.
  EXPECT_EQ(Lines(quiet.err).size(), 1u) << quiet.err;
}

TEST_F(ScriptingTest, ASourceGivenTwiceIsConvertedOnce) {
  const fs::path a = WriteBmp("src/a.bmp", Uniform(8, 4, 99));
  WriteBmp("src/b.bmp", Uniform(8, 4, 99));
  const fs::path folder = a.parent_path();
  fs::create_symlink(a, temp() / "verweis.bmp");
  const std::string link = (temp() / "verweis.bmp").string();
  const struct {
    Args args;
    std::vector<std::string> sources;  // as reported, in order
  } cases[] = {
      {{a.string(), a.string()}, {a.string()}},
      {{(folder / "../src/./a.bmp").string(), a.string()}, {a.string()}},
      {{a.string(), folder.string()}, {a.string(), (folder / "b.bmp").string()}},
      {{folder.string(), a.string()}, {a.string(), (folder / "b.bmp").string()}},
      {{folder.string(), folder.string() + "/"}, {a.string(), (folder / "b.bmp").string()}},
      {{link, a.string()}, {link}},
  };
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const fs::path destination = temp() / ("ziel" + std::to_string(index++));
    const Outcome outcome = RunFlat(destination, c.args);
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    std::vector<std::string> reported;
    // The source is the part of each stdout line before " -> ".
    for (const std::string& line : Lines(outcome.out)) reported.push_back(line.substr(0, line.find(" -> ")));
    EXPECT_EQ(reported, c.sources);
    // One output file per reported source shows that nothing was converted twice.
    EXPECT_EQ(FilesBelow(destination).size(), c.sources.size());
  }
}

TEST_F(ScriptingTest, PictureLogoStampsTheProgramLogo) {
  const std::string source = WriteBmp("grau.bmp", Uniform(160, 120, 128)).string();
  // Counts pixels whose first or third channel is more than 30 away from the grey 128 of the
  // source; the middle channel is not checked.
  const auto marked = [](const Bitmap& b, int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (const Bgr p = PixelAt(b, x, y); std::abs(p[0] - 128) > 30 || std::abs(p[2] - 128) > 30) ++count;
    return count;
  };
  // Logo at top left with no margin, so it must start at the corner.
  ASSERT_EQ(RunFlat(temp() / "logo", {"--picture", "logo", "--position", "tl", "--margin", "0,0", source}).status, 0);
  const Bitmap stamped = Decode(temp() / "logo/grau.jpg");
  // More than 200 marked pixels in the 64 x 64 corner, and none from (72, 72) to the bottom right,
  // so the stamp stays in that corner.
  EXPECT_GT(marked(stamped, 0, 0, 64, 64), 200);
  EXPECT_EQ(marked(stamped, 72, 72, 160, 120), 0);
}

class StoredSettingsTest : public ScriptingTest {
 protected:
  void SetUp() override {
    // The save and load functions take the folder as a prefix ending in '/'.
    const std::string folder = config().string() + "/";
    fs::create_directories(config());
    ConversionSettings small;
    small.SizeMode = SizeMode::Percent;
    small.SizePercent = 10;
    // "Web klein" stores 10 percent size, which ShowSettings later expects to see.
    ASSERT_TRUE(SaveProfile(folder, "Web klein", small));
    ASSERT_TRUE(SaveProfile(folder, "Archiv", ConversionSettings{}));
    SettingsState state;
    // The stored list names three profiles, but only two profile files exist.
    state.Profiles = {"Web klein", "Archiv", "Gelöscht"};  // the last one's file is gone
    ASSERT_TRUE(SaveSettings(folder, kSettingsFileName, state));
  }
};

TEST_F(StoredSettingsTest, ListProfilesPrintsTheProfileFiles) {
  const Outcome outcome = Run({"--list-profiles"});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  // Output is the profile files in sorted order; the stored list's order and its entry without a
  // file play no part.
  EXPECT_EQ(outcome.out, "Archiv\nWeb klein\n");
  // With the settings file gone the listing is the same.
  fs::remove(config() / std::string(kSettingsFileName));
  EXPECT_EQ(Run({"--list-profiles"}).out, "Archiv\nWeb klein\n") << "the files, not the stored list, count";
}

// Beside the good profiles, two the program cannot read: an unreadable
// number, and a file cut short.
class DamagedProfilesTest : public StoredSettingsTest {
 protected:
  void SetUp() override {
    StoredSettingsTest::SetUp();
    // Well-formed XML, but a value that is not an integer.
    temp().Write("config/Kaputt", "<Configuration><BildQuality ProgressBar_Quality=\"80\" CheckBox_H2O_Bild=\"ja\"/>"
                                  "</Configuration>");
    // Stops mid attribute name, so the XML can't be parsed.
    temp().Write("config/Halb", "<Configuration>\n  <BildQuality ProgressBar_Qua");
  }
  // Path of the settings file in the test's config folder.
  fs::path SettingsFile() const { return config() / std::string(kSettingsFileName); }
};

TEST_F(DamagedProfilesTest, ListProfilesMarksDamagedOnesAndListsWhateverTheSettingsFile) {
  // Damaged profiles are listed in the sorted list with a marker; the ASSERT pins its exact text.
  const std::string listed = "Archiv\n" + ProfileListText({"Halb", true}) + "\n" + ProfileListText({"Kaputt", true}) +
                             "\nWeb klein\n";
  ASSERT_EQ(listed, "Archiv\nHalb (beschädigt)\nKaputt (beschädigt)\nWeb klein\n");
  const struct {
    const char* label;
    // nullopt keeps the file SetUp wrote, an empty string removes it, and any other text replaces
    // it.
    std::optional<std::string> settings;  // nothing: no settings file
    bool warned;
  } cases[] = {
      {"readable", std::nullopt, false},  // as SetUp saved it
      {"first start", std::string(), false},
      {"cut short", "<Configuration><Options CheckBox_NoAutosave=\"1\"", true},
      {"unreadable number", "<Configuration><BildQuality ProgressBar_Quality=\"ja\"/></Configuration>", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // The rows run in order on one config folder, so each row sets the file's state itself.
    if (c.settings && c.settings->empty()) fs::remove(SettingsFile());
    if (c.settings && !c.settings->empty()) temp().Write("config/" + std::string(kSettingsFileName), *c.settings);
    SettingsState scratch;
    // Reading the file here gives the exact message the program should print, so the test doesn't
    // spell out the reader's text.
    const Status read = LoadSettings(config().string() + "/", kSettingsFileName, scratch);
    ASSERT_EQ(read.ok(), !c.warned);
    const Outcome outcome = Run({"--list-profiles"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, listed);
    // A bad settings file only adds one warning line on stderr; the status and the profile list
    // stay the same.
    EXPECT_EQ(outcome.err, c.warned ? "lumivo-batch: " +
                                          FormatText(texts::kCliSettingsUnreadable, SettingsFile().string(),
                                                     read.message()) + "\n"
                                    : "");
  }
}

TEST_F(DamagedProfilesTest, ADamagedProfileStopsTheRunWithTheWindowsMessageAndWritesNothing) {
  const std::string source = WriteBmp("quelle/bild.bmp", Uniform(6, 4, 90)).string();
  const std::string destination = (temp() / "ziel").string();
  // The expected reason for the cut-short profile comes from the same reader the program uses.
  const std::string halfRead = TXMLConfig::Open(config() / "Halb").message();
  const struct {
    std::string name, reason;
  } profiles[] = {{"Kaputt", "Der Wert 'ja' von BildQuality/CheckBox_H2O_Bild in der Datei '" +
                                 (config() / "Kaputt").string() + "' ist keine gültige Ganzzahl."},
                  {"Halb", halfRead}};
  // The calls convert to a destination, convert beside the source, make a dry run and show the
  // settings; each must be refused.
  const std::vector<Args> calls = {{"--dest", destination, source}, {source}, {"--dry-run", source}, {"--show-settings"}};
  const std::vector<std::string> before = FilesBelow(temp().path());
  const auto kaputt = ReadFile(config() / "Kaputt"), halb = ReadFile(config() / "Halb");
  for (const auto& profile : profiles) {
    for (Args args : calls) {
      // The profile option goes in front of each call's own arguments.
      args.insert(args.begin(), {"-p", profile.name});
      SCOPED_TRACE(testing::PrintToString(args));
      const Outcome outcome = Run(args);
      EXPECT_EQ(outcome.status, 2);
      EXPECT_EQ(outcome.out, "");
      // The damaged-profile message comes wrapped as a usage error, with status 2 and empty
      // stdout.
      EXPECT_EQ(outcome.err, Usage(FormatText(texts::kProfileDamaged, profile.name, profile.reason)));
    }
  }
  // Even the refused conversions leave the tree unchanged, and neither profile file is rewritten
  // or repaired.
  EXPECT_EQ(FilesBelow(temp().path()), before) << "no output";
  EXPECT_FALSE(fs::exists(destination));
  EXPECT_EQ(ReadFile(config() / "Kaputt"), kaputt);
  EXPECT_EQ(ReadFile(config() / "Halb"), halb);
}

TEST_F(StoredSettingsTest, ShowSettingsPrintsTheOverviewOfTheRun) {
  using namespace texts;
  const auto row = [](std::string_view label, std::string_view value) {
    return std::string(label) + ": " + std::string(value) + "\n";
  };
  // With --defaults and no profile the overview opens with the no-profile line, a blank line and
  // quality 50.
  const std::string header = std::string(kOverviewNoProfile) + "\n\n" + row(kOverviewQuality, "50");
  // Margins of 20 and the first position item, used for the picture watermark row.
  const std::string placement = row(kOverviewMarginX, "20") + row(kOverviewMarginY, "20") +
                                row(kOverviewPosition, kWatermarkPositionItems[0]);
  const struct {
    Args args;
    std::string out;
  } cases[] = {
      {{"--defaults"}, header + row(kOverviewOriginalSize, kOverviewOn) + row(kOverviewNoColouring, kOverviewOn) +
                           row(kOverviewNoWatermark, kOverviewOn)},
      {{"--defaults", "--fit", "800", "--picture", "logo", "a.jpg"},
       header + row(kOverviewOwnSize, kOverviewOn) + row(kOverviewWidth, "800") + row(kOverviewHeight, "800") +
           row(kCliOverviewKeepAspect, kOverviewOn) + row(kCliOverviewEnlarge, kOverviewOff) +
           row(kOverviewNoColouring, kOverviewOn) + row(kOverviewPictureWatermark, kOverviewOn) +
           row(kOverviewWatermarkFile, kOverviewBuiltinPicture) + row(kOverviewWatermarkScale, kWatermarkScaleItems[3]) +
           row(kOverviewTransparency, kOverviewOn) + placement},
      {{"--defaults", "-p", "Web klein", "-q", "80"},
       row(kOverviewSelectedProfile, "Web klein") + "\n" + row(kOverviewQuality, "80") +
           row(kOverviewPercentSize, kOverviewOn) + row(kOverviewSizePercent, "10") +
           row(kOverviewNoColouring, kOverviewOn) + row(kOverviewNoWatermark, kOverviewOn)},
  };
  for (const auto& c : cases) {
    Args args = c.args;
    args.push_back("--show-settings");
    const Outcome outcome = Run(args);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, c.out) << testing::PrintToString(c.args);
  }
  // A profile with no file is a usage error (status 2).
  EXPECT_EQ(Run({"-p", "Fehlt", "--show-settings"}).status, 2);
}

}  // namespace
}  // namespace lumivo::test
