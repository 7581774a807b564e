// Two sessions that call themselves the same node, as every session with a
// DORINFO1.DEF does: the node's monitor socket stays with the session that
// has it, even while that session changes program, and the command line's
// /NODE=n gives each session a node of its own.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tests/e2e/expect.h"
#include "tests/e2e/pty_session.h"
#include "tests/e2e/walk_to_bridge.h"
#include "tests/support/temp_dir.h"

namespace vyndar::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto STEP = 10s;

// A DORINFO1.DEF of a remote caller on the stdio line, as WWIV writes it.
std::string Dorinfo(const std::string& callerName) {
  return "Northern Relay BBS\r\nMarla Stone\r\n\r\nCOM1\r\n38400 BAUD,N,8,1\r\n0\r\n" + callerName +
         "\r\n\r\nLeeds, UK\r\n1\r\n50\r\n44\r\n";
}

class SameNodeTest : public ::testing::Test {
 protected:
  SameNodeTest() {
    fs::copy(VYNDAR_GAME_DIR, game_.Path(), fs::copy_options::recursive);
    // The loop variable is a std::string, not the literal's pointer, so that + joins texts.
    for (const std::string caller : {"ADA", "BEN"}) {
      fs::create_directory(game_.Path() / caller);
      testing::WriteFileBytes(game_.File(caller + "/DORINFO1.DEF"), Dorinfo(caller));
      const std::string dropFile = game_.File(caller + "/DORINFO1.DEF");
      // The first line of the configuration leads to the caller's own drop file, so two sessions
      // can share the directory.
      testing::WriteFileBytes(game_.File(caller + ".CFG"),
                              dropFile + "\r\nBBS\r\nMarla\r\nStone\r\n");
    }
  }

  PtyProgram Caller(const std::string& name, const std::string& word = "") const {
    PtyProgram caller{.path = game_.File("vyndar10"),
                      .arguments = {name + ".CFG", "/FD"},
                      .workingDirectory = game_.Path().string(),
                      .environment = {"VYNDAR_SEED=7"}};
    if (!word.empty()) caller.arguments.push_back(word);
    return caller;
  }
  PtyProgram Sysop(const std::string& node) const {
    return {.path = game_.File("vyndar-monitor"),
            .arguments = {node},
            .workingDirectory = game_.Path().string(),
            .rows = 25,
            .charset = Charset::Utf8};
  }
  // The simulator starts three seconds after the front end has ended, so
  // that the session is seen between its two programs.
  void SlowSimulatorStart() {
    fs::rename(game_.File("vyndar2"), game_.File("vyndar2.real"));
    testing::WriteFileBytes(game_.File("vyndar2"),
                            "#!/bin/sh\nprintf 'CHANGING PROGRAM\\r\\n'\nsleep 3\n"
                            "exec ./vyndar2.real \"$@\"\n");
    fs::permissions(game_.File("vyndar2"), fs::perms(0755));
  }
  // From the intro to the briefing, and the key that starts the mission.
  static void StartAMission(PtySession& caller) {
    Expect(caller, "Press SPACE to report to the bridge");
    caller.Send(" ");
    Expect(caller, "Start simulator");
    ASSERT_EQ(ToTheBriefing(caller), "");
    caller.Send(" ");
  }

  // Belongs to the fixture, so it outlives the sessions, which are local to the test bodies.
  testing::TempDir game_;
};

TEST_F(SameNodeTest, ASessionBetweenItsProgramsKeepsItsNodesMonitorSocket) {
  SlowSimulatorStart();
  PtySession ada(Caller("ADA"));
  StartAMission(ada);
  // The front end has ended, the simulator not begun.
  ASSERT_TRUE(ada.WaitForText("CHANGING PROGRAM", STEP)) << ada.ScreenText();

  PtySession ben(Caller("BEN"));  // node 1 as well
  Expect(ben, "Press SPACE to report to the bridge");
  Expect(ada, "Operations: All systems nominal. Awaiting command.");

  PtySession sysop(Sysop("1"));
  Expect(sysop, "Operations: All systems nominal.");
  EXPECT_NE(sysop.Row(24).find("ADA"), std::string::npos) << sysop.Row(24);
  EXPECT_EQ(sysop.ScreenText().find("Press SPACE"), std::string::npos) << sysop.ScreenText();
  sysop.Send("\x1d");
  EXPECT_EQ(sysop.WaitForExit(STEP), 0);

  const std::string log = testing::ReadFileBytes(game_.File("VYNDAR.LOG"));
  EXPECT_NE(log.find("vyndar10 node 1 no monitor: another running session serves node 1's "
                     "monitor socket (give each node its number with /NODE=n)"),
            std::string::npos)
      << log;
}

TEST_F(SameNodeTest, TheSecondSessionsChangeOfProgramLeavesTheSocketToTheFirst) {
  PtySession ada(Caller("ADA"));
  Expect(ada, "Press SPACE to report to the bridge");
  PtySession ben(Caller("BEN"));
  StartAMission(ben);
  Expect(ben, "Operations: All systems nominal. Awaiting command.");

  PtySession sysop(Sysop("1"));
  Expect(sysop, "Press SPACE to report to the bridge");
  EXPECT_NE(sysop.Row(24).find("ADA"), std::string::npos) << sysop.Row(24);
  sysop.Send("\x1d");
  EXPECT_EQ(sysop.WaitForExit(STEP), 0);
}

TEST_F(SameNodeTest, TheNodeWordGivesEachSessionANodeOfItsOwn) {
  PtySession ada(Caller("ADA", "/NODE=1"));
  Expect(ada, "Press SPACE to report to the bridge");
  PtySession ben(Caller("BEN", "/NODE=2"));
  Expect(ben, "Press SPACE to report to the bridge");

  // lstat looks at the name itself and follows no link, so the check proves that the socket lies
  // in this directory.
  struct stat socket {};
  ASSERT_EQ(lstat(game_.File("vyndar-monitor-2.sock").c_str(), &socket), 0);
  EXPECT_TRUE(S_ISSOCK(socket.st_mode));
  for (const auto& [node, caller] : {std::pair{"1", "ADA"}, {"2", "BEN"}}) {
    PtySession sysop(Sysop(node));
    Expect(sysop, "HOME=Help");
    // The monitor's row 24 begins with the node number; the caller's name stands further along.
    EXPECT_EQ(sysop.Text(24, 1, 2), std::string(node) + " ");
    EXPECT_NE(sysop.Row(24).find(caller), std::string::npos) << sysop.Row(24);
    sysop.Send("\x1d");
    EXPECT_EQ(sysop.WaitForExit(STEP), 0);
  }
  const std::string log = testing::ReadFileBytes(game_.File("VYNDAR.LOG"));
  EXPECT_NE(log.find("vyndar10 node 2 start: DORINFOx.DEF " + game_.File("BEN/DORINFO1.DEF")),
            std::string::npos)
      << log;
  // The counterpart of the first test: with separate nodes neither session is refused its socket.
  EXPECT_EQ(log.find("no monitor"), std::string::npos) << log;
}

}  // namespace
}  // namespace vyndar::e2e
