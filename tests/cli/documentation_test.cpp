// What a new user reads: the help in 80 columns, the man pages without
// warnings and with the program's version, the bash completion, all three
// naming every option, and `cmake --install` and the Debian package putting
// the man pages, the completion and the rest in place.

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>

#include "cli/command_line.h"
#include "cli_fixture.h"
#include "core/text_basics.h"
#include "filelist/file_type_table.h"
#include "settings/profiles.h"
#include "settings/settings_file.h"

namespace lumivo::test {
namespace {

// The pages as the build fills them in from docs/man/*.1.in (English) and
// docs/man/de/*.1.in (German).
const fs::path kManPage = fs::path(LUMIVO_BUILD_DIR) / "man/lumivo-batch.1";
const fs::path kWindowManPage = fs::path(LUMIVO_BUILD_DIR) / "man/lumivo.1";
const fs::path kGermanManPage = fs::path(LUMIVO_BUILD_DIR) / "man/de/lumivo-batch.1";
const fs::path kGermanWindowManPage = fs::path(LUMIVO_BUILD_DIR) / "man/de/lumivo.1";
// The four pages, English then German, checked by the tests that go over every page.
const fs::path kAllManPages[] = {kManPage, kWindowManPage, kGermanManPage, kGermanWindowManPage};
// The completion is read from the source tree, and the install test expects the installed copy to
// match it exactly.
const fs::path kCompletion = fs::path(LUMIVO_SOURCE_DIR) / "data/completion/lumivo-batch";

// Reads the whole file as bytes so contents compare exactly. A file that cannot be opened gives an
// empty string.
std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Wraps text in single quotes for the shell and turns each ' into '\'' (close, escaped quote,
// reopen), so it's becomes 'it'\''s'.
std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

struct ShellResult {
  // The exit code, or -1 when the command could not be started or did not exit normally.
  int status = -1;
  std::string out;  // standard output and standard error together
};

// Runs the command through popen with standard error merged into standard output, and reads until
// end of file before waiting for the exit with pclose.
ShellResult Shell(const std::string& command) {
  ShellResult result;
  std::FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.out.append(buffer, got);
  const int status = ::pclose(pipe);
  // A command ended by a signal counts as -1, like a failed start.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// command -v exits with 0 only when the shell finds the program, so tests can skip when a tool is
// missing.
bool OnPath(const std::string& program) { return Shell("command -v " + program).status == 0; }

// "--dry-run" as roff writes it: "\-\-dry\-run".
std::string InRoff(const std::string& option) {
  // Roff source spells each hyphen-minus as "\-", so the page source is searched in that form.
  std::string roff;
  for (const char c : option) roff += c == '-' ? std::string("\\-") : std::string(1, c);
  return roff;
}

using DocumentationTest = CliTest;

TEST_F(DocumentationTest, HelpListsEveryOptionWithin80Columns) {
  const Outcome help = Run({"--help"});
  ASSERT_EQ(help.status, 0);
  std::istringstream lines(help.out);
  // Width is counted in UTF-8 characters, not bytes, so a non-ASCII letter counts once.
  for (std::string line; std::getline(lines, line);) EXPECT_LE(Utf8CharacterCount(line), 80u) << line;
  // Each option as a word of its own: "--exif" is not found in "--no-exif".
  const auto named = [&](const std::string& option) {
    // A match counts only with a space or comma before it and a space, comma, newline or "=" after
    // it. For example, "-p" found inside "--profile" is rejected because a '-' precedes it.
    for (std::size_t at = help.out.find(option); at != std::string::npos; at = help.out.find(option, at + 1)) {
      const char before = at == 0 ? ' ' : help.out[at - 1];
      const char after = at + option.size() < help.out.size() ? help.out[at + option.size()] : ' ';
      if ((before == ' ' || before == ',') && (after == ' ' || after == ',' || after == '\n' || after == '=')) return true;
    }
    return false;
  };
  // The option list comes from OptionNames, so a new option fails here until the help names it.
  for (const std::string& option : cli::OptionNames()) EXPECT_TRUE(named(option)) << option;
}

TEST_F(DocumentationTest, ManPageNamesEveryOptionInBothLanguages) {
  // Only the two lumivo-batch pages are searched for options.
  for (const fs::path& page : {kManPage, kGermanManPage}) {
    const std::string manPage = ReadText(page);
    for (const std::string& option : cli::OptionNames())
      EXPECT_NE(manPage.find(InRoff(option)), std::string::npos) << page << ": " << option;
  }
}

TEST_F(DocumentationTest, ManPagesRenderWithoutWarnings) {
  // Skipped, not failed, where man is missing.
  if (!OnPath("man")) GTEST_SKIP() << "man is not installed";
  for (const fs::path& page : kAllManPages) {
    // MANWIDTH=80 renders at the help's width, and LC_ALL fixes the locale man runs under.
    const ShellResult rendered =
        Shell("LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l " + Quoted(page.string()) + " 2>&1 >/dev/null");
    // Each page must render with status 0 and produce no output.
    EXPECT_EQ(rendered.status, 0) << page;
    EXPECT_EQ(rendered.out, "") << page;
  }
}

TEST_F(DocumentationTest, ManPagesCarryTheProgramsVersionAndADateInTheirLanguage) {
  const Outcome version = Run({"--version"});
  ASSERT_EQ(version.status, 0);
  ASSERT_EQ(version.out.rfind("lumivo-batch ", 0), 0u) << version.out;
  // The version is the rest of the first line after the 13 characters of "lumivo-batch ".
  const std::string number = version.out.substr(13, version.out.find('\n') - 13);
  // Group 1 is the optional -BATCH, group 2 the month spelt in the page's language, and group 3
  // the version inside "Lumivo ...". The year must have four digits.
  static const std::regex kGermanTitle(R"re(\.TH LUMIVO(-BATCH)? 1 "(Januar|Februar|März|April|Mai|Juni|Juli|)re"
                                       R"re(August|September|Oktober|November|Dezember) [0-9]{4}" "Lumivo ([^"]+)" )re"
                                       R"re("Benutzerbefehle")re");
  static const std::regex kEnglishTitle(R"re(\.TH LUMIVO(-BATCH)? 1 "(January|February|March|April|May|June|July|)re"
                                        R"re(August|September|October|November|December) [0-9]{4}" "Lumivo ([^"]+)" )re"
                                        R"re("User Commands")re");
  for (const fs::path& page : kAllManPages) {
    const std::string text = ReadText(page);
    // German pages are told apart by their parent folder being named de.
    const bool german = page.parent_path().filename() == "de";
    std::smatch title;
    ASSERT_TRUE(std::regex_search(text, title, german ? kGermanTitle : kEnglishTitle)) << page;
    EXPECT_EQ(title[3], number) << page;
    EXPECT_EQ(text.find('@'), std::string::npos) << page << ": a placeholder left unfilled";
  }
}

