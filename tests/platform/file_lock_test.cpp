// The score files' lock: one holder at a time, never waited for here, and
// the door's own: 0600, no link followed, no FIFO or neighbour's file used.

#include "platform/file_lock.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "platform/outcome.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_users.h"

namespace vyndar {
namespace {

using testing::ReadFileBytes;
using testing::WriteFileBytes;

// Whether another process could take the lock at this moment.
bool AnotherProcessCouldLock(const std::string& path) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    try {
      ::_exit(FileLock::TryToTake(path, 190) ? 0 : 1);
    } catch (...) {
      ::_exit(2);
    }
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

mode_t ModeOf(const std::string& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 ? status.st_mode : 0;
}

// The failure's text when taking the lock fails, else "taken" or "busy".
std::string TryToTakeSays(const std::string& path) {
  try {
    return FileLock::TryToTake(path, 190) ? "taken" : "busy";
  } catch (const RuntimeFailure& failure) {
    return failure.code() == ERR_PATH_ACCESS && failure.location() == 190 ? failure.what()
                                                                          : "wrong failure";
  }
}

TEST(FileLock, KeepsOtherProcessesOutUntilItIsReleasedWithoutWaiting) {
  testing::TempDir dir;
  const std::string path = dir.File("Mscore.dat.lock");
  std::optional<FileLock> lock = FileLock::TryToTake(path, 190);
  ASSERT_TRUE(lock);
  EXPECT_FALSE(AnotherProcessCouldLock(path));
  lock.reset();
  EXPECT_TRUE(AnotherProcessCouldLock(path));
}

TEST(FileLock, ALockFileThatCannotBeCreatedIsARunTimeFailure) {
  testing::TempDir dir;
  EXPECT_NE(TryToTakeSays(dir.File("no-such-directory/Mscore.dat.lock")).find("cannot open"),
            std::string::npos);
}

TEST(FileLock, TheLockFileIsTheUsersAloneAnOpenOldOneIsClosed) {
  testing::TempDir dir;
  const std::string path = dir.File("Mscore.dat.lock");
  const mode_t previous = ::umask(0);
  EXPECT_EQ(TryToTakeSays(path), "taken");
  ::umask(previous);
  EXPECT_EQ(ModeOf(path) & 07777, 0600u);

  ASSERT_EQ(::chmod(path.c_str(), 0644), 0);  // as older versions made it
  EXPECT_EQ(TryToTakeSays(path), "taken");
  EXPECT_EQ(ModeOf(path) & 07777, 0600u);
}

TEST(FileLock, AFifoOrADirectoryAsTheLockFileIsRefusedAtOnce) {
  testing::TempDir dir;
  ASSERT_EQ(::mkfifo(dir.File("fifo.lock").c_str(), 0600), 0);
  EXPECT_NE(TryToTakeSays(dir.File("fifo.lock")).find("FIFO"), std::string::npos);
  ASSERT_EQ(::mkdir(dir.File("dir.lock").c_str(), 0700), 0);
  EXPECT_NE(TryToTakeSays(dir.File("dir.lock")).find("cannot open"), std::string::npos);
}

// A neighbour who may write the game directory plants the lock file: as a
// link to a file of the door's user, or as his own file that he holds
// locked. The door uses neither, and the file the link names stays as it
// was; a lock file of the door's own is out of the neighbour's reach.
TEST(FileLock, ANeighboursLinkOrLockFileIsRefusedAndHisLockIsNoHold) {
  VYNDAR_TEST_USER_OR_SKIP(door, testing::DOOR_USER);
  VYNDAR_TEST_USER_OR_SKIP(neighbour, testing::NEIGHBOUR_USER);
  testing::TempDir dir;
  ASSERT_EQ(::chown(dir.Path().c_str(), door->uid, door->gid), 0);
  ASSERT_EQ(::chmod(dir.Path().c_str(), 0777), 0);
  const std::string victim = dir.File("victim");
  WriteFileBytes(victim, "precious\n");
  ASSERT_EQ(::chown(victim.c_str(), door->uid, door->gid), 0);
  const std::string linked = dir.File("linked.lock");
  const std::string planted = dir.File("planted.lock");
  ASSERT_EQ(testing::RunAs(*neighbour,
                           [&] {
                             // Open to all, so that the door could use it.
                             const int fd = ::open(planted.c_str(), O_CREAT | O_RDWR, 0666);
                             return ::symlink(victim.c_str(), linked.c_str()) != 0 || fd < 0 ||
                                    ::fchmod(fd, 0666) != 0;
                           }),
            0);

  const auto doorSays = [&](const std::string& path, const std::string& words) {
    return testing::RunAs(
        *door, [&] { return TryToTakeSays(path).find(words) != std::string::npos ? 0 : 1; });
  };
  EXPECT_EQ(doorSays(linked, "symbolic link"), 0);
  EXPECT_EQ(doorSays(planted, "another user"), 0);
  EXPECT_EQ(ReadFileBytes(victim), "precious\n");

  // The door's own lock file: the neighbour cannot even open it.
  const std::string own = dir.File("Mscore.dat.lock");
  EXPECT_EQ(doorSays(own, "taken"), 0);
  EXPECT_EQ(testing::RunAs(*neighbour, [&] { return ::open(own.c_str(), O_RDONLY) < 0 ? 0 : 1; }),
            0);
}

}  // namespace
}  // namespace vyndar
