// Programs started the way BBS hosts start doors: the simulator started
// alone by a BBS command line refuses and ends with the farewell and the
// drop file written back; a DOOR32.SYS whose comm type or handle says
// standard input/output puts the caller there without "/FD", the sysop's
// screen never drawn on it; a lower-case door.sys with LF line ends in a
// host's node directory is read and written back under its own name and
// line ends, after a farewell or a hang-up signal alike.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/expect.h"
#include "tests/e2e/pty_session.h"
#include "tests/support/temp_dir.h"

namespace vyndar::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto STEP = 10s;

// The drop file's lines without their line ends.
// Minutes since the epoch: the minute boundaries a session crosses bound
// the minutes it uses.
int64_t MinuteNow() {
  return std::chrono::duration_cast<std::chrono::minutes>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

class BbsStartTest : public ::testing::Test {
 protected:
  BbsStartTest() { fs::copy(VYNDAR_GAME_DIR, game_.Path(), fs::copy_options::recursive); }

  void Configure(const std::string& config, const std::string& dropFilePath) {
    testing::WriteFileBytes(game_.File(config),
                            dropFilePath + "\r\nStarbase BBS\r\nJean\r\nLuc\r\n");
  }

  PtySession Start(const std::string& program, std::vector<std::string> arguments) {
    startMinute_ = MinuteNow();
    return PtySession({.path = game_.File(program),
                       .arguments = std::move(arguments),
                       .workingDirectory = game_.Path().string()});
  }

  // The minutes left that the write-back may hold, of `allowed` at the start.
  void ExpectMinutesLeft(const std::string& written, int allowed) const {
    const int most = allowed;
    const int least = allowed - static_cast<int>(MinuteNow() - startMinute_);
    const int left = std::stoi(written);
    EXPECT_LE(left, most);
    EXPECT_GE(left, least);
  }

  // From the intro to the title menu, then Q: the farewell.
  static void VisitAndQuit(PtySession& caller) {
    Expect(caller, "Press SPACE to report to the bridge");
    caller.Send(" ");
    Expect(caller, "Start simulator");
    caller.Send("Q");
    ASSERT_TRUE(caller.WaitForText("Thank you for using", STEP)) << caller.ScreenText();
  }

  std::vector<std::string> SessionLog() const {
    return TextLines(testing::ReadFileBytes(game_.File("VYNDAR.LOG")));
  }

  testing::TempDir game_;
  int64_t startMinute_ = 0;
};

TEST_F(BbsStartTest, SimulatorStartedAloneRefusesAndWritesTheDoorSysBack) {
  Configure("DOOR.CFG", "DOOR.SYS");
  std::vector<std::string> doorSys =
      TextLines(testing::ReadFileBytes(VYNDAR_SOURCE_DIR "/data/samples/doorsys/DOOR.SYS"));
  doorSys.at(0) = "COM1:";  // a caller on the line
  doorSys.at(18) = "45";    // minutes left
  std::string bytes;
  for (const std::string& line : doorSys) bytes += line + "\r\n";
  testing::WriteFileBytes(game_.File("DOOR.SYS"), bytes);

  PtySession caller = Start("vyndar2", {"DOOR.CFG", "/FD"});
  Expect(caller, "VYNDAR DRALHUNE should be run by executing VYNDAR10.EXE");
  EXPECT_EQ(caller.Row(10).find("VYNDAR DRALHUNE should be run"), 5u) << caller.Row(10);
  caller.Send("x");
  EXPECT_TRUE(caller.WaitForKeyWait(STEP)) << "ended before Enter";
  caller.Send("\r");
  ASSERT_TRUE(caller.WaitForText("Thank you for using", STEP)) << caller.ScreenText();
  ASSERT_TRUE(caller.WaitForText("Starbase BBS", STEP)) << caller.ScreenText();
  EXPECT_EQ(caller.WaitForExit(STEP), 2) << "a refused start is no success";

  const std::vector<std::string> written =
      TextLines(testing::ReadFileBytes(game_.File("DOOR.SYS")));
  ASSERT_GE(written.size(), 19u);
  ExpectMinutesLeft(written[18], 45);
  EXPECT_EQ(written[9], doorSys[9]);  // the caller, as the BBS wrote it
  EXPECT_FALSE(fs::exists(game_.File("NODE1.map")));
  const auto log = SessionLog();
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log.back().find("vyndar2 node 1 end: farewell"), std::string::npos) << log.back();
}

struct Door32Case {
  const char* commType;
  const char* handle;
  const char* name;
};

