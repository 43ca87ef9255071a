// lumivo-batch against settings and sources that a careless or hostile hand
// made: a watermark picture that is gone, a watermark text of megabytes,
// named pipes in the list.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <atomic>
#include <chrono>
#include <thread>

#include "cli_fixture.h"
#include "settings/profiles.h"
#include "settings/settings_file.h"

namespace lumivo::test {
namespace {

using Args = std::vector<std::string>;

bool Contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

class HostileSettingsTest : public CliTest {
 protected:
  std::string SaveState(const SettingsState& state, std::string_view name = "setup.xml") const {
    EXPECT_TRUE(SaveSettings(temp().path().string() + "/", name, state));
    return (temp() / name).string();
  }
};

// The logo is the preview's stand-in for a picture that is gone, never an
// output's: the run refuses before it writes anything.
TEST_F(HostileSettingsTest, AWatermarkPictureThatDoesNotLoadRefusesTheRun) {
  const std::string good = WriteBmp("src/gut.bmp", Uniform(6, 4, 77)).string();
  const std::string gone = (temp() / "logo-weg.png").string();
  const std::string notAPicture = temp().Write("notiz.png", "kein Bild").string();
  SettingsState state;
  state.Conversion.WatermarkMode = WatermarkMode::Picture;
  state.Conversion.WatermarkPictureFile = gone;
  const std::string settings = SaveState(state);
  ASSERT_TRUE(fs::create_directories(config()));
  ASSERT_TRUE(SaveProfile(config().string() + "/", "Weg", state.Conversion));
  const fs::path destination = temp() / "ziel";

  const struct {
    Args args;
    std::string file;
  } cases[] = {
      {{"--settings", settings}, gone},
      {{"--defaults", "-p", "Weg"}, gone},
      {{"--defaults", "--picture", gone}, gone},
      {{"--defaults", "--picture", notAPicture}, notAPicture},
      {{"--settings", settings, "--dry-run"}, gone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    Args args = c.args;
    args.insert(args.end(), {"--flat", "-o", destination.string(), good});
    const Outcome outcome = Run(args);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_TRUE(Contains(outcome.err, "lumivo-batch: Das Wasserzeichenbild '" + c.file + "' kann nicht geladen werden: "))
        << outcome.err;
    EXPECT_EQ(outcome.out, "");
    EXPECT_TRUE(FilesBelow(destination).empty());
  }
  // Only while the picture watermark is on; "--picture logo" is the logo.
  EXPECT_EQ(Run({"--settings", settings, "--no-watermark", "--flat", "-o", destination.string(), good}).status, 0);
  EXPECT_EQ(Run({"--settings", settings, "--picture", "logo", "--flat", "-o", (temp() / "z2").string(), good}).status, 0);
}

TEST_F(HostileSettingsTest, AHugeWatermarkTextIsHeldToItsLimitWithAWarning) {
  const std::string good = WriteBmp("src/gut.bmp", Uniform(40, 30, 77)).string();
  SettingsState state;
  state.Conversion.WatermarkMode = WatermarkMode::Text;
  state.Conversion.WatermarkText = std::string(4u << 20, 'W');
  state.Conversion.Quality = 33;
  const std::string settings = SaveState(state);
  const fs::path destination = temp() / "ziel";

  const Outcome fromFile =
      Run({"--settings", settings, "--flat", "--number-on-collision", "-o", destination.string(), good});
  EXPECT_EQ(fromFile.status, 0) << fromFile.err;
  EXPECT_EQ(fromFile.err, "lumivo-batch: " + WatermarkTextShortenedNotice(settings) + "\n");
  EXPECT_EQ(FilesBelow(destination), std::vector<std::string>{"gut.jpg"});

  // The overview shows the settings as a run takes them: the rest loaded.
  const Outcome overview = Run({"--settings", settings, "--show-settings"});
  EXPECT_EQ(overview.status, 0);
  EXPECT_TRUE(Contains(overview.out, ": 33\n")) << "the quality after the text still loads";
  EXPECT_TRUE(Contains(overview.out, std::string(1000, 'W') + "\n"));
  EXPECT_FALSE(Contains(overview.out, std::string(1001, 'W')));

  const Outcome fromOption =
      Run({"--defaults", "--text", std::string(100000, 'x'), "--flat", "-o", (temp() / "z2").string(), good});
  EXPECT_EQ(fromOption.status, 0) << fromOption.err;
  EXPECT_EQ(fromOption.err, "lumivo-batch: " + WatermarkTextShortenedNotice("--text") + "\n");
}

// A source that is a named pipe is named for what it is, and the run never
// opens it: with no writer, an open for reading would wait for ever. The
// watchdog plays the writer that would release such an open, and notes it.
TEST_F(HostileSettingsTest, ANamedPipeSourceFailsAtOnceWithWhatItIs) {
  const std::string good = WriteBmp("src/gut.bmp", Uniform(6, 4, 77)).string();
  const std::string fifo = (temp() / "src" / "rohr.png").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const fs::path report = temp() / "bericht.jsonl";
  std::atomic<bool> done = false, opened = false;
  std::thread watchdog([&] {
    while (!done) {
      const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (writer >= 0) {  // someone has it open for reading
        opened = true;
        ::close(writer);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  });
  const Outcome outcome = Run({"--defaults", "--flat", "--number-on-collision", "--report", report.string(), "-o", (temp() / "ziel").string(),
                               fifo, good, (temp() / "src").string()});
  done = true;
  watchdog.join();
  EXPECT_FALSE(opened) << "the pipe was opened for reading";
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, "lumivo-batch: " + fifo + ": '" + fifo + "' ist keine normale Datei (eine Pipe).\n");
  EXPECT_EQ(FilesBelow(temp() / "ziel"), std::vector<std::string>{"gut.jpg"});
  const auto bytes = ReadFile(report);
  const QJsonObject first =
      QJsonDocument::fromJson(QByteArray::fromStdString(Lines(std::string(bytes.begin(), bytes.end())).at(0))).object();
  EXPECT_EQ(first["kind"].toString(), "io");
}

}  // namespace
}  // namespace lumivo::test

namespace lumivo::test {
namespace {

// A number that the store cannot read, and an own size that the run cannot,
// is refused naming the value, its key and the file it came from; what the
// store's reading accepts is unchanged.
TEST_F(HostileSettingsTest, ANumberThatIsNoIntegerNamesItsFileAndKey) {
  const std::string good = WriteBmp("src/gut.bmp", Uniform(6, 4, 77)).string();
  const auto settingsWith = [&](const std::string& attributes) {
    return temp().Write("einstellungen.xml", "<Configuration><BildQuality " + attributes + "/></Configuration>").string();
  };
  const std::string own = "CheckBox_BildGroesse_EigeneGroesse=\"1\" ";
  const struct {
    const char* name;
    std::string attributes;
    Args more;
    std::string value, key;  // the value refused, under BildQuality; none: the run goes ahead
  } cases[] = {
      {"quality beyond 32 bits", "ProgressBar_Quality=\"999999999999\"", {}, "999999999999", "ProgressBar_Quality"},
      {"quality in hexadecimal", "ProgressBar_Quality=\"0x10\"", {}, "0x10", "ProgressBar_Quality"},
      {"own width beyond 32 bits", own + "Edit_BildGroesse_EigeneGroesse_X=\"999999999999\"", {}, "999999999999",
       "Edit_BildGroesse_EigeneGroesse_X"},
      {"own height beyond 32 bits", own + "Edit_BildGroesse_EigeneGroesse_Y=\"99999999999\"", {}, "99999999999",
       "Edit_BildGroesse_EigeneGroesse_Y"},
      // Not all digits: the store keeps the size it had, as the window does.
      {"own width in hexadecimal", own + "Edit_BildGroesse_EigeneGroesse_X=\"0x10\"", {}, "", ""},
      {"own width given on the command line", own + "Edit_BildGroesse_EigeneGroesse_X=\"999999999999\"",
       {"--size", "8x6"}, "", ""},
      {"a fit instead of the own size", own + "Edit_BildGroesse_EigeneGroesse_X=\"999999999999\"", {"--fit", "8"}, "",
       ""},
      {"own size unused", "Edit_BildGroesse_EigeneGroesse_X=\"999999999999\"", {}, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = settingsWith(c.attributes);
    Args args = {"--settings", file, "--dry-run"};
    args.insert(args.end(), c.more.begin(), c.more.end());
    args.push_back(good);
    const Outcome outcome = Run(args);
    if (c.value.empty()) {
      EXPECT_EQ(outcome.status, 0) << outcome.err;
      continue;
    }
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_TRUE(Contains(outcome.err, "Der Wert '" + c.value + "' von BildQuality/" + c.key + " in der Datei '" +
                                          fs::absolute(file).lexically_normal().string() +
                                          "' ist keine gültige Ganzzahl."))
        << outcome.err;
  }

  // From a profile, the profile file is named.
  ASSERT_TRUE(fs::create_directories(config()));
  temp().Write("config/Riesig", "<Configuration><BildQuality " + own +
                                    "Edit_BildGroesse_EigeneGroesse_Y=\"4294967296\"/></Configuration>");
  const Outcome outcome = Run({"--defaults", "-p", "Riesig", "--dry-run", good});
  EXPECT_EQ(outcome.status, 2);
  EXPECT_TRUE(Contains(outcome.err, "Der Wert '4294967296' von BildQuality/Edit_BildGroesse_EigeneGroesse_Y in der "
                                    "Datei '" + (config() / "Riesig").string() + "' ist keine gültige Ganzzahl."))
      << outcome.err;
}

}  // namespace
}  // namespace lumivo::test
