/*
 * Turns the argument list into a CommandLine. Each option is looked up by long or short name in
 * one table, and its handler checks the value and records it either on the command line itself or
 * as settings overrides keyed by adjustment rows. Choosing one Choice row clears the other rows of
 * its group, so the last choice given wins. After the loop, rules that join options are checked,
 * and paths are required only for a run. ApplyOverrides later writes the recorded overrides onto a
 * settings state, and ChosenLanguage finds the language without a full parse.
 */
#include "cli/command_line.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string_view>

#include "core/bitmap.h"
#include "core/output_format.h"
#include "core/text_basics.h"
#include "core/text_format.h"
#include "filelist/file_type_table.h"
#include "resources/texts.h"

namespace lumivo::cli {

namespace {

using K = AdjustmentKey;

// Takes only what ParseDecimalInt accepts and bounds it at both ends inclusively; with {1, 100},
// "0" and "101" give nothing.
std::optional<int> ParseInRange(std::string_view text, IntRange range) {
  const auto value = ParseDecimalInt(text);
  if (!value || *value < range.min || *value > range.max) return std::nullopt;
  return value;
}

// "RRGGBB" (optionally after "#") as a stored colour: red in the low byte.
std::optional<std::uint32_t> ParseColour(std::string_view text) {
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  // Exactly six characters; the end check then rejects any text that from_chars left unread.
  if (text.size() != 6) return std::nullopt;
  std::uint32_t rgb = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), rgb, 16);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  // Swaps the outer bytes: "#FF8000" reads as 0xFF8000 and becomes 0x0080FF, with red low and
  // green kept in the middle.
  return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
}

// Always yields at least one part: an empty text gives one empty part, and "a,,b" gives "a", ""
// and "b". The parts view the given text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    const auto at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

Error Usage(std::string message) { return Error{std::move(message)}; }

// "WIDTHxHEIGHT" in pixels: digits only, as the own-size fields hold them;
// the JPEG limit bounds both sides.
std::optional<PictureSize> ParseBox(std::string_view text) {
  // Only decimal digits reach ParseInRange, so signs and spaces fail here; each side must lie
  // between 1 and kJpegSideLimit.
  const auto side = [](std::string_view digits) -> std::optional<int> {
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    return ParseInRange(digits, {1, kJpegSideLimit});
  };
  // The first x or X splits the text: "800x600" gives 800 by 600, while "800x" fails on its empty
  // height.
  const auto cross = text.find_first_of("xX");
  if (cross == std::string_view::npos) {
    const auto both = side(text);  // "1600" is a square
    if (!both) return std::nullopt;
    return PictureSize{*both, *both};
  }
  const auto width = side(text.substr(0, cross));
  const auto height = side(text.substr(cross + 1));
  if (!width || !height) return std::nullopt;
  return PictureSize{*width, *height};
}

// Choosing the own size clears the other choices of its group; both sides are stored as text.
void SetOwnSize(PictureSize box, SettingsOverrides& out) {
  out.Choose(K::SizeOwn);
  out.SetText(K::OwnWidth, std::to_string(box.width));
  out.SetText(K::OwnHeight, std::to_string(box.height));
}

// Accepts "original", a percentage such as "50%" within the SizePercent row's range, or a box
// written with an x.
Status ParseSize(std::string_view text, SettingsOverrides& out) {
  const Error bad = Usage(FormatText(texts::kCliBadSize, text));
  if (text == "original") {
    out.Choose(K::SizeUnchanged);
    return Status::Ok();
  }
  if (!text.empty() && text.back() == '%') {
    const auto percent = ParseInRange(text.substr(0, text.size() - 1), RowOf(K::SizePercent).range);
    if (!percent) return bad;
    out.Choose(K::SizePercentOn);
    out.SetNumber(K::SizePercent, *percent);
    return Status::Ok();
  }
  // ParseBox would read a bare "1600" as a square, so a box is parsed only when an x is present
  // and a bare number is refused.
  const auto box = text.find_first_of("xX") == std::string_view::npos ? std::nullopt : ParseBox(text);
  if (!box) return bad;
  SetOwnSize(*box, out);
  return Status::Ok();
}

