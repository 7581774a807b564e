// The sysop's monitor attached to a running node whose caller is on the
// stdio line: the caller plays in one pseudo-terminal, vyndar-monitor runs
// in another, the sysop's, and both screens are read through the
// independent terminal emulator.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/expect.h"
#include "tests/e2e/pty_session.h"
#include "tests/e2e/walk_to_bridge.h"
#include "tests/support/temp_dir.h"

namespace vyndar::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto STEP = 10s;
constexpr std::string_view DETACH = "\x1d";  // Ctrl-]

class MonitorTest : public ::testing::Test {
 protected:
  MonitorTest() {
    fs::copy(VYNDAR_GAME_DIR, game_.Path(), fs::copy_options::recursive);
    testing::WriteFileBytes(game_.File("DOOR.CFG"), "DOOR.SYS\r\nStarbase BBS\r\nJean\r\nLuc\r\n");
    // The sample DOOR.SYS of node 1, for a remote caller on the stdio line.
    std::istringstream sample(
        testing::ReadFileBytes(VYNDAR_SOURCE_DIR "/data/samples/doorsys/DOOR.SYS"));
    std::string bytes;
    int number = 0;
    for (std::string line; std::getline(sample, line); ++number) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (number == 0) line = "COM1:";
      if (number == 9) line = "JAMES KIRK";
      bytes += line + "\r\n";
    }
    testing::WriteFileBytes(game_.File("DOOR.SYS"), bytes);
  }

  PtyProgram Caller() const {
    return {.path = game_.File("vyndar10"),
            .arguments = {"DOOR.CFG", "/FD"},
            .workingDirectory = game_.Path().string(),
            .environment = {"VYNDAR_SEED=7"}};
  }
  // The sysop's terminal, from a directory of its own: the monitor finds
  // the socket beside its program.
  PtyProgram Sysop(const std::string& node = "1") const {
    return {.path = game_.File("vyndar-monitor"),
            .arguments = {node},
            .workingDirectory = elsewhere_.Path().string(),
            .rows = 25,
            .charset = Charset::Utf8};
  }

  // Starts the caller's session and waits for the title menu.
  void AtTheTitleMenu(PtySession& caller) {
    Expect(caller, "Press SPACE to report to the bridge");
    caller.Send(" ");
    Expect(caller, "Start simulator");
  }

  testing::TempDir game_;
  testing::TempDir elsewhere_;
};

TEST_F(MonitorTest, ShowsTheNodesScreenAndDetachesLeavingTheGameRunning) {
  PtySession caller(Caller());
  AtTheTitleMenu(caller);

  PtySession sysop(Sysop());
  Expect(sysop, "Start simulator");
  EXPECT_EQ(sysop.Text(12, 30, 25), caller.Text(12, 30, 25));
  EXPECT_EQ(sysop.Cell(2, 20).fg, caller.Cell(2, 20).fg);

  // The caller goes on; the monitor follows.
  ExpectKeyWait(caller);
  caller.Send("I");
  Expect(caller, "Page 1 of 9");
  Expect(sysop, "Page 1 of 9");
  EXPECT_EQ(sysop.Row(4), caller.Row(4));

  sysop.Send(DETACH);
  EXPECT_EQ(sysop.WaitForExit(STEP), 0);
  EXPECT_NE(sysop.ScreenText().find("Detached from node 1; the game goes on."), std::string::npos)
      << sysop.ScreenText();
  EXPECT_TRUE(caller.Running());

  // Attached again later, it is shown the screen as it is now.
  ExpectKeyWait(caller);
  caller.Send(" ");
  Expect(caller, "Page 2 of 9");
  PtySession again(Sysop());
  Expect(again, "Page 2 of 9");
  EXPECT_EQ(again.Row(4), caller.Row(4));
  again.Send(DETACH);
  EXPECT_EQ(again.WaitForExit(STEP), 0);
}

TEST_F(MonitorTest, TheSysopsKeysReachTheGame) {
  PtySession caller(Caller());
  AtTheTitleMenu(caller);
  PtySession sysop(Sysop());
  Expect(sysop, "Start simulator");
  ExpectKeyWait(caller);
  sysop.Send("Q");  // the sysop answers the menu for the caller
  ASSERT_TRUE(caller.WaitForText("Thank you for using", STEP)) << caller.ScreenText();
  EXPECT_EQ(caller.WaitForExit(STEP), 0);
  EXPECT_EQ(sysop.WaitForExit(STEP), 0);
  EXPECT_NE(sysop.ScreenText().find("The session on node 1 has ended."), std::string::npos)
      << sysop.ScreenText();
  EXPECT_FALSE(fs::exists(game_.File("vyndar-monitor-1.sock")));
}

