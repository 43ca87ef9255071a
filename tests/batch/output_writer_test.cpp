/*
 * Tests writing converted files without ever replacing an existing one. WriteOutputFile derives
 * the target folder and name from the source path and the placement. WriteNewFile takes a folder,
 * the bytes and a naming callback, which is called again with a NameTaken whenever the chosen name
 * already exists. OutputSession wraps WriteNewFile and, when it writes into a folder, removes
 * temporary files an earlier killed run left there, sparing those still locked or newer than the
 * session. Failures must leave no partial file behind and report a reason that FailureReason maps
 * from errno values.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "batch/output_writer.h"
#include "core/temporary_file.h"
#include "core/failure_reason.h"
#include "core/file_descriptor.h"
#include "support/temp_dir.h"

namespace lumivo {
namespace {

namespace fs = std::filesystem;

// An arbitrary payload; the tests only compare it byte for byte with what lands on disk.
const std::vector<std::uint8_t> kBytes{0xFF, 0xD8, 0x01, 0x02, 0xFF, 0xD9};

// Returns the sorted names directly inside a folder, so listings compare independently of
// directory order; std::filesystem::directory_iterator throws on a missing folder, so an empty
// result also proves the folder exists.
std::vector<std::string> Entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(WriteOutputFile, WritesANewFileBesideOthersAndCreatesFolders) {
  test::TempDir dir;
  // The folder names mix non-ASCII letters, an emoji and a combining mark, so the recreated
  // folders must keep these bytes exactly as given.
  const std::string source = "/Fotos ß/Grüße 😀 a\xCC\x88/a.png";
  // With the third field set, the source's folder path is recreated below the chosen folder, as
  // target shows; the output keeps the stem and takes the .jpg extension.
  const OutputPlacement placement{DestinationMode::ChosenFolder, dir.path().string(), true, false, {}, {}};
  const auto target = dir.path() / "Fotos ß/Grüße 😀 a\xCC\x88";

  const auto first = WriteOutputFile(source, placement, kBytes);
  ASSERT_TRUE(first.ok()) << first.message();
  EXPECT_EQ(*first, (target / "a.jpg").string());
  EXPECT_EQ(test::ReadFile(*first), kBytes);

  const std::vector<std::uint8_t> other{1, 2, 3};
  // The same source again: a.jpg is taken, so the new file gets the [0001]_ prefix and the first
  // file's bytes stay untouched.
  const auto second = WriteOutputFile(source, placement, other);
  ASSERT_TRUE(second.ok()) << second.message();
  EXPECT_EQ(*second, (target / "[0001]_a.jpg").string());
  EXPECT_EQ(test::ReadFile(*first), kBytes);
  EXPECT_EQ(Entries(target), (std::vector<std::string>{"[0001]_a.jpg", "a.jpg"}));
}

TEST(WriteNewFile, TakesTheNextNumberWhenTheNameIsTakenMeanwhile) {
  test::TempDir dir;
  const std::string source = "/x/a.png";
  const OutputPlacement placement{DestinationMode::ChosenFolder, dir.path().string(), false, false, {}, {}};
  const std::string squatter = "another program was faster";
  int calls = 0;
  // On its first call only, the callback creates the file itself before returning its name, as if
  // another program claimed the name just before the write. WriteNewFile must then ask again with
  // the name taken, which yields [0001]_a.jpg on the second call.
  const auto written = WriteNewFile(dir.path().string(), kBytes, [&](const NameTaken& taken) {
    const auto out = BuildOutputName(source, placement, taken);
    if (++calls == 1) dir.Write(out.name, squatter);
    return out.name;
  });
  ASSERT_TRUE(written.ok()) << written.message();
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(fs::path(*written).filename(), "[0001]_a.jpg");
  EXPECT_EQ(test::ReadFile(*written), kBytes);
  // The squatter's file keeps its own content, so the write did not replace it.
  EXPECT_EQ(test::ReadFile(dir / "a.jpg"), std::vector<std::uint8_t>(squatter.begin(), squatter.end()));
  EXPECT_EQ(Entries(dir.path()), (std::vector<std::string>{"[0001]_a.jpg", "a.jpg"}));
}

TEST(WriteNewFile, LeavesNothingBehindWhenItFails) {
  test::TempDir dir;
  const auto folder = dir.path() / "out";
  // A 300-character name is longer than the file system accepts, so the write fails with the
  // too-long reason instead of shortening the name.
  const std::string longName(300, 'x');
  const auto tooLong = WriteNewFile(folder.string(), kBytes, [&](const NameTaken&) { return longName; });
  EXPECT_FALSE(tooLong.ok());
  EXPECT_EQ(tooLong.message(), "Die Datei '" + folder.string() + "/" + longName +
                                   "' kann nicht geschrieben werden: der Name ist zu lang.");
  // The out folder was created but holds nothing from the failed attempt.
  EXPECT_TRUE(Entries(folder).empty());

  dir.Write("out/a.jpg", "kept");
  // A callback that keeps returning a taken name makes the write fail, and only the user's file
  // remains.
  const auto stubborn = WriteNewFile(folder.string(), kBytes, [](const NameTaken&) { return std::string("a.jpg"); });
  EXPECT_FALSE(stubborn.ok());
  EXPECT_EQ(Entries(folder), std::vector<std::string>{"a.jpg"});

  // An exception from the callback passes through WriteNewFile unchanged and still leaves nothing
  // of the attempt behind.
  EXPECT_THROW((void)WriteNewFile(folder.string(), kBytes,
                                  [](const NameTaken&) -> std::string { throw std::runtime_error("naming failed"); }),
               std::runtime_error);
  EXPECT_EQ(Entries(folder), std::vector<std::string>{"a.jpg"});
}

TEST(WriteNewFile, ReportsFoldersThatCannotBeCreatedOrWritten) {
  test::TempDir dir;
  dir.Write("file", "a file where a folder should go");
  // A regular file stands where a folder must be created, so creating file/sub fails with ENOTDIR
  // and an Io error naming the folder.
  const auto blocked = (dir / "file/sub").string();
  const auto notCreated = WriteNewFile(blocked, kBytes, [](const NameTaken&) { return std::string("a.jpg"); });
  ASSERT_FALSE(notCreated.ok());
  EXPECT_EQ(notCreated.kind(), ErrorKind::Io);
  EXPECT_EQ(notCreated.message(),
            "Der Ordner '" + blocked + "' kann nicht angelegt werden: ein Teil des Pfades ist kein Ordner.");

  // Permissions do not hold back root; /proc refuses new files to everyone.
  std::string readOnly = "/proc/";
  if (::geteuid() != 0) {
    readOnly = (dir / "read-only").string() + "/";
    fs::create_directory(readOnly);
    // Read and execute permission only, so creating a file inside fails for a non-root owner.
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);
  }
  const auto notWritten = WriteNewFile(readOnly, kBytes, [](const NameTaken&) { return std::string("a.jpg"); });
  ASSERT_FALSE(notWritten.ok());
  EXPECT_EQ(notWritten.kind(), ErrorKind::Io);
  // Only the message's start is fixed, because the reason after it differs between the read-only
  // folder and /proc; rfind at position 0 is a prefix check.
  EXPECT_EQ(notWritten.message().rfind("In den Ordner '" + readOnly + "' kann nicht geschrieben werden: ", 0), 0u)
      << notWritten.message();
}

// What a killed run left goes with the next run into the folder; what may
// still be written, or is not ours, stays.
TEST(OutputSession, RemovesOnlyOrphanedTemporaryFilesOfOurs) {
  test::TempDir dir;
  // Writes a file and sets its access and modification times to age seconds ago; a negative age
  // puts them in the future, after the session starts.
  const auto aged = [&](std::string_view name, time_t age) {
    const auto path = dir.Write(name, "half a JPEG");
    const timespec times[2] = {{::time(nullptr) - age, 0}, {::time(nullptr) - age, 0}};
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
    return path;
  };
  aged(".lumivo-4242-1234567.tmp", 60);           // a killed run's: goes
  aged(".lumivo-77-88.tmp", 3600);                // goes
  const auto held = aged(".lumivo-4243-99.tmp", 60);  // another run writes it still
  aged(".lumivo-4244-5.tmp", -60);                // newer than this run
  aged(".lumivo-x.tmp", 60);                      // not a name we make
  aged(".setup.xml-123.tmp", 60);                 // a settings save's
  aged("lumivo-1-2.tmp", 60);                     // a user's file
  aged(".lumivo-1-2.tmp.jpg", 60);
  // An exclusive flock held on this file stands for another run still writing it; the cleanup must
  // skip any file it cannot lock.
  FileDescriptor holder(::open(held.c_str(), O_RDONLY));
  ASSERT_EQ(::flock(holder.get(), LOCK_EX), 0);

  OutputSession session;
  // The session's write into the folder runs the cleanup. Of the .lumivo-<number>-<number>.tmp
  // files, only the two older, unlocked ones disappear. Another stem, a missing leading dot or an
  // extra extension keeps a file.
  const auto written = session.WriteNewFile(dir.path().string(), kBytes, [](const NameTaken&) { return std::string("a.jpg"); });
  ASSERT_TRUE(written.ok()) << written.message();
  EXPECT_EQ(Entries(dir.path()), (std::vector<std::string>{".lumivo-1-2.tmp.jpg", ".lumivo-4243-99.tmp",
                                                            ".lumivo-4244-5.tmp", ".lumivo-x.tmp",
                                                            ".setup.xml-123.tmp", "a.jpg", "lumivo-1-2.tmp"}));
}

// A file being written is locked, so that no other run takes it for an orphan.
TEST(OutputSession, ATemporaryFileInUseIsNeverTakenForAnOrphan) {
  test::TempDir dir;
  // The file created under this prefix matches the orphan pattern, so only its lock protects it.
  TemporaryFile temporary;
  ASSERT_TRUE(temporary.Create(dir.path().string() + "/", "lumivo-1"));
  ASSERT_TRUE(temporary.Write(kBytes));
  ASSERT_TRUE(temporary.Finish(/*sync=*/true));  // closes the file, keeps the lock
  timespec future{};
  ::clock_gettime(CLOCK_REALTIME, &future);
  // A cut-off a minute ahead makes the fresh file old enough to count as an orphan, yet none is
  // removed because the lock outlives Finish.
  future.tv_sec += 60;
  EXPECT_EQ(RemoveOrphanedTemporaryFiles(dir.path().string() + "/", "lumivo", future), 0);
  // The kept file can still be moved to its final name, so the cleanup left it whole.
  EXPECT_EQ(temporary.MoveWithoutReplacing((dir / "a.jpg").string()), TemporaryFile::Move::Done);
  EXPECT_EQ(test::ReadFile(dir / "a.jpg"), kBytes);
}