TEST_F(DocumentationTest, CompletionOffersOptionsValuesAndProfileNames) {
  if (!OnPath("bash")) GTEST_SKIP() << "bash is not installed";
  // The profiles and the settings file go into the test's config folder, which the completion
  // reaches through LUMIVO_CONFIG_DIR.
  const std::string folder = config().string() + "/";
  fs::create_directories(config());
  ASSERT_TRUE(SaveProfile(folder, "Web klein", ConversionSettings{}));
  ASSERT_TRUE(SaveProfile(folder, "Winter", ConversionSettings{}));
  ASSERT_TRUE(SaveProfile(folder, "Archiv", ConversionSettings{}));
  // "Wrack" begins with W, yet the expected answer for "-p W" leaves it out.
  temp().Write("config/Wrack", "<Configuration><BildQuality");  // damaged: listed, but of no use after -p
  SettingsState state;
  state.Profiles = {"Web klein", "Winter", "Archiv"};
  // The settings file lists the three profile names.
  ASSERT_TRUE(SaveSettings(folder, kSettingsFileName, state));

  const struct {
    std::vector<std::string> words;  // the command line, the last word being completed
    std::string offered;             // one a line, sorted
  } cases[] = {
      {{"--fi"}, "--fit\n"},
      {{"--dr"}, "--dry-run\n"},
      {{"--list"}, "--list-profiles\n"},
      {{"-p", "W"}, "Web\\ klein\nWinter\n"},
      {{"--profile", "Web\\ k"}, "Web\\ klein\n"},
      {{"--profile", ""}, "Archiv\nWeb\\ klein\nWinter\n"},
      {{"--position", "b"}, "bl\nbr\n"},
      {{"--picture", "lo"}, "logo\n"},
      {{"--fit", "1"}, ""},
      {{"--types", "j"}, "jfif\njpeg\njpg\njxl\n"},
      {{"--types", "jpg,H"}, "jpg,heic\njpg,heif\njpg,hif\n"},
      {{"--types", "png,jpg,we"}, "png,jpg,webp\n"},
      {{"--types", "x"}, ""},
  };
  // The built program's folder goes first on PATH, so any program the completion calls by name
  // resolves to this build.
  const std::string programFolder = fs::path(LUMIVO_BATCH).parent_path().string();
  for (const auto& c : cases) {
    // COMP_WORDS starts with the program name, so COMP_CWORD equals the number of words: for
    // {"-p", "W"} it is 2, which points at "W".
    std::string words = "lumivo-batch";
    for (const std::string& word : c.words) words += " " + Quoted(word);
    const std::string script = "source " + Quoted(kCompletion.string()) + "; COMP_WORDS=(" + words +
                               "); COMP_CWORD=" + std::to_string(c.words.size()) +
                               "; _lumivo_batch; printf '%s\\n' \"${COMPREPLY[@]}\" | sort | sed '/^$/d'";
    // LC_ALL=C fixes the sort order, and bash runs inside the test's temporary folder.
    const ShellResult offered = Shell("cd " + Quoted(temp().path().string()) + " && PATH=" + Quoted(programFolder) +
                                      ":\"$PATH\" LC_ALL=C LUMIVO_CONFIG_DIR=" + Quoted(config().string()) + " bash -c " +
                                      Quoted(script));
    EXPECT_EQ(offered.status, 0);
    EXPECT_EQ(offered.out, c.offered) << testing::PrintToString(c.words);
  }
  // "--" offers every option, and nothing else.
  const std::string script = "source " + Quoted(kCompletion.string()) +
                             "; COMP_WORDS=(lumivo-batch --); COMP_CWORD=1; _lumivo_batch; printf '%s\\n' "
                             "\"${COMPREPLY[@]}\"";
  // Both lists are sorted before the comparison, so order does not matter, but a duplicate or a
  // missing name still fails.
  std::vector<std::string> offered;
  std::istringstream lines(Shell("bash -c " + Quoted(script)).out);
  for (std::string line; std::getline(lines, line);) offered.push_back(line);
  std::vector<std::string> expected = cli::OptionNames();
  std::sort(offered.begin(), offered.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(offered, expected);
}

TEST_F(DocumentationTest, ManPageAndCompletionOfferEveryFileType) {
  std::string inTableOrder;
  // The extensions are joined by single spaces in table order. "${COMPREPLY[*]}" joins with the
  // first character of IFS, a space by default, and nothing sorts it, so the completion must keep
  // the table's order.
  for (const FileType& type : FileTypeTable) inTableOrder += (inTableOrder.empty() ? "" : " ") + std::string(type.extension);
  const std::string script = "source " + Quoted(kCompletion.string()) +
                             "; COMP_WORDS=(lumivo-batch --types ''); COMP_CWORD=2; _lumivo_batch; "
                             "printf '%s' \"${COMPREPLY[*]}\"";
  EXPECT_EQ(Shell("bash -c " + Quoted(script)).out, inTableOrder);

  // The man page lists them as words, wrapped by roff anywhere.
  std::string manPage = ReadText(kManPage);
  // Newlines become spaces, so a list wrapped across source lines still matches as one string such
  // as "a, b, c.", with the full stop right after the last extension.
  std::replace(manPage.begin(), manPage.end(), '\n', ' ');
  std::string listed;
  for (const FileType& type : FileTypeTable) listed += (listed.empty() ? "" : ", ") + std::string(type.extension);
  EXPECT_NE(manPage.find(listed + "."), std::string::npos) << listed;
}

// Installs the build into a temporary prefix. Each man page must arrive gzipped in its language's
// man1 folder and decompress to the built page byte for byte.
TEST_F(DocumentationTest, InstallPutsTheManPagesAndTheCompletionInPlace) {
  const fs::path prefix = temp() / "prefix";
  const ShellResult installed = Shell(std::string(Quoted(CMAKE_COMMAND)) + " --install " + Quoted(LUMIVO_BUILD_DIR) +
                                      " --prefix " + Quoted(prefix.string()));
  ASSERT_EQ(installed.status, 0) << installed.out;
  EXPECT_TRUE(fs::is_regular_file(prefix / "bin/lumivo-batch"));
  for (const fs::path& page : kAllManPages) {
    const bool german = page.parent_path().filename() == "de";
    const fs::path gzipped = prefix / (german ? "share/man/de/man1" : "share/man/man1") / (page.filename().string() + ".gz");
    EXPECT_EQ(Shell("gzip -dc " + Quoted(gzipped.string())).out, ReadText(page)) << gzipped;
  }
  // The installed translation must equal the one built next to the program.
  EXPECT_EQ(ReadText(prefix / "share/lumivo/translations/lumivo_en.qm"),
            ReadText(fs::path(LUMIVO_BATCH).parent_path() / "lumivo_en.qm"));
  // The installed program finds its translation there.
  const ShellResult help = Shell(Quoted((prefix / "bin/lumivo-batch").string()) + " --language en --help");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("Usage: lumivo-batch", 0), 0u) << help.out;
  // The completion is installed unchanged.
  EXPECT_EQ(ReadText(prefix / "share/bash-completion/completions/lumivo-batch"), ReadText(kCompletion));
}

