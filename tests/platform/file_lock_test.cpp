#include "platform/file_lock.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "platform/outcome.h"
#include "tests/support/temp_dir.h"

namespace vyndar {
namespace {

// Whether another process could take the lock at this moment.
bool AnotherProcessCouldLock(const std::string& path) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int fd = ::open(path.c_str(), O_RDWR);
    ::_exit(fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(FileLock, KeepsOtherProcessesOutUntilItIsReleased) {
  testing::TempDir dir;
  const std::string path = dir.File("Mscore.dat.lock");
  std::optional<FileLock> lock;
  lock.emplace(path, 190);
  EXPECT_FALSE(AnotherProcessCouldLock(path));
  lock.reset();
  EXPECT_TRUE(AnotherProcessCouldLock(path));
}

TEST(FileLock, ALockFileThatCannotBeCreatedIsARunTimeFailure) {
  testing::TempDir dir;
  try {
    FileLock lock(dir.File("no-such-directory/Mscore.dat.lock"), 190);
    FAIL() << "the lock was taken";
  } catch (const RuntimeFailure& failure) {
    EXPECT_EQ(failure.code(), ERR_PATH_ACCESS);
    EXPECT_EQ(failure.location(), 190);
  }
}

}  // namespace
}  // namespace vyndar