// The own size set to the box; the run fits each picture into it.
Status ParseFit(std::string_view text, CommandLine& line) {
  // Unlike --size, a single number is a square box here. The box is also kept in line.fit, which
  // --enlarge needs and which a later --size drops.
  const auto box = ParseBox(text);
  if (!box) return Usage(FormatText(texts::kCliBadFit, std::string(text)));
  SetOwnSize(*box, line.overrides);
  line.fit = *box;
  return Status::Ok();
}

// "SIZE" in bytes with an optional binary suffix K, M, G or T ("4G",
// "512M"); at least 16 MiB, below which no photo would ever fit.
Status ParseMemory(std::string_view text, CommandLine& line) {
  const Error bad = Usage(FormatText(texts::kCliBadMemory, text));
  std::string_view digits = text;
  int shift = 0;
  if (!digits.empty()) {
    constexpr std::string_view kSuffixes = "KMGT";
    // The last character, in either case, may be a suffix: K shifts by 10, M by 20, G by 30 and T
    // by 40, so "512M" is 512 << 20 bytes.
    const auto suffix = kSuffixes.find(static_cast<char>(std::toupper(static_cast<unsigned char>(digits.back()))));
    if (suffix != std::string_view::npos) {
      shift = 10 * static_cast<int>(suffix + 1);
      digits.remove_suffix(1);
    }
  }
  std::uint64_t number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // An empty text, a suffix alone such as "G", or any character left over fails.
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return bad;
  // Refuses a number that the shift would push past 64 bits; with T, anything above 2^24 - 1
  // fails.
  if (number > (std::numeric_limits<std::uint64_t>::max() >> shift)) return bad;
  const std::uint64_t bytes = number << shift;
  if (bytes < kMinimumMemoryBudget) return bad;
  line.memory = bytes;
  return Status::Ok();
}

// Accepts COLOUR, COLOUR:STRENGTH, COLOUR:white or COLOUR:STRENGTH:white; a strength only in
// second place and white only once, so "COLOUR:white:50" fails.
Status ParseTint(std::string_view text, SettingsOverrides& out) {
  const Error bad = Usage(FormatText(texts::kCliBadTint, text));
  const auto parts = Split(text, ':');
  // parts[0] always exists, since Split yields at least one part.
  const auto colour = ParseColour(parts[0]);
  if (!colour || parts.size() > 3) return bad;
  // A strength of 25 when none is given.
  int strength = 25;
  bool white = false;
  for (std::size_t i = 1; i < parts.size(); ++i) {
    if (parts[i] == "white" && !white) {
      white = true;
    } else if (i == 1) {
      const auto value = ParseInRange(parts[i], RowOf(K::OwnColourPercent).range);
      if (!value) return bad;
      strength = *value;
    } else {
      return bad;
    }
  }
  // The white filter is always written, so leaving out white turns it off rather than keeping an
  // earlier value.
  out.Choose(K::ColouringOwn);
  out.SetNumber(K::OwnColour, static_cast<int>(*colour));  // the colour's bits, as the file keeps them
  out.SetNumber(K::OwnColourPercent, strength);
  out.SetNumber(K::WhiteFilter, white ? 1 : 0);
  return Status::Ok();
}

