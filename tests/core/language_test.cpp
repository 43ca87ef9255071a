/*
 * Checks how a language is picked from environment variables, how decimal separators and language
 * codes map, and how an installed translation table replaces German texts while format arguments
 * stay as given. The environment is faked through a lookup function, and the table through a small
 * subclass that answers two texts. A fixture removes any installed table after each test, so the
 * process-wide translation does not reach the next test.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "core/language.h"
#include "core/text_format.h"
#include "core/translation.h"
#include "resources/texts.h"

namespace lumivo {
namespace {

using Variables = std::map<std::string, std::string, std::less<>>;

// Names absent from the map read as an empty view; the transparent comparator lets find take the
// string_view without building a string.
Language Chosen(const Variables& variables) {
  return LanguageFromEnvironment([&](std::string_view name) -> std::string_view {
    const auto found = variables.find(name);
    return found == variables.end() ? std::string_view() : std::string_view(found->second);
  });
}

// The cases set the order: first LUMIVO_LANGUAGE when it names a known language. Next comes the
// first known entry of LANGUAGE, unless the locale is C or unset, then LC_ALL, LC_MESSAGES and
// LANG. For example, LANG=de_DE with LANGUAGE=fr:en_GB skips fr and takes en_GB, so English.
TEST(LanguageFromEnvironment, FollowsTheCLibrarysOrderAndLumivoLanguageOverrides) {
  constexpr Language de = Language::German, en = Language::English;
  const struct {
    Variables variables;
    Language expected;
  } cases[] = {
      {{}, en},
      {{{"LANG", "de_DE.UTF-8"}}, de},
      {{{"LANG", "de_AT"}}, de},
      {{{"LANG", "en_GB.UTF-8"}}, en},
      {{{"LANG", "fr_FR.UTF-8"}}, en},  // no French: English
      {{{"LANG", "C.UTF-8"}}, en},
      {{{"LANG", "deu"}}, en},  // not "de" as a whole word
      {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "de_CH.UTF-8"}}, de},
      {{{"LC_MESSAGES", "de_DE"}, {"LC_ALL", "en_US.UTF-8"}}, en},
      {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "de:en"}}, de},
      {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "fr:en_GB"}}, en},  // the first entry we have
      {{{"LANG", "C"}, {"LANGUAGE", "de"}}, en},                 // ignored under the C locale
      {{{"LANGUAGE", "de"}}, en},
      {{{"LANG", "en_US.UTF-8"}, {"LUMIVO_LANGUAGE", "de"}}, de},
      {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "de"}, {"LUMIVO_LANGUAGE", "en"}}, en},
      {{{"LANG", "de_DE.UTF-8"}, {"LUMIVO_LANGUAGE", "fr"}}, de},  // not ours: the locale decides
  };
  for (const auto& [variables, expected] : cases) {
    std::string shown;
    // The variables are spelled out and shown only when the expectation fails.
    for (const auto& [name, value] : variables) shown += name + "=" + value + " ";
    EXPECT_EQ(Chosen(variables), expected) << shown;
  }
}

TEST(LanguageNumbers, GermanHasTheDecimalComma) {
  EXPECT_EQ(DecimalSeparator(Language::German), ",");
  EXPECT_EQ(DecimalSeparator(Language::English), ".");
  EXPECT_EQ(ParseLanguage("en"), Language::English);
  // Parsing is case-sensitive: "EN" is not recognised.
  EXPECT_EQ(ParseLanguage("EN"), std::nullopt);
  EXPECT_EQ(LanguageCode(Language::German), "de");
}

// A table that knows two texts.
class SmallTable final : public TranslationTable {
 public:
  // An empty answer for any other text makes the lookup fall back to the German original, as
  // kOverviewOff shows below.
  std::string Find(std::string_view german) const override {
    if (german == texts::kFileNotFound) return "The file '%s' was not found.";
    if (german == texts::kOverviewOn) return "On";
    return {};
  }
  Language language() const override { return Language::English; }
};

class Translation : public ::testing::Test {
 protected:
  void TearDown() override { InstallTranslation(nullptr); }
};

TEST_F(Translation, WithoutATableEveryTextStaysGerman) {
  EXPECT_EQ(Translated(texts::kOverviewOn), "An");
  EXPECT_EQ(ShownLanguage(), Language::German);
  EXPECT_EQ(FormatText(texts::kFileNotFound, "a.png"), "Die Datei 'a.png' wurde nicht gefunden.");
}

TEST_F(Translation, FillsTheTranslatedFormatButNeverTranslatesItsArgumentsOrFileNames) {
  InstallTranslation(std::make_unique<SmallTable>());
  EXPECT_EQ(ShownLanguage(), Language::English);
  EXPECT_EQ(Translated(texts::kOverviewOn), "On");
  EXPECT_EQ(Translated(texts::kOverviewOff), "Aus") << "no translation: the German text";
  // A file that happens to be called like a text keeps its name.
  EXPECT_EQ(FormatText(texts::kFileNotFound, texts::kOverviewOn), "The file 'An' was not found.");
  // Fills the format with no table lookup; 7 comes out zero-padded to four digits.
  EXPECT_EQ(FormatUntranslated(texts::kNumberPrefix, 7), "[0007]");
  const std::string_view kept = Translated(texts::kOverviewOn);
  for (int i = 0; i < 100; ++i) Translated(std::to_string(i));  // more answers kept: earlier views stay valid
  EXPECT_EQ(kept, "On");
}

}  // namespace
}  // namespace lumivo
