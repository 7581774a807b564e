// A caller's visit through the front end, over the stdio line with a
// DOOR.SYS, read through the independent terminal emulator: the intro, the
// title menu, a mission set up and handed to the simulator, back to a fresh
// front end, the hall of fame, and the way out; and the two refusals of the
// start-up checks.

#include <gtest/gtest.h>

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

class FrontEndVisitTest : public ::testing::Test {
 protected:
  FrontEndVisitTest() {
    fs::copy(VYNDAR_GAME_DIR, game_.Path(), fs::copy_options::recursive);
    testing::WriteFileBytes(game_.File("DOOR.CFG"), "DOOR.SYS\r\nStarbase BBS\r\nJean\r\nLuc\r\n");
  }

  // The sample DOOR.SYS for a remote caller, James Kirk, with the given
  // graphics setting ("GR" colour, "NG" monochrome).
  void WriteDoorSys(const std::string& graphics) {
    std::vector<std::string> lines =
        TextLines(testing::ReadFileBytes(VYNDAR_SOURCE_DIR "/data/samples/doorsys/DOOR.SYS"));
    lines.at(0) = "COM1:";
    lines.at(9) = "JAMES KIRK";
    lines.at(19) = graphics;
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    testing::WriteFileBytes(game_.File("DOOR.SYS"), bytes);
  }

  // A score table in which the caller already holds a place as a cadet,
  // from a mission flown in another ship.
  void WriteScoreTable() {
    std::string bytes =
        "\"HISCORES.LST\"\r\n500,\"Cadet James Kirk\",\"U.S.S. Saratoga\",\"Yes\"\r\n";
    for (int place = 2; place <= 10; ++place) bytes += "0,\"None\",\"\",\"\"\r\n";
    testing::WriteFileBytes(game_.File("Mscore.dat"), bytes);
  }

  PtyProgram FrontEnd() const {
    return {.path = game_.File("vyndar10"),
            .arguments = {"DOOR.CFG", "/FD"},
            .workingDirectory = game_.Path().string(),
            .environment = {"VYNDAR_SEED=7"}};
  }

  std::vector<std::string> DoorSysLines() const {
    return TextLines(testing::ReadFileBytes(game_.File("DOOR.SYS")));
  }

  testing::TempDir game_;
};

TEST_F(FrontEndVisitTest, WholeVisitFromTheTitleMenuThroughAMissionAndBack) {
  WriteDoorSys("GR");
  WriteScoreTable();
  PtySession caller(FrontEnd());

  Expect(caller, "Press SPACE to report to the bridge");
  caller.Send(" ");
  Expect(caller, "Start simulator");
  EXPECT_EQ(caller.Text(12, 30, 25), "[Q]  Quit to Starbase BBS");
  EXPECT_EQ(caller.Cell(2, 20).fg, 9);

  // The simulator's bridge, titled with the ship's name and the caller's.
  ASSERT_EQ(ToTheBridge(caller), "");
  EXPECT_NE(caller.Received().find("Loading Simulator..."), std::string::npos);
  EXPECT_NE(caller.Row(1).find("Intrepid Class Destroyer"), std::string::npos);
  EXPECT_NE(caller.Row(1).find("U.S.S. Reliant"), std::string::npos);
  EXPECT_TRUE(caller.Row(1).ends_with("Cadet Kirk")) << caller.Row(1);
  SendAndSettle(caller, " ");  // the report read
  caller.Send("Q");
  Expect(caller, "G  A  M  E         O  V  E  R");
  caller.Send(" ");

  // A fresh front end, and the result in the hall of fame.
  Expect(caller, "Press SPACE to report to the bridge");
  caller.Send(" ");
  Expect(caller, "Start simulator");
  caller.Send("H");
  Expect(caller, "to Continue");
  // The caller's place now holds this mission: the new ship and score 0.
  EXPECT_NE(caller.ScreenText().find("Cadet James Kirk"), std::string::npos) << caller.ScreenText();
  EXPECT_NE(caller.ScreenText().find("U.S.S. Reliant"), std::string::npos);
  EXPECT_EQ(caller.ScreenText().find("U.S.S. Saratoga"), std::string::npos);
  SendAndSettle(caller, "\r");
  EXPECT_EQ(caller.ScreenText().find_first_not_of("\n "), std::string::npos) << caller.ScreenText();

  caller.Send("Q");
  Expect(caller, "to Continue");
  caller.Send("\r");
  ASSERT_TRUE(caller.WaitForText("Thank you for using", STEP)) << caller.ScreenText();
  EXPECT_EQ(caller.WaitForExit(STEP), 0);
  EXPECT_FALSE(fs::exists(game_.File("NODE1.map")));
  const std::vector<std::string> doorSys = DoorSysLines();
  ASSERT_GE(doorSys.size(), 20u);
  EXPECT_EQ(doorSys[9], "JAMES KIRK");
  EXPECT_EQ(doorSys[19], "GR");
}

TEST_F(FrontEndVisitTest, CallerWithoutAnsiIsSentBack) {
  WriteDoorSys("NG");
  PtySession caller(FrontEnd());
  caller.AnswerQueries(false);

  ASSERT_TRUE(caller.WaitForText("This Door requires ANSI.SYS compatibility!", 20s))
      << caller.ScreenText();
  ASSERT_TRUE(caller.WaitForText("Returning you to Starbase BBS", STEP));
  EXPECT_TRUE(caller.WaitForExit(20s).has_value());
  EXPECT_EQ(caller.Received().find("Start simulator"), std::string::npos);
}

TEST_F(FrontEndVisitTest, MonochromeCallerIsSwitchedToColourAndKeepsMonochromeInTheDropFile) {
  WriteDoorSys("NG");
  PtySession caller(FrontEnd());

  Expect(caller, "Type Y to switch to Color or N to return to BBS [Y/n] >");
  EXPECT_NE(caller.ScreenText().find("You will need to be in Color Mode to see this demo."),
            std::string::npos);
  caller.Send("\r");
  Expect(caller, "Press SPACE to report to the bridge");
  caller.Send(" ");
  Expect(caller, "Start simulator");
  EXPECT_EQ(caller.Cell(2, 20).fg, 9);   // light blue: colour is on
  EXPECT_EQ(caller.Cell(8, 30).fg, 12);  // the markup's light red
  caller.Send("Q");
  ASSERT_TRUE(caller.WaitForText("Thank you for using", STEP)) << caller.ScreenText();
  EXPECT_EQ(caller.WaitForExit(STEP), 0);
  const std::vector<std::string> doorSys = DoorSysLines();
  ASSERT_GE(doorSys.size(), 20u);
  EXPECT_EQ(doorSys[19], "NG");
}

TEST_F(FrontEndVisitTest, MonochromeCallerWhoAnswersNGoesBackAtOnce) {
  WriteDoorSys("NG");
  PtySession caller(FrontEnd());

  Expect(caller, "Type Y to switch to Color or N to return to BBS [Y/n] >");
  caller.Send("n");
  EXPECT_EQ(caller.WaitForExit(STEP), 0);
  EXPECT_EQ(caller.Received().find("Start simulator"), std::string::npos);
}

}  // namespace
}  // namespace vyndar::e2e