// Reads FACE,POINTS and then any of bold, italic, underline, strikeout and one #RRGGBB colour, in
// any order and any case, such as "Arial,24,Bold,#FF0000"; the face keeps its case.
Status ParseFont(std::string_view text, SettingsOverrides& out) {
  const Error bad = Usage(FormatText(texts::kCliBadFont, text));
  const auto parts = Split(text, ',');
  if (parts.size() < 2 || parts[0].empty()) return bad;
  FontDescription font = DefaultWatermarkFont();
  font.face = std::string(parts[0]);
  const auto points = ParseInRange(parts[1], {1, 1000});
  if (!points) return bad;
  font.size = *points;
  // The style starts empty so that only the words given count; the other fields keep the default
  // font's values unless a colour is given.
  font.style = 0;
  bool coloured = false;
  for (std::size_t i = 2; i < parts.size(); ++i) {
    // A repeated style word only sets the same bit again, while a second colour fails.
    const std::string word = AsciiLowerCase(parts[i]);
    if (word == "bold") {
      font.style |= FontDescription::kBold;
    } else if (word == "italic") {
      font.style |= FontDescription::kItalic;
    } else if (word == "underline") {
      font.style |= FontDescription::kUnderline;
    } else if (word == "strikeout") {
      font.style |= FontDescription::kStrikeOut;
    } else if (!word.empty() && word.front() == '#' && !coloured) {
      const auto colour = ParseColour(word);
      if (!colour) return bad;
      font.colour = *colour;
      coloured = true;
    } else {
      return bad;
    }
  }
  out.SetFont(K::WatermarkFont, font);
  return Status::Ok();
}

Status ParseMargin(std::string_view text, SettingsOverrides& out) {
  // Needs exactly two parts, "X,Y", each in its own row's range; any other count leaves both empty
  // and fails.
  const auto parts = Split(text, ',');
  std::optional<int> x, y;
  if (parts.size() == 2) {
    x = ParseInRange(parts[0], RowOf(K::MarginX).range);
    y = ParseInRange(parts[1], RowOf(K::MarginY).range);
  }
  if (!x || !y) return Usage(FormatText(texts::kCliBadMargin, text));
  out.SetNumber(K::MarginX, *x);
  out.SetNumber(K::MarginY, *y);
  return Status::Ok();
}

Status ParsePosition(std::string_view text, SettingsOverrides& out) {
  // The index of the matched name is stored, so "br" stores 3.
  constexpr std::array<std::string_view, 5> kNames = {"tl", "bl", "tr", "br", "c"};  // by WatermarkPosition
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (text == kNames[i]) {
      out.SetNumber(K::WatermarkPosition, static_cast<int>(i));
      return Status::Ok();
    }
  }
  return Usage(FormatText(texts::kCliBadPosition, text));
}

// Each comma-separated item may be "jpg", ".jpg" or "*.jpg" and is matched, lower-cased, against
// the extensions of FileTypeTable; its row is stored. The list is cleared first, so a failed item
// leaves it holding only the rows before it.
Status ParseTypes(std::string_view text, std::vector<int>& rows) {
  rows.clear();
  for (std::string_view item : Split(text, ',')) {
    std::string_view extension = item;
    if (extension.starts_with("*.")) extension.remove_prefix(2);
    else if (extension.starts_with(".")) extension.remove_prefix(1);
    const std::string lower = AsciiLowerCase(extension);
    int found = -1;
    for (std::size_t row = 0; row < FileTypeTable.size(); ++row)
      if (FileTypeTable[row].extension == lower) found = static_cast<int>(row);
    if (found < 0) return Usage(FormatText(texts::kCliBadTypes, item));
    rows.push_back(found);
  }
  return Status::Ok();
}

// What an option's handler gets: its value ("" for a switch) and its name
// for messages.
struct OptionUse {
  // Refers to the caller's string, which must outlive the handler call.
  const std::string& value;
  std::string name;  // "--quality"

  Result<int> Number(IntRange range) const {
    const auto parsed = ParseInRange(value, range);
    // The message names the value, the option and both ends of the range.
    if (!parsed) return Usage(FormatText(texts::kCliBadNumber, value, name, range.min, range.max));
    return *parsed;
  }
  Status NonEmpty() const {
    if (value.empty()) return Usage(FormatText(texts::kCliEmptyValue, name));
    return Status::Ok();
  }
};

using OptionHandler = Status (*)(const OptionUse& use, CommandLine& line);

struct OptionSpec {
  std::string_view name;  // long name without "--"
  char letter;            // short name, or 0
  // Decides whether the parser finds a value after "=", glued to a short name or in the next
  // argument.
  bool takesValue;
  OptionHandler apply;
};

