/*
 * Tests OpenCheckedSource and IsLocked: which check a source path fails first and with what
 * message, and whether write locks held by another process are seen. LockingProcess forks a child
 * that takes an fcntl or flock lock and keeps it until the parent closes a pipe. Checked reduces
 * the Result to its message, so expected texts can be built with FormatText from the same texts
 * constants and compared directly.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "batch/file_checks.h"
#include "core/file_bytes.h"
#include "core/text_format.h"
#include "resources/texts.h"
#include "support/temp_dir.h"

namespace lumivo {
namespace {

// The two lock families, fcntl record locks and flock whole-file locks, each in a shared and an
// exclusive form.
enum class LockKind { kFcntlWrite, kFcntlRead, kFlockExclusive, kFlockShared };

// Locks of this process do not show, so another process holds the lock
// until the object goes.
class LockingProcess {
 public:
  LockingProcess(const std::string& path, LockKind kind) {
    int ready[2];
    int release[2];
    // If a pipe cannot be made, pid_ stays -1 and locked_ false, so the ASSERT on locked() fails
    // and the destructor waits for nothing.
    if (::pipe(ready) != 0 || ::pipe(release) != 0) return;
    pid_ = ::fork();
    // Only the child runs this block, and it leaves through _exit, so it never returns into the
    // test.
    if (pid_ == 0) {
      ::close(ready[0]);
      ::close(release[1]);
      // Opened read-write, because an fcntl write lock needs a descriptor open for writing.
      const int fd = ::open(path.c_str(), O_RDWR);
      // l_start and l_len are zero from {}, so the lock covers the whole file.
      struct flock lock {};
      lock.l_whence = SEEK_SET;
      // For the flock kinds l_type is set but not used.
      lock.l_type = kind == LockKind::kFcntlRead ? F_RDLCK : F_WRLCK;
      bool locked = false;
      if (kind == LockKind::kFcntlWrite || kind == LockKind::kFcntlRead)
        locked = ::fcntl(fd, F_SETLK, &lock) == 0;
      else
        locked = ::flock(fd, kind == LockKind::kFlockExclusive ? LOCK_EX : LOCK_SH) == 0;
      const char answer = locked ? 'y' : 'n';
      char ignored;
      // Holds the lock until the parent closes its end of the pipe.
      const bool told = ::write(ready[1], &answer, 1) == 1;
      ::_exit(told && ::read(release[0], &ignored, 1) >= 0 ? 0 : 1);
    }
    ::close(ready[1]);
    ::close(release[0]);
    // Kept open; closing it in the destructor gives the child's read end of file, which lets the
    // child exit and drops its lock.
    release_ = release[1];
    char answer = 'n';
    // When fork fails, pid_ is -1, ready[1] is already closed and this read sees end of file, so
    // locked_ stays false.
    locked_ = ::read(ready[0], &answer, 1) == 1 && answer == 'y';
    ::close(ready[0]);
  }
  LockingProcess(const LockingProcess&) = delete;
  LockingProcess& operator=(const LockingProcess&) = delete;
  ~LockingProcess() {
    if (release_ >= 0) ::close(release_);
    // The child is reaped after the release, so its lock is gone by the time the destructor
    // returns.
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
  }
  bool locked() const { return locked_; }

 private:
  pid_t pid_ = -1;
  int release_ = -1;
  bool locked_ = false;
};

// The message of the first check that fails, or "" when all pass.
std::string Checked(const std::string& path) {
  const Result<CheckedSource> checked = OpenCheckedSource(path);
  return checked ? "" : checked.message();
}

TEST(OpenCheckedSource, FindsMissingEmptyAndUnreadableSources) {
  test::TempDir dir;
  // The good source has a non-ASCII name and holds 7 bytes, the size checked below.
  const auto good = dir.Write("Grüße 😀 a\xCC\x88.jpg", "picture").string();
  const auto empty = dir.Write("empty.jpg", "").string();
  const auto folder = (dir / "folder.jpg").string();
  std::filesystem::create_directory(folder);
  const auto fifo = (dir / "pipe.jpg").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const auto missing = (dir / "missing.jpg").string();

  // Each expected text is the message of the first check that fails; NotARegularFile builds the
  // text for the folder and the FIFO.
  const std::pair<std::string, std::string> cases[] = {
      {good, ""},
      {missing, FormatText(texts::kFileNotFound, missing)},
      {folder, NotARegularFile(folder)->message},
      {fifo, NotARegularFile(fifo)->message},  // and does not wait for a writer
      {empty, FormatText(texts::kSourceEmpty, empty)},
  };
  for (const auto& [path, expected] : cases) EXPECT_EQ(Checked(path), expected) << path;
  const Result<CheckedSource> opened = OpenCheckedSource(good);
  ASSERT_TRUE(opened.ok());
  EXPECT_TRUE(opened->file.valid());
  // "picture" is 7 bytes, so size is the file's length.
  EXPECT_EQ(opened->size, 7u);

  if (::geteuid() != 0) {  // root reads everything
    const auto hidden = dir.Write("hidden.jpg", "picture").string();
    // With no permissions the open fails, and that is reported with the locked text, not a text of
    // its own.
    std::filesystem::permissions(hidden, std::filesystem::perms::none);
    EXPECT_EQ(Checked(hidden), FormatText(texts::kSourceLocked, hidden));
    // An empty file is empty before it is unreadable.
    std::filesystem::permissions(empty, std::filesystem::perms::none);
    EXPECT_EQ(Checked(empty), FormatText(texts::kSourceEmpty, empty));
  }
}

// Both when the source is opened and later on the same open file, as the
// commit looks again.
TEST(IsLocked, SeesWriteLocksOfOtherProcesses) {
  test::TempDir dir;
  const auto path = dir.Write("a.jpg", "picture").string();
  // Only write and exclusive locks count; a shared lock held by another process leaves the source
  // usable.
  const std::pair<LockKind, bool> cases[] = {
      {LockKind::kFcntlWrite, true},
      {LockKind::kFlockExclusive, true},
      {LockKind::kFcntlRead, false},
      {LockKind::kFlockShared, false},
  };
  // Opened once before any lock is taken, so IsLocked is also tested on a file opened while it was
  // free.
  const Result<CheckedSource> opened = OpenCheckedSource(path);
  ASSERT_TRUE(opened.ok());
  for (auto [kind, expected] : cases) {
    {
      // The inner scope ends other, which releases the lock before the check that follows it.
      LockingProcess other(path, kind);
      ASSERT_TRUE(other.locked());
      EXPECT_EQ(IsLocked(opened->file), expected) << static_cast<int>(kind);
      // A new OpenCheckedSource made under the lock fails with the locked text.
      EXPECT_EQ(Checked(path), expected ? FormatText(texts::kSourceLocked, path) : "");
    }
    EXPECT_FALSE(IsLocked(opened->file)) << "after the lock went, " << static_cast<int>(kind);
  }
}

}  // namespace
}  // namespace lumivo