TEST_F(MonitorTest, ShowsTheStatusLineThatTheCallerDoesNotSee) {
  PtySession caller(Caller());
  AtTheTitleMenu(caller);
  PtySession sysop(Sysop());
  Expect(sysop, "HOME=Help");
  EXPECT_EQ(sysop.Text(24, 1, 2), "1 ");  // the node
  EXPECT_NE(sysop.Row(25).find("Sec(0)="), std::string::npos) << sysop.Row(25);
  EXPECT_EQ(caller.ScreenText().find("HOME=Help"), std::string::npos);

  // Up gives the caller five minutes more, shown at once.
  const int minutesLeft = std::stoi(sysop.Text(25, 70, 4));
  ExpectKeyWait(caller);
  sysop.Send("\x1b[A");
  ASSERT_TRUE(sysop.WaitForText(std::to_string(minutesLeft + 5), STEP)) << sysop.Row(25);
  EXPECT_EQ(std::stoi(sysop.Text(25, 70, 4)), minutesLeft + 5);
}

TEST_F(MonitorTest, F10OpensAChatThatTheCallerSees) {
  PtySession caller(Caller());
  AtTheTitleMenu(caller);
  PtySession sysop(Sysop());
  Expect(sysop, "Start simulator");

  ExpectKeyWait(caller);
  sysop.Send("\x1b[21~");  // F10
  Expect(caller, "Sysop CHAT active at");
  Expect(sysop, "Sysop CHAT active at");
  sysop.Send("Hello from the bridge");
  Expect(caller, "Hello from the bridge");
  caller.Send("Hi sysop");
  Expect(sysop, "Hi sysop");
  ExpectKeyWait(caller);
  sysop.Send("\x1b");  // ESC ends the chat
  Expect(caller, "Sysop CHAT ended at");
  EXPECT_TRUE(caller.Running());
  sysop.Send(DETACH);
  EXPECT_EQ(sysop.WaitForExit(STEP), 0);
}

TEST_F(MonitorTest, StaysAttachedWhileTheNodeChangesProgram) {
  PtySession caller(Caller());
  AtTheTitleMenu(caller);
  PtySession sysop(Sysop());
  Expect(sysop, "Start simulator");

  ASSERT_EQ(ToTheBridge(caller), "");

  // vyndar2 has taken vyndar10's place; the monitor shows its bridge.
  ASSERT_TRUE(sysop.WaitForText("Operations: All systems nominal.", STEP)) << sysop.ScreenText();
  EXPECT_TRUE(sysop.Running());
  sysop.Send(DETACH);
  EXPECT_EQ(sysop.WaitForExit(STEP), 0);
}

TEST_F(MonitorTest, TheNodesSocketIsItsOwnersAlone) {
  PtySession caller(Caller());
  AtTheTitleMenu(caller);
  struct stat socket {};
  ASSERT_EQ(lstat(game_.File("vyndar-monitor-1.sock").c_str(), &socket), 0);
  EXPECT_TRUE(S_ISSOCK(socket.st_mode));
  EXPECT_EQ(socket.st_mode & 0777, 0600u);
}

TEST_F(MonitorTest, AMonitorOfAnotherUserIsRefused) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to run the monitor under another user id";
  fs::permissions(game_.Path(), fs::perms(0755));  // the other user may look for the socket
  PtySession caller(Caller());
  AtTheTitleMenu(caller);
  PtySession stranger({.path = "/usr/bin/setpriv",
                       .arguments = {"--reuid=65534", "--regid=65534", "--clear-groups",
                                     game_.File("vyndar-monitor"), "1"},
                       .workingDirectory = game_.Path().string(),
                       .rows = 25,
                       .charset = Charset::Utf8});
  EXPECT_EQ(stranger.WaitForExit(STEP), 1);
  EXPECT_NE(stranger.ScreenText().find("Permission denied: node 1 runs under another user."),
            std::string::npos)
      << stranger.ScreenText();
  EXPECT_EQ(stranger.ScreenText().find("Start simulator"), std::string::npos);
  EXPECT_TRUE(caller.Running());
}

TEST_F(MonitorTest, ANodeThatIsNotRunningIsSaidSo) {
  PtySession sysop(Sysop("7"));
  EXPECT_EQ(sysop.WaitForExit(STEP), 1);
  EXPECT_NE(sysop.ScreenText().find("No game is running on node 7."), std::string::npos)
      << sysop.ScreenText();
}

}  // namespace
}  // namespace vyndar::e2e