// A number held in the row's range.
template <AdjustmentKey Key>
Status NumberInto(const OptionUse& use, CommandLine& line) {
  // The range comes from the key's adjustment row, so the table and the command line share one
  // bound.
  const auto number = use.Number(RowOf(Key).range);
  if (!number) return number.error();
  line.overrides.SetNumber(Key, *number);
  return Status::Ok();
}

// A switch that sets a Switch row.
template <AdjustmentKey Key, bool kOn>
Status SwitchInto(const OptionUse&, CommandLine& line) {
  line.overrides.SetNumber(Key, kOn ? 1 : 0);
  return Status::Ok();
}

// A switch that makes a Choice row's value its group's.
template <AdjustmentKey Key>
Status Choose(const OptionUse&, CommandLine& line) {
  line.overrides.Choose(Key);
  return Status::Ok();
}

// A switch that sets a program option to a fixed value.
template <auto Field, auto Value>
Status Set(const OptionUse&, CommandLine& line) {
  // Field names an optional member of SettingsOverrides; once it is given a value, ApplyOverrides
  // copies it.
  line.overrides.*Field = Value;
  return Status::Ok();
}

// A switch of the command line itself.
template <auto Field>
Status Switch(const OptionUse&, CommandLine& line) {
  line.*Field = true;
  return Status::Ok();
}

// A task other than converting; the options around it still count.
template <Action kAction>
Status Task(const OptionUse&, CommandLine& line) {
  // Parsing carries on after this, unlike after help and version.
  line.action = kAction;
  return Status::Ok();
}

