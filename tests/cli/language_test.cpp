// lumivo-batch speaks the locale's language: German for German locales,
// English otherwise; LUMIVO_LANGUAGE and --language override.

#include "cli_fixture.h"
#include "core/text_basics.h"

namespace lumivo::test {
namespace {

// Runs lumivo-batch with a chosen locale instead of the fixture's fixed language.
class LanguageTest : public CliTest {
 protected:
  // The locale as a desktop session sets it, without the tests' fixed language.
  Outcome RunIn(std::map<std::string, std::string> locale, const std::vector<std::string>& arguments,
                bool terminal = false) const {
    std::map<std::string, std::string> environment = Environment();
    // Every variable that could pick the language is first set to empty and only then given the
    // case's values, so a case with no entries sees no locale at all and the fixture's own
    // language cannot leak in.
    for (const char* name : {"LUMIVO_LANGUAGE", "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) environment[name] = "";
    for (auto& [name, value] : locale) environment[name] = value;
    // terminal is handed to BatchProcess unchanged; only the progress-line test sets it.
    BatchProcess process(arguments, environment, terminal);
    return process.Wait();
  }
};

// Only the first line of help is compared; it is enough to tell the two languages apart.
const std::string kEnglishHelp = "Usage: lumivo-batch [OPTION]... PATH...\n";
const std::string kGermanHelp = "Aufruf: lumivo-batch [OPTION]... PFAD...\n";

TEST_F(LanguageTest, HelpFollowsTheLocaleAndTheOverrides) {
  const struct {
    std::map<std::string, std::string> locale;
    std::vector<std::string> arguments;
    std::string firstLine;
  } cases[] = {
      {{{"LANG", "en_US.UTF-8"}}, {"--help"}, kEnglishHelp},
      {{{"LANG", "de_DE.UTF-8"}}, {"--help"}, kGermanHelp},
      {{{"LANG", "fr_FR.UTF-8"}}, {"--help"}, kEnglishHelp},
      {{}, {"--help"}, kEnglishHelp},
      {{{"LANG", "en_US.UTF-8"}, {"LUMIVO_LANGUAGE", "de"}}, {"--help"}, kGermanHelp},
      {{{"LANG", "de_DE.UTF-8"}, {"LUMIVO_LANGUAGE", "en"}}, {"--help"}, kEnglishHelp},
      {{{"LUMIVO_LANGUAGE", "en"}}, {"--language", "de", "--help"}, kGermanHelp},
      {{{"LANG", "de_DE.UTF-8"}}, {"--language=en", "--help"}, kEnglishHelp},
  };
  // The cases give the order of precedence: --language beats LUMIVO_LANGUAGE, which beats LANG;
  // any non-German locale, or none, gives English.
  for (const auto& c : cases) {
    const Outcome help = RunIn(c.locale, c.arguments);
    EXPECT_EQ(help.status, 0);
    // Keeps the first line with its newline; with no newline, find gives npos, npos + 1 wraps to
    // 0, and the empty result fails the comparison.
    EXPECT_EQ(help.out.substr(0, help.out.find('\n') + 1), c.firstLine) << testing::PrintToString(c.locale);
    EXPECT_EQ(help.err, "");
  }
  // Both helps fit 80 columns and explain --language.
  for (const char* language : {"de", "en"}) {
    const Outcome help = RunIn({}, {"--language", language, "--help"});
    // Counting UTF-8 characters rather than bytes, so a German line with umlauts is held to 80
    // columns and not to 80 bytes.
    for (const std::string& line : Lines(help.out)) EXPECT_LE(Utf8CharacterCount(line), 80u) << line;
    EXPECT_NE(help.out.find("--language de|en"), std::string::npos);
  }
}

TEST_F(LanguageTest, UsageErrorsAndFailureLinesSpeakTheChosenLanguage) {
  const struct {
    std::map<std::string, std::string> locale;
    std::string unknownOption;
  } cases[] = {
      {{{"LANG", "en_GB.UTF-8"}},
       "lumivo-batch: Unknown option '--bogus'.\n\u201clumivo-batch --help\u201d lists every option.\n"},
      {{{"LANG", "de_DE.UTF-8"}},
       "lumivo-batch: Unbekannte Option '--bogus'.\n\u201elumivo-batch --help\u201c zeigt alle Optionen.\n"},
      {{{"LANG", "de_DE.UTF-8"}, {"LUMIVO_LANGUAGE", "en"}},
       "lumivo-batch: Unknown option '--bogus'.\n\u201clumivo-batch --help\u201d lists every option.\n"},
  };
  // An unknown option is refused with status 2 before any source is read; the two languages also
  // differ in their quotation marks.
  for (const auto& c : cases) {
    const Outcome refused = RunIn(c.locale, {"--bogus", "a.png"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, c.unknownOption);
  }
  // The bad --language value cannot choose a language, so the refusal follows LANG and is German.
  EXPECT_EQ(RunIn({{"LANG", "de_DE.UTF-8"}}, {"--language", "fr", "a.png"}).err,
            Usage("'fr' ist keine gültige Sprache für --language (de oder en)."));

  // A picture that is not one: its reason comes from the reader, in English.
  temp().Write("kaputt.png", "kein Bild");
  const fs::path source = temp() / "kaputt.png";
  const Outcome english = RunIn({{"LANG", "en_US.UTF-8"}}, {"--quiet", "-o", (temp() / "out").string(), source.string()});
  EXPECT_EQ(english.status, 1);
  EXPECT_EQ(english.err, "lumivo-batch: " + source.string() + ": The file '" + source.string() + "' is not a readable picture.\n");
  const Outcome german = RunIn({{"LANG", "de_DE.UTF-8"}}, {"--quiet", "-o", (temp() / "out").string(), source.string()});
  EXPECT_EQ(german.err, "lumivo-batch: " + source.string() + ": Die Datei '" + source.string() + "' ist kein lesbares Bild.\n");

  // libjpeg's complaint about a cut file, in our words in either language.
  std::vector<std::uint8_t> jpeg = ReadFile(WriteJpeg("ganz.jpg", Grainy(64, 64)));
  // Halving the file cuts the picture data, so libjpeg reports a premature end; the test checks
  // that its own words replace libjpeg's text.
  jpeg.resize(jpeg.size() / 2);
  const fs::path cut = temp().Write("halb.jpg", jpeg);
  const Outcome cutEnglish = RunIn({{"LANG", "en_US.UTF-8"}}, {"--quiet", "-o", (temp() / "out").string(), cut.string()});
  EXPECT_EQ(cutEnglish.status, 1);
  EXPECT_NE(cutEnglish.err.find("JPEG error: The file ends before the end of the picture data (cut short)."),
            std::string::npos) << cutEnglish.err;
  const Outcome cutGerman = RunIn({{"LANG", "de_DE.UTF-8"}}, {"--quiet", "-o", (temp() / "out").string(), cut.string()});
  EXPECT_NE(cutGerman.err.find("JPEG-Fehler: Die Datei endet vor dem Ende der Bilddaten (abgeschnitten)."),
            std::string::npos) << cutGerman.err;
  // The German line must not carry libjpeg's English word as well as the translation.
  EXPECT_EQ(cutGerman.err.find("Premature"), std::string::npos) << cutGerman.err;
}

TEST_F(LanguageTest, TheSettingsOverviewIsTranslatedButStoredNamesAreNot) {
  // --fit 800 on this source must show as a height of 800 with the aspect ratio kept.
  const Outcome shown = RunIn({{"LANG", "en_US.UTF-8"}}, {"--defaults", "--fit", "800", "--srgb", "--show-settings"});
  ASSERT_EQ(shown.status, 0) << shown.err;
  const std::vector<std::string> rows = Lines(shown.out);
  // With --defaults and no -p, the overview starts by saying that no profile is chosen.
  EXPECT_EQ(rows.front(), "No profile selected");
  EXPECT_NE(std::find(rows.begin(), rows.end(), "Height (in pixels): 800"), rows.end()) << shown.out;
  EXPECT_NE(std::find(rows.begin(), rows.end(), "Keep aspect ratio: On"), rows.end()) << shown.out;
  EXPECT_NE(std::find(rows.begin(), rows.end(), "Convert to sRGB: On"), rows.end()) << shown.out;

  // Output names are the same in every language: "[0001]_" and no translation.
  WriteBmp("bild.bmp", Uniform(8, 8, 128));
  // With the default settings the output gets the "[0001]_" prefix even when it does not collide,
  // and the prefix is the same in English.
  const Outcome run = RunIn({{"LANG", "en_US.UTF-8"}}, {"--defaults", "--quiet", "--flat", "-o", (temp() / "web").string(),
                                                        (temp() / "bild.bmp").string()});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(fs::is_regular_file(temp() / "web" / "[0001]_bild.jpg")) << run.out;
}

// The percentage follows the language, not the locale's numbers.
TEST_F(LanguageTest, TheProgressLineWritesNumbersAsTheLanguageDoes) {
  const std::string source = WriteBmp("a.bmp", Uniform(6, 4, 77)).string();
  const std::vector<std::string> arguments = {"--defaults", "-o", (temp() / "ziel").string(), source};
  // The language and the locale point opposite ways in both runs: "100.00%" and "100,00 %" show
  // that the language alone sets the decimal sign and spacing. The last digit of the time is left
  // out because the run's seconds vary; terminal is true so that a progress line is written to
  // stderr.
  const Outcome english = RunIn({{"LANG", "de_DE.UTF-8"}, {"LUMIVO_LANGUAGE", "en"}}, arguments, true);
  EXPECT_NE(english.err.find("1 / 1  Done 100.00%  Time: 00:00:0"), std::string::npos) << english.err;
  const Outcome german = RunIn({{"LC_ALL", "en_US.UTF-8"}, {"LUMIVO_LANGUAGE", "de"}}, arguments, true);
  EXPECT_NE(german.err.find("1 / 1  Fertig 100,00 %  Dauer: 00:00:0"), std::string::npos) << german.err;
}

}  // namespace
}  // namespace lumivo::test