// The desktop's own language comes first: English untagged, German as the
// [de] and xml:lang="de" variant of every text, and both files valid.
TEST_F(DocumentationTest, DesktopFileAndMetainfoAreEnglishWithGermanVariants) {
  // The desktop file comes from the source tree, and the metainfo from the build folder.
  const fs::path desktop = fs::path(LUMIVO_SOURCE_DIR) / "data/io.github.lumivo.Lumivo.desktop";
  const fs::path metainfo = fs::path(LUMIVO_BUILD_DIR) / "data/io.github.lumivo.Lumivo.metainfo.xml";
  const std::string entries = ReadText(desktop);
  // Each string starts with a newline, so the key must begin its own line. The GenericName strings
  // also end with one, so their whole value must match.
  for (const char* line : {"\nGenericName=Batch Image Converter\n", "\nGenericName[de]=Stapel-Bildkonverter\n",
                           "\nComment=Convert whole lists", "\nComment[de]=Ganze Listen", "\nKeywords[de]="})
    EXPECT_NE(entries.find(line), std::string::npos) << line;
  // English entries carry no [en] tag.
  EXPECT_EQ(entries.find("[en]"), std::string::npos);
  const std::string component = ReadText(metainfo);
  EXPECT_NE(component.find("<summary>Convert whole lists"), std::string::npos);
  EXPECT_NE(component.find("<summary xml:lang=\"de\">Ganze Listen"), std::string::npos);
  EXPECT_EQ(component.find("xml:lang=\"en\""), std::string::npos);
  // Each English paragraph and item of the description has its German twin.
  const auto count = [&](const std::string& what) {
    std::size_t found = 0;
    // Searching again from at + 1 counts every occurrence. "<p>" cannot match "<p xml:lang=...>"
    // because '>' must follow p directly.
    for (auto at = component.find(what); at != std::string::npos; at = component.find(what, at + 1)) ++found;
    return found;
  };
  EXPECT_EQ(count("<p>"), count("<p xml:lang=\"de\">"));
  EXPECT_EQ(count("<li>"), count("<li xml:lang=\"de\">"));
  // The validators run only where they are installed; otherwise this part passes without notice.
  if (OnPath("desktop-file-validate")) {
    const ShellResult valid = Shell("desktop-file-validate " + Quoted(desktop.string()));
    EXPECT_EQ(valid.status, 0) << valid.out;
  }
  if (OnPath("appstreamcli")) {
    const ShellResult valid = Shell("appstreamcli validate --no-net " + Quoted(metainfo.string()));
    EXPECT_EQ(valid.status, 0) << valid.out;
  }
}

