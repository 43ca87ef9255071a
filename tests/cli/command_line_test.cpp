/*
 * Checks ParseCommandLine, which turns a list of argument strings into a CommandLine holding
 * paths, an action, plain fields and an overrides set keyed by AdjustmentKey. It also checks
 * ApplyOverrides, which copies the given overrides onto a SettingsState. Each accepted case is
 * compared whole against a default CommandLine that holds only the path "a" plus that case's own
 * edits, so a field the parser sets by mistake fails the case. Each rejected case compares the
 * exact message, built with FormatText from the texts resources. Where options clash, the one
 * given later wins.
 */
#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/text_format.h"
#include "resources/texts.h"

namespace lumivo::cli {
namespace {

using Args = std::vector<std::string>;
using K = AdjustmentKey;

// One accepted argument list and the edits it should make, so each case states only the fields
// that differ from a default line.
struct ParseCase {
  Args args;
  std::function<void(CommandLine&)> expect;  // changes from a line holding only the path "a"
};

// Builds the expected line as a default CommandLine holding the path "a", which every accepted
// case ends with, and then applies the case's edits. Because == compares the whole line, a stray
// field fails the case even when the intended field is right.
CommandLine Expected(const ParseCase& c) {
  CommandLine line;
  line.paths = {"a"};
  c.expect(line);
  return line;
}

TEST(CommandLine, EveryOptionSetsItsField) {
  // Short options take their value as the next word or glued on ("-oD", "-q80"), and long ones as
  // the next word or after "=". Memory takes a bare byte count or a one-letter suffix in either
  // case: 512M is 512 << 20 bytes, and 16777216 bytes equals 16 << 20.
  const std::vector<ParseCase> cases = {
      {{"a"}, [](CommandLine&) {}},
      {{"-o", "D", "a"}, [](CommandLine& l) { l.destination = "D"; }},
      {{"--dest=D", "a"}, [](CommandLine& l) { l.destination = "D"; }},
      {{"-oD", "a"}, [](CommandLine& l) { l.destination = "D"; }},
      {{"-j", "3", "a"}, [](CommandLine& l) { l.jobs = 3; }},
      {{"--jobs=1", "a"}, [](CommandLine& l) { l.jobs = 1; }},
      {{"--memory", "512M", "a"}, [](CommandLine& l) { l.memory = std::uint64_t{512} << 20; }},
      {{"--memory=4g", "a"}, [](CommandLine& l) { l.memory = std::uint64_t{4} << 30; }},
      {{"--memory", "16777216", "a"}, [](CommandLine& l) { l.memory = std::uint64_t{16} << 20; }},
      {{"--settings", "s.xml", "a"},
       [](CommandLine& l) {
         // --settings alone records the file and sets the origin to File.
         l.settingsOrigin = SettingsOrigin::File;
         l.settingsFile = "s.xml";
       }},
      {{"--settings", "s.xml", "--defaults", "a"},
       [](CommandLine& l) {
         // A later --defaults switches the origin but keeps the file name given before it.
         l.settingsOrigin = SettingsOrigin::Defaults;
         l.settingsFile = "s.xml";
       }},
      {{"-p", "Web klein", "a"}, [](CommandLine& l) { l.profile = "Web klein"; }},
      {{"-q80", "a"}, [](CommandLine& l) { l.overrides.SetNumber(K::Quality, 80); }},
      {{"--quality", "0", "a"}, [](CommandLine& l) { l.overrides.SetNumber(K::Quality, 0); }},
      {{"--size", "original", "a"}, [](CommandLine& l) { l.overrides.Choose(K::SizeUnchanged); }},
      {{"--size", "50%", "a"},
       [](CommandLine& l) {
         // A percentage both chooses the percent mode and stores the number.
         l.overrides.Choose(K::SizePercentOn);
         l.overrides.SetNumber(K::SizePercent, 50);
       }},
      {{"--size=800x600", "a"},
       [](CommandLine& l) {
         l.overrides.Choose(K::SizeOwn);
         // Width and height are kept as the text given, not as numbers.
         l.overrides.SetText(K::OwnWidth, "800");
         l.overrides.SetText(K::OwnHeight, "600");
       }},
      {{"--sepia", "30", "a"},
       [](CommandLine& l) {
         // Giving a value for a group both chooses that group's mode and stores the value.
         l.overrides.Choose(K::ColouringSepia);
         l.overrides.SetNumber(K::SepiaPercent, 30);
       }},
      // Later options override earlier ones.
      {{"--sepia", "30", "--no-colouring", "a"},
       [](CommandLine& l) {
         // --no-colouring chooses None but leaves the sepia value set before it in the overrides.
         l.overrides.Choose(K::ColouringNone);
         l.overrides.SetNumber(K::SepiaPercent, 30);
       }},
      {{"--tint", "FF8000", "a"},
       [](CommandLine& l) {
         l.overrides.Choose(K::ColouringOwn);
         l.overrides.SetNumber(K::OwnColour, 0x0080FF);  // red in the low byte
         // With no percent given, the tint's share falls back to 25 and the white filter stays 0.
         l.overrides.SetNumber(K::OwnColourPercent, 25);
         l.overrides.SetNumber(K::WhiteFilter, 0);
       }},
      {{"--tint", "#00ff00:60:white", "a"},
       [](CommandLine& l) {
         l.overrides.Choose(K::ColouringOwn);
         // Hex digits are read in either case and a leading "#" is allowed. The fields are colour,
         // percent and the word "white", which sets WhiteFilter to 1.
         l.overrides.SetNumber(K::OwnColour, 0x00FF00);
         l.overrides.SetNumber(K::OwnColourPercent, 60);
         l.overrides.SetNumber(K::WhiteFilter, 1);
       }},
      {{"--tint", "0000FF:white", "a"},
       [](CommandLine& l) {
         l.overrides.Choose(K::ColouringOwn);
         // The percent may be left out while "white" is still given. Blue "0000FF" is stored
         // byte-reversed as 0xFF0000, and the share falls back to 25.
         l.overrides.SetNumber(K::OwnColour, 0xFF0000);
         l.overrides.SetNumber(K::OwnColourPercent, 25);
         l.overrides.SetNumber(K::WhiteFilter, 1);
       }},
      {{"--text", "Hallo Welt", "a"},
       [](CommandLine& l) {
         // The spaces stay in the text because it arrives as a single argument.
         l.overrides.Choose(K::WatermarkText);
         l.overrides.SetText(K::WatermarkTextValue, "Hallo Welt");
       }},
      {{"--font", "DejaVu Sans,12,bold,italic,#FF0000", "a"},
       [](CommandLine& l) {
         // The font spec is a name, a size, then any style words and a "#RRGGBB" colour. The
         // colour is stored byte-reversed as in the tint, so #FF0000 becomes 0x0000FF.
         l.overrides.SetFont(K::WatermarkFont, FontDescription{"DejaVu Sans", 1, 0x0000FF, 12, 3});
       }},
      {{"--font", "Arial,9,underline,strikeout", "a"},
       [](CommandLine& l) {
         // Without a colour, the font gets kWindowTextColour, and these style words give a
         // different last field than bold,italic.
         l.overrides.SetFont(K::WatermarkFont, FontDescription{"Arial", 1, kWindowTextColour, 9, 12});
       }},
      {{"--picture", "w.png", "--scale", "6", "--transparency", "40", "a"},
       [](CommandLine& l) {
         l.overrides.Choose(K::WatermarkPicture);
         l.overrides.SetText(K::WatermarkPictureFile, "w.png");
         l.overrides.SetNumber(K::WatermarkScale, 6);
         // A --transparency percent also turns WatermarkTransparency to 1.
         l.overrides.SetNumber(K::WatermarkTransparency, 1);
         l.overrides.SetNumber(K::WatermarkTransparencyPercent, 40);
       }},
      {{"--position", "br", "--margin", "-10,225", "a"},
       [](CommandLine& l) {
         // "br" maps to 3 and "c" to 4. The margin is "x,y": -10 and 225 are accepted, while the
         // error cases refuse 300 for x and -226 for y.
         l.overrides.SetNumber(K::WatermarkPosition, 3);
         l.overrides.SetNumber(K::MarginX, -10);
         l.overrides.SetNumber(K::MarginY, 225);
       }},
      {{"--position", "c", "a"}, [](CommandLine& l) { l.overrides.SetNumber(K::WatermarkPosition, 4); }},
      {{"--text", "x", "--no-watermark", "a"},
       [](CommandLine& l) {
         // --no-watermark chooses WatermarkNone but keeps the text given before it.
         l.overrides.Choose(K::WatermarkNone);
         l.overrides.SetText(K::WatermarkTextValue, "x");
       }},
      {{"--no-sync", "a"}, [](CommandLine& l) { l.sync = false; }},
      {{"--flat", "--number-on-collision", "--no-exif", "--location", "--no-srgb", "--quiet", "a"},
       [](CommandLine& l) {
         // --location sets RemoveLocation to false and --number-on-collision clears AlwaysNumber,
         // each being the opposite member of its pair.
         l.overrides.KeepFolderStructure = false;
         l.overrides.AlwaysNumber = false;
         l.overrides.KeepExif = false;
         l.overrides.RemoveLocation = false;
         l.overrides.ConvertToSrgb = false;
         l.quiet = true;
       }},
      {{"--flat", "--keep-structure", "--always-number", "--exif", "--no-location", "--srgb", "a"},
       [](CommandLine& l) {
         // --keep-structure after --flat turns KeepFolderStructure back on, since the later option
         // wins.
         l.overrides.KeepFolderStructure = true;
         l.overrides.AlwaysNumber = true;
         l.overrides.KeepExif = true;
         l.overrides.RemoveLocation = true;
         l.overrides.ConvertToSrgb = true;
       }},
      {{"--types", "jpg,.PNG,*.tif", "a"},
       [](CommandLine& l) {
         // Extensions are accepted bare, with "." or with "*." and in any case, and are stored as
         // the numbers 13, 22 and 17 in the order given.
         l.types = TypeChoice::Listed;
         l.listedTypes = {13, 22, 17};
       }},
      {{"--types", "jpg", "--checked-types", "a"},
       [](CommandLine& l) {
         // --checked-types switches the choice to Checked but keeps the list parsed before it.
         l.types = TypeChoice::Checked;
         l.listedTypes = {13};
       }},
      {{"--fit", "1600", "a"},
       [](CommandLine& l) {
         // A single number gives a square box and also chooses own size, with that number as both
         // width and height text.
         l.fit = PictureSize{1600, 1600};
         l.overrides.Choose(K::SizeOwn);
         l.overrides.SetText(K::OwnWidth, "1600");
         l.overrides.SetText(K::OwnHeight, "1600");
       }},
      {{"--fit=800x600", "--enlarge", "a"},
       [](CommandLine& l) {
         // --enlarge is accepted only when a fit is still in force at the end of parsing.
         l.fit = PictureSize{800, 600};
         l.enlarge = true;
         l.overrides.Choose(K::SizeOwn);
         l.overrides.SetText(K::OwnWidth, "800");
         l.overrides.SetText(K::OwnHeight, "600");
       }},
      // A later --size ends the fit, as later options replace earlier ones.
      {{"--fit", "800", "--size", "50%", "a"},
       [](CommandLine& l) {
         // The later --size clears fit back to its default, yet OwnWidth and OwnHeight keep the
         // "800" the fit wrote.
         l.overrides.Choose(K::SizePercentOn);
         l.overrides.SetNumber(K::SizePercent, 50);
         l.overrides.SetText(K::OwnWidth, "800");
         l.overrides.SetText(K::OwnHeight, "800");
       }},
      {{"--picture", "logo", "a"},
       [](CommandLine& l) {
         // The word "logo" chooses a picture watermark with an empty file name rather than a file
         // called logo.
         l.overrides.Choose(K::WatermarkPicture);
         l.overrides.SetText(K::WatermarkPictureFile, "");
       }},
      {{"-o", "D", "--relative", "-n", "-v", "--report", "r.jsonl", "a"},
       [](CommandLine& l) {
         // --relative is accepted because -o gives a destination. -n and -v match the long
         // --dry-run and --verbose in the next case.
         l.destination = "D";
         l.relative = true;
         l.dryRun = true;
         l.verbose = true;
         l.reportFile = "r.jsonl";
       }},
      {{"--dry-run", "--verbose", "--report=r.jsonl", "a"},
       [](CommandLine& l) {
         l.dryRun = true;
         l.verbose = true;
         l.reportFile = "r.jsonl";
       }},
  };
  for (const ParseCase& c : cases) {
    const auto parsed = ParseCommandLine(c.args);
    // ASSERT stops at the first case that fails to parse and names its first argument. The
    // comparison below prints only the first two arguments.
    ASSERT_TRUE(parsed.ok()) << c.args[0] << ": " << parsed.message();
    EXPECT_TRUE(*parsed == Expected(c)) << c.args[0] << " " << (c.args.size() > 1 ? c.args[1] : "");
  }
}

TEST(CommandLine, PathsMayStandBetweenOptionsAndAfterDoubleDash) {
  // "-" alone is a path, "-q 5" between paths is still an option, and every word after "--" is a
  // path even when it looks like an option.
  const auto parsed = ParseCommandLine({"a b.jpg", "-q", "5", "Ordner/", "-", "--", "-x.jpg", "--quiet"});
  ASSERT_TRUE(parsed.ok());
  EXPECT_EQ(parsed->paths, (Args{"a b.jpg", "Ordner/", "-", "-x.jpg", "--quiet"}));
  // "--quiet" came after "--", so it became a path and quiet stays false.
  EXPECT_FALSE(parsed->quiet);
}

TEST(CommandLine, HelpAndVersionNeedNoPaths) {
  EXPECT_EQ(ParseCommandLine({"--help"})->action, Action::Help);
  // Help is returned even though no path is given and an unknown option follows -h.
  EXPECT_EQ(ParseCommandLine({"-q", "5", "-h", "--bogus"})->action, Action::Help);
  EXPECT_EQ(ParseCommandLine({"--version"})->action, Action::Version);
}

TEST(CommandLine, ListingAndShowingNeedNoPathsButReadEveryOption) {
  EXPECT_EQ(ParseCommandLine({"--list-profiles"})->action, Action::ListProfiles);
  // --show-settings needs no path but still reads every other option, so the profile and quality
  // land in the result.
  const auto shown = ParseCommandLine({"--show-settings", "-p", "Web", "-q", "70"});
  ASSERT_TRUE(shown.ok());
  EXPECT_EQ(shown->action, Action::ShowSettings);
  EXPECT_EQ(shown->profile, "Web");
  ASSERT_TRUE(shown->overrides[K::Quality]);
  EXPECT_EQ(shown->overrides[K::Quality]->number, 70);
  // The option check still runs: 700 is outside quality's range, so parsing fails.
  EXPECT_FALSE(ParseCommandLine({"--show-settings", "-q", "700"}).ok());
}

TEST(CommandLine, UsageErrorsNameWhatIsWrong) {
  // The expected message holds the value, the long option name and the allowed range, which is 0
  // to 100 for quality.
  const std::string badQuality = FormatText(texts::kCliBadNumber, "101", "--quality", 0, 100);
  // Called at once with "0". The jobs range is 1 to 256.
  const std::string badJobs = [](const char* v) {
    return FormatText(texts::kCliBadNumber, v, "--jobs", 1, 256);
  }("0");
  // Fills a message format that takes only the offending value or option name.
  const auto with = [](std::string_view format, const char* value) { return FormatText(format, value); };
  // The option is named in its long form even when given short ("-q" reports "--quality").
  // "--bogus=1" reports only the part before "=". Glued short flags such as "-hq" and "-nv" are
  // unknown as a whole. "jpg,,png" reports the empty piece.
  const struct {
    Args args;
    std::string message;
  } cases[] = {
      {{}, std::string(texts::kCliNoPaths)},
      {{"-q", "80"}, std::string(texts::kCliNoPaths)},
      {{"a", "-q"}, with(texts::kCliMissingValue, "-q")},
      {{"a", "--dest"}, with(texts::kCliMissingValue, "--dest")},
      {{"--bogus", "a"}, with(texts::kCliUnknownOption, "--bogus")},
      {{"--bogus=1", "a"}, with(texts::kCliUnknownOption, "--bogus")},
      {{"-x", "a"}, with(texts::kCliUnknownOption, "-x")},
      {{"-hq", "a"}, with(texts::kCliUnknownOption, "-hq")},
      {{"--quiet=1", "a"}, with(texts::kCliNoValueAllowed, "--quiet")},
      {{"-q", "101", "a"}, badQuality},
      {{"-q", "abc", "a"}, FormatText(texts::kCliBadNumber, "abc", "--quality", 0, 100)},
      {{"-q", "8 0", "a"}, FormatText(texts::kCliBadNumber, "8 0", "--quality", 0, 100)},
      {{"-j", "0", "a"}, badJobs},
      {{"-j", "-1", "a"}, FormatText(texts::kCliBadNumber, "-1", "--jobs", 1, 256)},
      {{"--memory", "15M", "a"}, with(texts::kCliBadMemory, "15M")},
      {{"--memory", "4GB", "a"}, with(texts::kCliBadMemory, "4GB")},
      {{"--memory", "G", "a"}, with(texts::kCliBadMemory, "G")},
      {{"--memory", "-1G", "a"}, with(texts::kCliBadMemory, "-1G")},
      {{"--memory", "99999999999T", "a"}, with(texts::kCliBadMemory, "99999999999T")},
      {{"--size", "0%", "a"}, with(texts::kCliBadSize, "0%")},
      {{"--size", "501%", "a"}, with(texts::kCliBadSize, "501%")},
      {{"--size", "10x", "a"}, with(texts::kCliBadSize, "10x")},
      {{"--size", "0x10", "a"}, with(texts::kCliBadSize, "0x10")},
      {{"--size", "+5x10", "a"}, with(texts::kCliBadSize, "+5x10")},
      {{"--size", "10x20x30", "a"}, with(texts::kCliBadSize, "10x20x30")},
      {{"--size", "groß", "a"}, with(texts::kCliBadSize, "groß")},
      {{"--sepia", "0", "a"}, FormatText(texts::kCliBadNumber, "0", "--sepia", 1, 100)},
      {{"--tint", "GG0000", "a"}, with(texts::kCliBadTint, "GG0000")},
      {{"--tint", "FF00", "a"}, with(texts::kCliBadTint, "FF00")},
      {{"--tint", "FF0000:0", "a"}, with(texts::kCliBadTint, "FF0000:0")},
      {{"--tint", "FF0000:white:30", "a"}, with(texts::kCliBadTint, "FF0000:white:30")},
      {{"--tint", "FF0000:50:white:x", "a"}, with(texts::kCliBadTint, "FF0000:50:white:x")},
      {{"--font", "Arial", "a"}, with(texts::kCliBadFont, "Arial")},
      {{"--font", ",9", "a"}, with(texts::kCliBadFont, ",9")},
      {{"--font", "Arial,0", "a"}, with(texts::kCliBadFont, "Arial,0")},
      {{"--font", "Arial,9,heavy", "a"}, with(texts::kCliBadFont, "Arial,9,heavy")},
      {{"--font", "Arial,9,#12345", "a"}, with(texts::kCliBadFont, "Arial,9,#12345")},
      {{"--position", "mitte", "a"}, with(texts::kCliBadPosition, "mitte")},
      {{"--margin", "300,0", "a"}, with(texts::kCliBadMargin, "300,0")},
      {{"--margin", "10", "a"}, with(texts::kCliBadMargin, "10")},
      {{"--margin", "10,-226", "a"}, with(texts::kCliBadMargin, "10,-226")},
      {{"--scale", "7", "a"}, FormatText(texts::kCliBadNumber, "7", "--scale", 0, 6)},
      {{"--transparency", "101", "a"},
       FormatText(texts::kCliBadNumber, "101", "--transparency", 0, 100)},
      {{"--types", "jpg,xyz", "a"}, with(texts::kCliBadTypes, "xyz")},
      {{"--types", "jpg,,png", "a"}, with(texts::kCliBadTypes, "")},
      {{"--types=", "a"}, with(texts::kCliEmptyValue, "--types")},
      {{"--text", "", "a"}, with(texts::kCliEmptyValue, "--text")},
      {{"--dest", "", "a"}, with(texts::kCliEmptyValue, "--dest")},
      {{"--picture=", "a"}, with(texts::kCliEmptyValue, "--picture")},
      {{"--fit", "0", "a"}, with(texts::kCliBadFit, "0")},
      {{"--fit", "800x", "a"}, with(texts::kCliBadFit, "800x")},
      {{"--fit", "65501", "a"}, with(texts::kCliBadFit, "65501")},
      {{"--fit", "50%", "a"}, with(texts::kCliBadFit, "50%")},
      {{"--fit", "-800", "a"}, with(texts::kCliBadFit, "-800")},
      {{"--enlarge", "a"}, std::string(texts::kCliEnlargeWithoutFit)},
      {{"--fit", "80", "--enlarge", "--size", "original", "a"}, std::string(texts::kCliEnlargeWithoutFit)},
      {{"--relative", "a"}, std::string(texts::kCliRelativeWithoutDest)},
      {{"--report", "", "a"}, with(texts::kCliEmptyValue, "--report")},
      {{"-nv", "a"}, with(texts::kCliUnknownOption, "-nv")},
  };
  for (const auto& c : cases) {
    const auto parsed = ParseCommandLine(c.args);
    // Stops at the first list that parses, printing the message it should have produced.
    ASSERT_FALSE(parsed.ok()) << c.message;
    EXPECT_EQ(parsed.message(), c.message);
  }
}

TEST(CommandLine, OverridesReplaceOnlyWhatWasGiven) {
  // The state starts with values the overrides must leave alone (quality, sepia) and one they must
  // flip (AlwaysNumber).
  SettingsState state;
  state.Conversion.Quality = 70;
  state.Conversion.SepiaPercent = 44;
  state.Options.AlwaysNumber = true;
  // Of a group's switches the one given last wins, whatever the table's order.
  const auto parsed =
      ParseCommandLine({"--tint", "102030:white", "--no-colouring", "--size", "800x60", "--number-on-collision", "a"});
  ASSERT_TRUE(parsed.ok());
  // Only keys present in the overrides are written, so quality 70 and sepia 44 survive.
  ApplyOverrides(parsed->overrides, state);
  EXPECT_EQ(state.Conversion.Quality, 70);
  EXPECT_EQ(state.Conversion.SepiaPercent, 44);
  // --no-colouring came last, so the mode is None. The tint's colour and white filter still reach
  // the state: "102030" lands as 0x302010, with red in the low byte.
  EXPECT_EQ(state.Conversion.ColouringMode, ColouringMode::None);
  EXPECT_EQ(state.Conversion.SizeMode, SizeMode::OwnSize);
  EXPECT_EQ(state.Conversion.OwnWidth, "800");
  // The height stays the text "60".
  EXPECT_EQ(state.Conversion.OwnHeight, "60");
  EXPECT_EQ(state.Conversion.OwnColour, 0x302010u);
  EXPECT_TRUE(state.Conversion.WhiteFilter);
  EXPECT_FALSE(state.Options.AlwaysNumber);
}

}  // namespace
}  // namespace lumivo::cli