TEST(OutputSession, SyncedWritesLandLikeOthers) {
  test::TempDir dir;
  OutputSession session(/*sync=*/true);
  int count = 0;
  // Folder a is written twice with a write into b in between, so the session must return to a
  // folder it already used; the names 0.jpg, 1.jpg and 2.jpg follow count.
  for (const char* folder : {"a", "b", "a"}) {
    const auto written = session.WriteNewFile((dir / folder).string(), kBytes, [&](const NameTaken&) {
      return std::to_string(count) + ".jpg";
    });
    ASSERT_TRUE(written.ok()) << written.message();
    EXPECT_EQ(test::ReadFile(*written), kBytes);
    ++count;
  }
  // The listings taken after Finish show that each file landed once, in its own folder.
  session.Finish();
  EXPECT_EQ(Entries(dir / "a"), (std::vector<std::string>{"0.jpg", "2.jpg"}));
  EXPECT_EQ(Entries(dir / "b"), (std::vector<std::string>{"1.jpg"}));
}

// The reason names what the user can do something about.
TEST(FailureReason, TellsAFullDiskFromALockedFolder) {
  // Each errno with its own text maps to something the user can act on. EACCES and EPERM share one
  // reason, and EXDEV, which has none of its own, falls back to a generic text carrying its
  // number.
  const std::pair<int, const char*> cases[] = {
      {ENOSPC, "kein Speicherplatz mehr frei"},
      {EROFS, "das Dateisystem ist schreibgeschützt"},
      {EACCES, "keine Berechtigung"},
      {EPERM, "keine Berechtigung"},
      {EDQUOT, "das Speicherkontingent ist erschöpft"},
      {ENOENT, "ein Teil des Pfades ist nicht vorhanden"},
      {ENOTDIR, "ein Teil des Pfades ist kein Ordner"},
      {EXDEV, "Systemfehler 18"},
  };
  for (const auto& [error, reason] : cases) EXPECT_EQ(FailureReason(error), reason) << error;
}

}  // namespace
}  // namespace lumivo