// Searched by a linear scan, and the first entry with a name wins, so long names and letters must
// be unique. A handler's failing Status stops the parse.
constexpr OptionSpec kOptions[] = {
    {"dest", 'o', true,
     [](const OptionUse& use, CommandLine& line) {
       Status status = use.NonEmpty();
       if (status) line.destination = use.value;
       return status;
     }},
    {"jobs", 'j', true,
     [](const OptionUse& use, CommandLine& line) {
       // Between 1 and 256 jobs.
       const auto jobs = use.Number({1, 256});
       if (!jobs) return jobs.status();
       line.jobs = *jobs;
       return Status::Ok();
     }},
    {"memory", 0, true, [](const OptionUse& use, CommandLine& line) { return ParseMemory(use.value, line); }},
    {"settings", 0, true,
     [](const OptionUse& use, CommandLine& line) {
       Status status = use.NonEmpty();
       // The comma operator sets both the origin and the file only when the value is not empty.
       if (status) line.settingsOrigin = SettingsOrigin::File, line.settingsFile = use.value;
       return status;
     }},
    {"defaults", 0, false,
     [](const OptionUse&, CommandLine& line) {
       line.settingsOrigin = SettingsOrigin::Defaults;
       return Status::Ok();
     }},
    {"profile", 'p', true,
     [](const OptionUse& use, CommandLine& line) {
       Status status = use.NonEmpty();
       if (status) line.profile = use.value;
       return status;
     }},
    {"quality", 'q', true, NumberInto<K::Quality>},
    {"format", 'f', true,
     [](const OptionUse& use, CommandLine& line) {
       const auto format = ParseOutputFormat(use.value);
       if (!format) return Status(Usage(FormatText(texts::kCliBadFormat, use.value)));
       line.overrides.SetNumber(K::OutputFormat, static_cast<int>(*format));
       return Status::Ok();
     }},
    {"lossless", 0, false, SwitchInto<K::Lossless, true>},
    {"lossy", 0, false, SwitchInto<K::Lossless, false>},
    {"effort", 0, true,
     [](const OptionUse& use, CommandLine& line) {
       // Between 0 and kMaximumEffort inclusive.
       const auto effort = use.Number({0, kMaximumEffort});
       if (!effort) return effort.status();
       line.overrides.SetNumber(K::Effort, *effort);
       return Status::Ok();
     }},
    {"size", 0, true,
     [](const OptionUse& use, CommandLine& line) {
       // A later --size drops the box an earlier --fit set, so --enlarge then has no fit and the
       // parse fails.
       line.fit.reset();
       return ParseSize(use.value, line.overrides);
     }},
    {"fit", 0, true, [](const OptionUse& use, CommandLine& line) { return ParseFit(use.value, line); }},
    {"enlarge", 0, false, Switch<&CommandLine::enlarge>},
    {"smooth", 0, false, SwitchInto<K::SmoothScaling, true>},
    {"no-smooth", 0, false, SwitchInto<K::SmoothScaling, false>},
    {"sepia", 0, true,
     [](const OptionUse& use, CommandLine& line) {
       // Sepia is chosen only when its strength is valid; the strength is stored first.
       Status status = NumberInto<K::SepiaPercent>(use, line);
       if (status) line.overrides.Choose(K::ColouringSepia);
       return status;
     }},
    {"tint", 0, true, [](const OptionUse& use, CommandLine& line) { return ParseTint(use.value, line.overrides); }},
    {"no-colouring", 0, false, Choose<K::ColouringNone>},
    {"text", 0, true,
     [](const OptionUse& use, CommandLine& line) {
       Status status = use.NonEmpty();
       if (status) {
         std::string text = use.value;
         // HoldWatermarkText may shorten the text in place; when it reports that it did, a notice
         // is queued and parsing goes on.
         if (HoldWatermarkText(text)) line.notices.push_back(WatermarkTextShortenedNotice("--text"));
         line.overrides.Choose(K::WatermarkText);
         line.overrides.SetText(K::WatermarkTextValue, std::move(text));
       }
       return status;
     }},
    {"font", 0, true, [](const OptionUse& use, CommandLine& line) { return ParseFont(use.value, line.overrides); }},
    {"picture", 0, true,
     [](const OptionUse& use, CommandLine& line) {
       Status status = use.NonEmpty();
       if (status) {
         line.overrides.Choose(K::WatermarkPicture);
         // The stored settings name the logo by naming no file.
         line.overrides.SetText(K::WatermarkPictureFile, use.value == kLogoPicture ? std::string() : use.value);
       }
       return status;
     }},
    {"scale", 0, true, NumberInto<K::WatermarkScale>},
    {"transparency", 0, true,
     [](const OptionUse& use, CommandLine& line) {
       Status status = NumberInto<K::WatermarkTransparencyPercent>(use, line);
       // Giving a transparency also turns transparency on.
       if (status) line.overrides.SetNumber(K::WatermarkTransparency, 1);
       return status;
     }},
    {"position", 0, true,
     [](const OptionUse& use, CommandLine& line) { return ParsePosition(use.value, line.overrides); }},
    {"margin", 0, true, [](const OptionUse& use, CommandLine& line) { return ParseMargin(use.value, line.overrides); }},
    {"no-watermark", 0, false, Choose<K::WatermarkNone>},
    {"keep-structure", 0, false, Set<&SettingsOverrides::KeepFolderStructure, true>},
    {"relative", 0, false, Switch<&CommandLine::relative>},
    {"flat", 0, false, Set<&SettingsOverrides::KeepFolderStructure, false>},
    {"always-number", 0, false, Set<&SettingsOverrides::AlwaysNumber, true>},
    {"number-on-collision", 0, false, Set<&SettingsOverrides::AlwaysNumber, false>},
    {"skip-existing", 0, false, Set<&SettingsOverrides::SkipExisting, true>},
    {"no-skip-existing", 0, false, Set<&SettingsOverrides::SkipExisting, false>},
    {"exif", 0, false, Set<&SettingsOverrides::KeepExif, true>},
    {"no-exif", 0, false, Set<&SettingsOverrides::KeepExif, false>},
    {"no-location", 0, false, Set<&SettingsOverrides::RemoveLocation, true>},
    {"location", 0, false, Set<&SettingsOverrides::RemoveLocation, false>},
    {"srgb", 0, false, Set<&SettingsOverrides::ConvertToSrgb, true>},
    {"no-srgb", 0, false, Set<&SettingsOverrides::ConvertToSrgb, false>},
    {"types", 0, true,
     [](const OptionUse& use, CommandLine& line) {
       Status status = use.NonEmpty();
       // The type choice changes only when the whole list parsed.
       if (status) status = ParseTypes(use.value, line.listedTypes);
       if (status) line.types = TypeChoice::Listed;
       return status;
     }},
    {"checked-types", 0, false,
     [](const OptionUse&, CommandLine& line) {
       line.types = TypeChoice::Checked;
       return Status::Ok();
     }},
    {"dry-run", 'n', false, Switch<&CommandLine::dryRun>},
    {"report", 0, true,
     [](const OptionUse& use, CommandLine& line) {
       Status status = use.NonEmpty();
       if (status) line.reportFile = use.value;
       return status;
     }},
    {"no-sync", 0, false,
     [](const OptionUse&, CommandLine& line) {
       line.sync = false;
       return Status::Ok();
     }},
    {"language", 0, true,
     [](const OptionUse& use, CommandLine& line) {
       // A bad value leaves line.language empty and the parse fails.
       line.language = ParseLanguage(use.value);
       if (!line.language) return Status(Usage(FormatText(texts::kCliBadLanguage, use.value)));
       return Status::Ok();
     }},
    {"verbose", 'v', false, Switch<&CommandLine::verbose>},
    {"quiet", 0, false, Switch<&CommandLine::quiet>},
    {"list-profiles", 0, false, Task<Action::ListProfiles>},
    {"show-settings", 0, false, Task<Action::ShowSettings>},
    {"help", 'h', false,
     [](const OptionUse&, CommandLine& line) {
       line.action = Action::Help;
       return Status::Ok();
     }},
    {"version", 0, false,
     [](const OptionUse&, CommandLine& line) {
       line.action = Action::Version;
       return Status::Ok();
     }},
};