// What scripts/package.sh ships, made here from the test build: every file in
// its Debian place, nothing outside /usr, and the libraries found for it.
TEST_F(DocumentationTest, DebianPackageHoldsEveryFileInItsPlace) {
  // Skipped when either dpkg tool is missing.
  if (!OnPath("dpkg-shlibdeps") || !OnPath("dpkg-deb")) GTEST_SKIP() << "dpkg-dev is not installed";
  const fs::path out = temp() / "package";
  // cpack builds the .deb from the test build's CPackConfig.cmake into a temporary folder.
  const ShellResult made = Shell(std::string(Quoted(CPACK_COMMAND)) + " -G DEB --config " +
                                 Quoted(std::string(LUMIVO_BUILD_DIR) + "/CPackConfig.cmake") + " -B " +
                                 Quoted(out.string()));
  ASSERT_EQ(made.status, 0) << made.out;
  std::string architecture = Shell("dpkg --print-architecture").out;
  // The trailing newline is trimmed so the architecture fits into the file name
  // lumivo_<version>_<architecture>.deb.
  architecture.erase(architecture.find_last_not_of('\n') + 1);
  const fs::path deb = out / ("lumivo_" + std::string(LUMIVO_VERSION) + "_" + architecture + ".deb");
  ASSERT_TRUE(fs::is_regular_file(deb)) << made.out;

  std::vector<std::string> files;
  // The data archive is listed with tar and entries ending in "/" are dropped, so only files
  // remain. Sorted and compared whole, any extra or missing file fails.
  std::istringstream listing(Shell("dpkg-deb --fsys-tarfile " + Quoted(deb.string()) + " | tar -t | grep -v '/$'").out);
  for (std::string line; std::getline(listing, line);) files.push_back(line);
  std::sort(files.begin(), files.end());
  const std::vector<std::string> expected{
      "./usr/bin/lumivo",
      "./usr/bin/lumivo-batch",
      "./usr/share/applications/io.github.lumivo.Lumivo.desktop",
      "./usr/share/bash-completion/completions/lumivo-batch",
      "./usr/share/doc/lumivo/changelog.gz",
      "./usr/share/doc/lumivo/copyright",
      "./usr/share/icons/hicolor/64x64/apps/io.github.lumivo.Lumivo.png",
      "./usr/share/lumivo/translations/lumivo_en.qm",
      "./usr/share/man/de/man1/lumivo-batch.1.gz",
      "./usr/share/man/de/man1/lumivo.1.gz",
      "./usr/share/man/man1/lumivo-batch.1.gz",
      "./usr/share/man/man1/lumivo.1.gz",
      "./usr/share/metainfo/io.github.lumivo.Lumivo.metainfo.xml",
  };
  EXPECT_EQ(files, expected);

  // dpkg-deb -f prints one control field with a trailing newline, hence the "\n" in the
  // expectations.
  const auto field = [&](const std::string& name) { return Shell("dpkg-deb -f " + Quoted(deb.string()) + " " + name).out; };
  EXPECT_EQ(field("Version"), std::string(LUMIVO_VERSION) + "\n");
  EXPECT_EQ(field("Section"), "graphics\n");
  const std::string depends = field("Depends");
  // Each library is looked for as a substring of Depends, so version constraints around it do not
  // matter.
  for (const char* library : {"libqt6widgets6", "libqt6network6", "libqt6svg6", "libheif1", "libjxl", "libwebpdemux2",
                              "libjpeg62-turbo", "libemf2svg1", "libwmf"})
    EXPECT_NE(depends.find(library), std::string::npos) << library << " missing in: " << depends;
}

}  // namespace
}  // namespace lumivo::test
