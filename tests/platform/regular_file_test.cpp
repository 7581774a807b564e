// Opening a file the programs read: a FIFO, a device or a directory where
// a file belongs is refused at once with a message (never waited on), a
// link or another user's file where the caller asks so, and no read takes
// more than its cap however large the file is.

#include "platform/regular_file.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "platform/outcome.h"
#include "tests/support/temp_dir.h"

namespace vyndar {
namespace {

using testing::WriteFileBytes;

// The failure's code and text, or "read: " and the bytes.
std::string ReadingSays(const std::string& path, const OpenRules& rules = {},
                        std::size_t maxBytes = 100) {
  try {
    const FileContents contents = ReadRegularFile(path, maxBytes, rules, 7);
    return "read: " + contents.bytes + (contents.cut ? " (cut)" : "");
  } catch (const RuntimeFailure& failure) {
    EXPECT_EQ(failure.location(), 7);
    return std::to_string(failure.code()) + " " + failure.what();
  }
}

// Whether `body` ends within a few seconds; a body that hangs is killed.
bool EndsSoon(const std::function<void()>& body) {
  const pid_t child = ::fork();
  if (child == 0) {
    body();
    ::_exit(0);
  }
  for (int tenth = 0; tenth < 50; ++tenth) {
    int status = 0;
    if (::waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  return false;
}

TEST(ReadRegularFile, ReadsAFileUpToItsCap) {
  testing::TempDir dir;
  WriteFileBytes(dir.File("MCOM.dat"), "One,Two\r\n");
  EXPECT_EQ(ReadingSays(dir.File("MCOM.dat")), "read: One,Two\r\n");
  EXPECT_EQ(ReadingSays(dir.File("MCOM.dat"), {}, 3), "read: One (cut)");
  EXPECT_EQ(ReadingSays(dir.File("MCOM.dat"), {}, 9), "read: One,Two\r\n");
}

TEST(ReadRegularFile, WhatIsNoRegularFileIsRefusedAtOnce) {
  testing::TempDir dir;
  const std::string fifo = dir.File("node1.cfg");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  ASSERT_TRUE(EndsSoon([&] { ReadingSays(fifo); }));
  EXPECT_EQ(ReadingSays(fifo), "75 cannot open " + fifo + ": it is a FIFO, not a regular file");
  EXPECT_EQ(ReadingSays("/dev/null"),
            "75 cannot open /dev/null: it is a character device, not a regular file");
  EXPECT_EQ(ReadingSays(dir.Path().string()),
            "75 cannot open " + dir.Path().string() + ": it is a directory, not a regular file");
  EXPECT_EQ(ReadingSays(dir.File("missing")),
            "53 cannot open " + dir.File("missing") + ": No such file or directory");
}

TEST(OpenRegularFile, AFifoOpenedForWritingIsRefusedAtOnce) {
  testing::TempDir dir;
  const std::string fifo = dir.File("PCBOARD.SYS");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  ASSERT_TRUE(EndsSoon([&] {
    try {
      OpenRegularFile(fifo, O_WRONLY, {}, 7);
    } catch (const RuntimeFailure&) {
    }
  }));
  try {
    OpenRegularFile(fifo, O_WRONLY, {}, 7);
    FAIL() << "the FIFO was opened";
  } catch (const RuntimeFailure& failure) {
    EXPECT_EQ(failure.code(), ERR_PATH_ACCESS);
  }
}

TEST(ReadRegularFile, ALinkIsFollowedOnlyWhereTheRulesAllow) {
  testing::TempDir dir;
  WriteFileBytes(dir.File("real"), "real");
  ASSERT_EQ(::symlink("real", dir.File("link").c_str()), 0);
  EXPECT_EQ(ReadingSays(dir.File("link")), "read: real");
  EXPECT_EQ(ReadingSays(dir.File("link"), {.followLinks = false}),
            "75 cannot open " + dir.File("link") + ": it is a symbolic link");
}

TEST(ReadRegularFile, AHugeSparseFileCostsNoMoreThanTheCap) {
  testing::TempDir dir;
  const std::string path = dir.File("NODE1.map");
  WriteFileBytes(path, "100\r\n");
  ASSERT_EQ(::truncate(path.c_str(), off_t{4} << 30), 0);
  const FileContents contents = ReadRegularFile(path, 64 * 1024, {}, 7);
  EXPECT_TRUE(contents.cut);
  EXPECT_EQ(contents.bytes.size(), 64u * 1024);
  EXPECT_EQ(contents.bytes.substr(0, 5), "100\r\n");
}

}  // namespace
}  // namespace vyndar
