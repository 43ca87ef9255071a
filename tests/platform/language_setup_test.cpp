/*
 * Checks that switching the language swaps both the translated texts and the default QLocale,
 * where translation files are looked for, and what a failed switch reports. TearDown switches back
 * to German, so each test may change the language but relies on that restore succeeding.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include "core/text_format.h"
#include "core/translation.h"
#include "platform/language_setup.h"
#include "resources/texts.h"
#include "support/temp_dir.h"

namespace lumivo::platform {
namespace {

class LanguageSetup : public ::testing::Test {
 protected:
  void TearDown() override { ASSERT_TRUE(UseLanguage(Language::German, LUMIVO_CLI_FOLDER)); }
};

TEST_F(LanguageSetup, EnglishComesFromTheCompiledTranslationBesideTheProgram) {
  ASSERT_TRUE(UseLanguage(Language::English, LUMIVO_CLI_FOLDER));
  EXPECT_EQ(ShownLanguage(), Language::English);
  EXPECT_EQ(Translated(texts::kOpen), "Open..");
  EXPECT_EQ(Translated(texts::kTabAdjustments), "Adjustments");
  EXPECT_EQ(Translated(texts::kTitleDate), "10 October 2011");
  EXPECT_EQ(FormatText(texts::kFailureReasonLine, "x"), "    Reason: x");
  EXPECT_TRUE(Translated(texts::kCliHelp).starts_with("Usage: lumivo-batch [OPTION]... PATH"));
  EXPECT_EQ(QLocale().decimalPoint(), ".");

  ASSERT_TRUE(UseLanguage(Language::German, LUMIVO_CLI_FOLDER));
  EXPECT_EQ(Translated(texts::kOpen), "Öffnen..");
  EXPECT_EQ(QLocale().decimalPoint(), ",");
}

TEST_F(LanguageSetup, AnInstalledProgramFindsItsTranslationsInShare) {
  // A program in /usr/bin gets its own folder first, then the lumivo translations folder under
  // share beside bin's parent.
  const auto folders = TranslationFolders("/usr/bin");
  ASSERT_EQ(folders.size(), 2u);
  EXPECT_EQ(folders[0], "/usr/bin");
  EXPECT_EQ(folders[1], "/usr/share/lumivo/translations");
}

TEST_F(LanguageSetup, AMissingTranslationSaysWhereItLookedAndLeavesTheTextsGerman) {
  const test::TempDir empty;
  // The temporary folder has no bin subfolder, so lumivo_en.qm cannot be found there.
  const Status used = UseLanguage(Language::English, empty.path() / "bin");
  ASSERT_FALSE(used);
  EXPECT_NE(used.message().find("lumivo_en.qm"), std::string::npos) << used.message();
  EXPECT_EQ(Translated(texts::kOpen), "Öffnen..");
  EXPECT_TRUE(FormatText(texts::kTranslationMissing, used.message()).starts_with("Die Übersetzung wurde nicht"));
}

}  // namespace
}  // namespace lumivo::platform