class Door32OnStandardIoTest : public BbsStartTest,
                               public ::testing::WithParamInterface<Door32Case> {};

TEST_P(Door32OnStandardIoTest, TheCallerPlaysOnStandardIoWithoutFd) {
  Configure("node2.cfg", game_.File("DOOR32.SYS"));
  const std::string door32 = std::string(GetParam().commType) + "\n" + GetParam().handle +
                             "\n38400\nStarbase BBS\n7\nJames Kirk\nJim\n50\n45\n1\n2\n";
  testing::WriteFileBytes(game_.File("door32.sys"), door32);  // as hosts name it

  PtySession caller = Start("vyndar10", {"node2.cfg"});
  VisitAndQuit(caller);
  EXPECT_EQ(caller.WaitForExit(STEP), 0);

  // The caller's terminal got the caller's screens only: the sysop's
  // console never took it over (its alternate screen, its status line).
  EXPECT_EQ(caller.Received().find("\x1b[?1049h"), std::string::npos);
  EXPECT_EQ(caller.Received().find("HOME=Help"), std::string::npos);
  EXPECT_EQ(testing::ReadFileBytes(game_.File("door32.sys")), door32);  // never written back
  const auto log = SessionLog();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_NE(log[0].find("vyndar10 node 2 start: DOOR32.SYS " + game_.File("DOOR32.SYS") +
                        ", line standard I/O, caller James Kirk"),
            std::string::npos)
      << log[0];
  EXPECT_NE(log[1].find("vyndar10 node 2 end: farewell"), std::string::npos) << log[1];
}

INSTANTIATE_TEST_SUITE_P(CommTypes, Door32OnStandardIoTest,
                         ::testing::Values(Door32Case{"0", "0", "Type0"},
                                           Door32Case{"0", "11", "Type0WithAHandle"},
                                           Door32Case{"2", "-1", "Type2WithoutAHandle"},
                                           Door32Case{"2", "0", "Type2WithHandle0"}),
                         [](const auto& info) { return std::string(info.param.name); });

// WWIV's door.sys: lower case, LF line ends, in the node's own directory.
class HostDirectoryTest : public BbsStartTest, public ::testing::WithParamInterface<bool> {
 protected:
  HostDirectoryTest() {
    fs::create_directories(nodeDirectory_);
    original_ = testing::ReadFileBytes(VYNDAR_SOURCE_DIR
                                       "/tests/fixtures/hosts/wwiv/remote-linux/door.sys");
    testing::WriteFileBytes((nodeDirectory_ / "door.sys").string(), original_);
    Configure("node3.cfg", (nodeDirectory_ / "DOOR.SYS").string());
  }

  const fs::path nodeDirectory_ = game_.Path() / "wwiv" / "e" / "3" / "temp";
  std::string original_;
};

TEST_P(HostDirectoryTest, LowerCaseDoorSysComesBackUnderItsNameWithItsLineEnds) {
  const bool hangUpSignal = GetParam();
  PtySession caller = Start("vyndar10", {"node3.cfg", "/FD"});
  if (hangUpSignal) {
    Expect(caller, "Press SPACE to report to the bridge");
    caller.Send(" ");
    Expect(caller, "Start simulator");
    kill(caller.Pid(), SIGHUP);
  } else {
    VisitAndQuit(caller);
  }
  EXPECT_EQ(caller.WaitForExit(STEP), 0);

  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(nodeDirectory_)) {
    names.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(names, std::vector<std::string>{"door.sys"});
  const std::string written = testing::ReadFileBytes((nodeDirectory_ / "door.sys").string());
  EXPECT_EQ(written.find('\r'), std::string::npos) << "LF line ends kept";
  const std::vector<std::string> before = TextLines(original_);
  const std::vector<std::string> after = TextLines(written);
  ASSERT_EQ(after.size(), before.size());
  ExpectMinutesLeft(after[18], 44);
  for (int line : {2, 3, 18, 23, 25, 33, 34, 35, 36, 52}) {
    EXPECT_EQ(after[line - 1], before[line - 1]) << "line " << line;
  }
  const auto log = SessionLog();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_NE(log[0].find("vyndar10 node 3 start: DOOR.SYS"), std::string::npos) << log[0];
  EXPECT_NE(log[1].find(hangUpSignal ? "end: carrier loss" : "end: farewell"), std::string::npos)
      << log[1];
}

INSTANTIATE_TEST_SUITE_P(EndedBy, HostDirectoryTest, ::testing::Bool(), [](const auto& info) {
  return std::string(info.param ? "HangUpSignal" : "Farewell");
});

}  // namespace
}  // namespace vyndar::e2e