const OptionSpec* FindLong(std::string_view name) {
  for (const OptionSpec& option : kOptions)
    if (option.name == name) return &option;
  return nullptr;
}

const OptionSpec* FindShort(char letter) {
  for (const OptionSpec& option : kOptions)
    if (option.letter != 0 && option.letter == letter) return &option;
  return nullptr;
}

}  // namespace

Result<CommandLine> ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // An argument that does not start with '-', a lone "-", and every argument after "--" are
    // paths.
    if (optionsEnded || argument.size() < 2 || argument.front() != '-') {
      line.paths.push_back(argument);
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    const OptionSpec* option = nullptr;
    std::optional<std::string> value;
    if (argument.starts_with("--")) {
      const auto equals = argument.find('=');
      // The name ends at the first '=': "--quality=80" looks up "quality" with value "80", and
      // "--lossless=1" is refused because a switch takes no value.
      option = FindLong(std::string_view(argument).substr(2, equals == std::string::npos ? std::string::npos : equals - 2));
      if (equals != std::string::npos) value = argument.substr(equals + 1);
      if (option && !option->takesValue && value)
        return Usage(FormatText(texts::kCliNoValueAllowed, argument.substr(0, equals)));
    } else {
      // Only the second character names a short option: "-q80" gives "80" to -q, and "-vn" is
      // refused, not read as two switches.
      option = FindShort(argument[1]);
      if (argument.size() > 2) {
        // "-q80"; a switch takes no glued value
        if (option && !option->takesValue) return Usage(FormatText(texts::kCliUnknownOption, argument));
        value = argument.substr(2);
      }
    }
    if (!option) {
      // An unknown option is named without its "=value".
      const auto equals = argument.find('=');
      return Usage(FormatText(texts::kCliUnknownOption, argument.substr(0, equals)));
    }
    if (option->takesValue && !value) {
      // A value-taking option without one takes the next argument whatever it looks like, so "-o
      // --help" sets the destination to "--help".
      if (i + 1 >= arguments.size())
        return Usage(FormatText(texts::kCliMissingValue, argument));
      value = arguments[++i];
    }
    const std::string given = value.value_or(std::string());
    // The handler always sees the long name, even when a short name was used.
    if (auto status = option->apply(OptionUse{given, "--" + std::string(option->name)}, line); !status)
      return status.error();
    // Help and version end parsing at once: later arguments are neither checked nor collected, and
    // the rules below are skipped.
    if (line.action == Action::Help || line.action == Action::Version) return line;
  }
  // These rules look at the final values, so the order of the options does not matter to them.
  if (line.enlarge && !line.fit) return Usage(TranslatedText(texts::kCliEnlargeWithoutFit));
  if (line.overrides.SkipExisting.value_or(false)) {
    // Skipping together with always numbering is refused only when both were given; an unset
    // AlwaysNumber becomes false.
    if (line.overrides.AlwaysNumber.value_or(false)) return Usage(TranslatedText(texts::kCliSkipWithAlwaysNumber));
    // Numbering every output would never meet an existing name.
    line.overrides.AlwaysNumber = false;
  }
  // Other tasks need no paths.
  if (line.action != Action::Run) return line;
  if (line.paths.empty()) return Usage(TranslatedText(texts::kCliNoPaths));
  if (line.relative && !line.destination) return Usage(TranslatedText(texts::kCliRelativeWithoutDest));
  return line;
}

