/*
 * Checks that PrepareEntry turns each bad source or setting into a result that is not Ready, with
 * a message and an ErrorKind. Each case builds EntrySettings, gets its own PreparationWorkspace,
 * calls PrepareEntry and inspects the outcome, message and kind of the PreparedEntry. Sources are
 * written into a TempDir from bitmaps made by the support helpers, so every case starts from a
 * known picture.
 */
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "batch/entry_preparation.h"
#include "imaging/jpeg_output.h"
#include "support/picture_files.h"
#include "support/temp_dir.h"

namespace lumivo {
namespace {

using test::Bgr;

// Reports keep their German texts; the kind tells a limit hit from a broken
// file and from a file system problem.
TEST(PrepareEntry, NamesTheKindOfEveryFailure) {
  test::TempDir dir;
  // Each pixel's values follow its x and y, so the content depends on position; 40 by 30 keeps the
  // files small.
  const Bitmap picture = test::MakeBitmap(40, 30, [](int x, int y) { return Bgr{x, y, 9}; });
  // picture is const, so CompressOutput gets a mutable copy and picture stays as it is for the BMP
  // sources below.
  Bitmap copy = picture;
  JpegImage jpeg;
  // Quality 90; only the encoded byte stream is used, to build a truncated file.
  ASSERT_TRUE(CompressOutput(copy, jpeg, 90));
  const auto& stream = jpeg.stream();
  // Written and then removed, so the path names a file that no longer exists in a folder that
  // does.
  const std::string vanished = dir.Write("vanished.bmp", test::MakeBmp(picture)).string();
  std::filesystem::remove(vanished);

  EntrySettings plain;
  EntrySettings tooWide;
  // 70000 is above the 65535 that a JPEG dimension can hold, so a valid BMP source still fails, as
  // TooLarge.
  tooWide.size.width = 70000;
  tooWide.size.height = 4;
  struct Case {
    const char* what;
    std::string source;
    // Held by reference, so the cases must not outlive plain and tooWide.
    const EntrySettings& settings;
    ErrorKind kind;
  };
  // The empty and the half-cut files exist and can be read, so they count as Broken; only the
  // vanished file, which cannot be opened at all, is Io.
  const Case cases[] = {
      {"vanished source", vanished, plain, ErrorKind::Io},
      {"empty source", dir.Write("empty.jpg", std::string_view()).string(), plain, ErrorKind::Broken},
      {"truncated jpeg",
       dir.Write("cut.jpg", std::vector<std::uint8_t>(stream.begin(), stream.begin() + stream.size() / 2)).string(),
       plain, ErrorKind::Broken},
      {"output wider than a JPEG may be", dir.Write("a.bmp", test::MakeBmp(picture)).string(), tooWide,
       ErrorKind::TooLarge},
  };
  for (const Case& c : cases) {
    // A fresh workspace for each case, so nothing left by one case reaches the next.
    PreparationWorkspace workspace;
    const PreparedEntry prepared = PrepareEntry(c.source, c.settings, workspace);
    // Only "not Ready" is required; the test does not fix which failing outcome is used.
    EXPECT_NE(prepared.outcome, PreparedEntry::Outcome::Ready) << c.what;
    EXPECT_FALSE(prepared.message.empty()) << c.what;
    // The message is printed on a mismatch, to show which text came with the wrong kind.
    EXPECT_EQ(prepared.kind, c.kind) << c.what << ": " << prepared.message;
  }
}

// A path that is there but no file is named for what it is, never "not
// found", and a pipe is never opened (no writer would come: the test would hang).
TEST(PrepareEntry, NamesWhatASourceIsWhenItIsNoFile) {
  test::TempDir dir;
  const std::string fifo = (dir / "pipe.png").string();
  // Mode 0600: only the owner may read and write the FIFO.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string folder = (dir / "ordner.png").string();
  std::filesystem::create_directory(folder);
  const std::string socketPath = (dir / "s.png").string();
  // A bound Unix socket leaves a socket file at socketPath for PrepareEntry to find.
  const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(listening, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // sun_path is a fixed array; the strict check leaves room for the terminating zero that
  // address{} already put there, since copy adds none.
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  socketPath.copy(address.sun_path, socketPath.size());
  ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  const std::string link = (dir / "zur_pipe.png").string();
  // A symlink to the FIFO must also be named a pipe, so the link is followed before the kind is
  // named.
  std::filesystem::create_symlink(fifo, link);

  const std::pair<std::string, std::string> cases[] = {
      {fifo, "eine Pipe"},       {link, "eine Pipe"},   {"/dev/null", "ein Gerät"},
      {socketPath, "ein Socket"}, {folder, "ein Ordner"},
  };
  for (const auto& [path, what] : cases) {
    PreparationWorkspace workspace;
    const PreparedEntry prepared = PrepareEntry(path, EntrySettings{}, workspace);
    EXPECT_EQ(prepared.outcome, PreparedEntry::Outcome::Failed) << path;
    // The whole text is compared: the quoted path and the German name of the kind.
    EXPECT_EQ(prepared.message, "'" + path + "' ist keine normale Datei (" + what + ").");
    EXPECT_EQ(prepared.kind, ErrorKind::Io) << path;
  }
  ::close(listening);
}

// A picture watermark whose file did not load ends the entry with that
// reason; nothing stands in for it.
TEST(PrepareEntry, AWatermarkPictureThatDidNotLoadFailsTheEntry) {
  test::TempDir dir;
  // A uniform 8 by 8 BMP: the source itself is good, so any failure can only come from the
  // watermark.
  const std::string source = dir.Write("a.bmp", test::MakeBmp(test::MakeBitmap(8, 8, [](int, int) {
                                         return Bgr{1, 2, 3};
                                       }))).string();
  EntrySettings settings;
  settings.conversion.WatermarkMode = WatermarkMode::Picture;
  // The watermark picture holds an Error instead of a picture; its message and kind must come back
  // unchanged.
  settings.watermarkPicture = Error{"nicht geladen", ErrorKind::Io};
  PreparationWorkspace workspace;
  const PreparedEntry prepared = PrepareEntry(source, settings, workspace);
  EXPECT_NE(prepared.outcome, PreparedEntry::Outcome::Ready);
  EXPECT_EQ(prepared.message, "nicht geladen");
  EXPECT_EQ(prepared.kind, ErrorKind::Io);
}

}  // namespace
}  // namespace lumivo
