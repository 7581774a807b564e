// A door leaves with its host: SIGHUP and SIGTERM end the session as a lost
// carrier does, with the drop file written back, and so does the end of
// the host process itself, so that no door is left behind. The caller is
// on the stdio line at the title menu.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/e2e/expect.h"
#include "tests/e2e/pty_session.h"
#include "tests/support/temp_dir.h"

namespace vyndar::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto STEP = 10s;

// A game directory with the sample DOOR.SYS of node 1, for a caller on
// the stdio line.
void MakeGameDirectory(const testing::TempDir& game) {
  fs::copy(VYNDAR_GAME_DIR, game.Path(), fs::copy_options::recursive);
  testing::WriteFileBytes(game.File("DOOR.CFG"), "DOOR.SYS\r\nStarbase BBS\r\nJean\r\nLuc\r\n");
  std::string doorSys = testing::ReadFileBytes(VYNDAR_SOURCE_DIR "/data/samples/doorsys/DOOR.SYS");
  doorSys.replace(0, doorSys.find('\r'), "COM1:");
  testing::WriteFileBytes(game.File("DOOR.SYS"), doorSys);
}

// The write-back replaces the drop file by a new one.
ino_t DropFileInode(const testing::TempDir& game) {
  struct stat file {};
  return stat(game.File("DOOR.SYS").c_str(), &file) == 0 ? file.st_ino : 0;
}

class LeavingWithTheHostTest : public ::testing::TestWithParam<int> {
 protected:
  LeavingWithTheHostTest() { MakeGameDirectory(game_); }

  static void AtTheTitleMenu(PtySession& caller) {
    Expect(caller, "Press SPACE to report to the bridge");
    caller.Send(" ");
    Expect(caller, "Start simulator");
  }

  testing::TempDir game_;
};

TEST_P(LeavingWithTheHostTest, TheHostsSignalEndsTheSessionWithTheDropFileWrittenBack) {
  PtySession caller({.path = game_.File("vyndar10"),
                     .arguments = {"DOOR.CFG", "/FD"},
                     .workingDirectory = game_.Path().string()});
  AtTheTitleMenu(caller);
  const ino_t before = DropFileInode(game_);
  kill(caller.Pid(), GetParam());
  EXPECT_EQ(caller.WaitForExit(STEP), 0);
  EXPECT_NE(DropFileInode(game_), before);
  EXPECT_EQ(caller.Received().find("Thank you for using"), std::string::npos);  // no farewell
}

INSTANTIATE_TEST_SUITE_P(HangupAndTerminate, LeavingWithTheHostTest,
                         ::testing::Values(SIGHUP, SIGTERM),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return info.param == SIGHUP ? "SIGHUP" : "SIGTERM";
                         });

// The only child of `parent`, once it has one; -1 when none came.
pid_t ChildOf(pid_t parent) {
  const std::string pid = std::to_string(parent);
  const std::string children = "/proc/" + pid + "/task/" + pid + "/children";
  for (int tries = 0; tries < 100; ++tries) {
    std::ifstream file(children);
    pid_t child = -1;
    if (file >> child) return child;
    poll(nullptr, 0, 50);
  }
  return -1;
}

TEST(HostProcess, ItsEndEndsTheDoorWithTheDropFileWrittenBack) {
  // The door, orphaned, becomes this process's child, to be waited for.
  prctl(PR_SET_CHILD_SUBREAPER, 1);
  testing::TempDir game;
  MakeGameDirectory(game);
  const ino_t before = DropFileInode(game);

  // The host: a shell that waits for the door it started. It is not the
  // terminal's session leader (an outer shell is), so its end is no
  // hang-up of the terminal.
  PtySession terminal({.path = "/bin/sh",
                       .arguments = {"-c", "/bin/sh -c './vyndar10 DOOR.CFG /FD; :'; sleep 60"},
                       .workingDirectory = game.Path().string()});
  ASSERT_TRUE(terminal.WaitForText("Press SPACE to report to the bridge", STEP))
      << terminal.ScreenText();
  const pid_t host = ChildOf(terminal.Pid());
  ASSERT_GT(host, 0);
  const pid_t door = ChildOf(host);
  ASSERT_GT(door, 0);
  const int doorHandle = static_cast<int>(syscall(SYS_pidfd_open, door, 0));
  ASSERT_GE(doorHandle, 0);

  kill(host, SIGKILL);
  pollfd ended{doorHandle, POLLIN, 0};
  ASSERT_EQ(poll(&ended, 1, 10000), 1) << "the door is still running";
  close(doorHandle);
  int status = 0;
  ASSERT_EQ(waitpid(door, &status, 0), door);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_NE(DropFileInode(game), before);
}

}  // namespace
}  // namespace vyndar::e2e