// Looks only at --language, in both forms, before "--"; the last valid value wins, invalid ones
// are passed over, and with none the environment decides.
Language ChosenLanguage(const std::vector<std::string>& arguments, const EnvironmentLookup& environment) {
  std::optional<Language> chosen;
  for (std::size_t i = 0; i < arguments.size() && arguments[i] != "--"; ++i) {
    std::string_view value;
    if (arguments[i] == "--language" && i + 1 < arguments.size()) {
      // The value argument is stepped over, so "--language --language=fr" reads "--language=fr" as
      // a value.
      value = arguments[++i];
    } else if (arguments[i].starts_with("--language=")) {
      value = std::string_view(arguments[i]).substr(11);
    } else {
      continue;
    }
    if (const auto language = ParseLanguage(value)) chosen = language;
  }
  return chosen ? *chosen : LanguageFromEnvironment(environment);
}

std::vector<std::string> OptionNames() {
  std::vector<std::string> names;
  // Every long name in table order, with "--" in front.
  for (const OptionSpec& option : kOptions) names.push_back("--" + std::string(option.name));
  return names;
}

void SettingsOverrides::SetNumber(AdjustmentKey key, int number) {
  // emplace replaces any earlier value for the key with a fresh one, so a later option wins and
  // the value's other fields start at their defaults.
  adjustments[static_cast<std::size_t>(key)].emplace().number = number;
}

void SettingsOverrides::SetText(AdjustmentKey key, std::string text) {
  adjustments[static_cast<std::size_t>(key)].emplace().text = std::move(text);
}

void SettingsOverrides::SetFont(AdjustmentKey key, FontDescription font) {
  adjustments[static_cast<std::size_t>(key)].emplace().font = std::move(font);
}

// Clears every Choice row of the key's group and then marks the key with 1; the other rows of the
// group stay unset rather than 0.
void SettingsOverrides::Choose(AdjustmentKey key) {
  const ChoiceGroup group = RowOf(key).group;
  for (const AdjustmentRow& row : kAdjustmentRows)
    if (row.kind == KeyKind::Choice && row.group == group) adjustments[static_cast<std::size_t>(row.key)].reset();
  SetNumber(key, 1);
}

void ApplyOverrides(const SettingsOverrides& overrides, SettingsState& state) {
  // A row's apply runs only for keys the command line set, in the order of kAdjustmentRows.
  for (const AdjustmentRow& row : kAdjustmentRows)
    if (const auto& value = overrides[row.key]) row.apply(*value, state.Conversion);
  ProgramOptions& o = state.Options;
  // Program options are copied only when given; the others keep the state's values.
  const auto put = [](auto& field, const auto& value) {
    if (value) field = *value;
  };
  put(o.KeepFolderStructure, overrides.KeepFolderStructure);
  put(o.AlwaysNumber, overrides.AlwaysNumber);
  put(o.KeepExif, overrides.KeepExif);
  put(o.RemoveLocation, overrides.RemoveLocation);
  put(o.ConvertToSrgb, overrides.ConvertToSrgb);
  put(o.SkipExisting, overrides.SkipExisting);
}

}  // namespace lumivo::cli
