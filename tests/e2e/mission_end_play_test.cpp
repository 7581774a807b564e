// Ending a mission in a local session of vyndar2, as the sysop sees it
// through the independent terminal: the end screen, the two score files
// written while it waits, and the front end started in place of the
// simulator, whose hall of fame then shows the result. The sysop has
// played once before and holds place 1 with 500 points. The sector has the
// ship at (30, 59) below the home line and the objective two cells off at
// (32, 57), and no enemies, so the mission command completes the mission
// at once.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "tests/e2e/expect.h"
#include "tests/e2e/pty_session.h"
#include "tests/support/temp_dir.h"

namespace vyndar::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string SECTOR = std::string(VYNDAR_SOURCE_DIR) + "/tests/fixtures/score/NODE1.map";
const std::string FIRST_REPORT = "Operations: All systems nominal. Awaiting command.";

class MissionEndPlayTest : public ::testing::Test {
 protected:
  MissionEndPlayTest() {
    fs::copy(VYNDAR_GAME_DIR, game_.Path(), fs::copy_options::recursive);
    fs::copy_file(SECTOR, game_.File("NODE1.map"));
    // The sysop has flown before, for 500 points.
    std::string table = "\"HISCORES.LST\"\r\n500,\"Captain Sysop\",\"U.S.S. Osprey\",\"Yes\"\r\n";
    for (int i = 0; i < 9; ++i) table += "0,\"None\",\"\",\"\"\r\n";
    testing::WriteFileBytes(game_.File("Mscore.dat"), table);
    sysop_.emplace(PtyProgram{.path = game_.File("vyndar2"),
                              .arguments = {"LOCAL"},
                              .workingDirectory = game_.Path().string(),
                              .environment = {"VYNDAR_SEED=7"},
                              .rows = 25,
                              .charset = Charset::Utf8});
    Expect(Sysop(), FIRST_REPORT);
    SendAndSettle(Sysop(), "x");  // ends the report's wait; it is no command
  }

  PtySession& Sysop() { return *sysop_; }
  std::string StoredTable() { return testing::ReadFileBytes(game_.File("Mscore.dat")); }

  // After the end screen's key: the front end's intro, passed with a key,
  // then its title menu; Q shows the hall of fame on the way out.
  void HallOfFameFromTheFrontEnd() {
    Sysop().Send("x");
    Expect(Sysop(), "Press SPACE");
    Sysop().Send(" ");
    Expect(Sysop(), "Start simulator");
    Sysop().Send("q");
    Expect(Sysop(), "V Y N D A R   D R A L H U N E");
  }

  testing::TempDir game_;
  std::optional<PtySession> sysop_;
};

TEST_F(MissionEndPlayTest, AbandoningEndsInGameOverAndTheResultGoesToTheHallOfFame) {
  Sysop().Send("q");
  Expect(Sysop(), "- G  A  M  E         O  V  E  R -");
  EXPECT_EQ(Sysop().Text(4, 24, 33), "- G  A  M  E         O  V  E  R -");
  EXPECT_EQ(Sysop().Cell(4, 24).fg, 12);
  EXPECT_EQ(Sysop().Text(6, 34, 8), "Score: 0");
  EXPECT_EQ(Sysop().Text(8, 28, 25), "Press any key to continue");
  // The result is in the table while the screen waits, lower than before.
  EXPECT_NE(StoredTable().find("0,\"Captain Sysop\",\"U.S.S. Kestrel\",\"No \"\r\n"),
            std::string::npos)
      << StoredTable();

  HallOfFameFromTheFrontEnd();
  EXPECT_NE(Sysop().ScreenText().find("1 . Captain Sysop"), std::string::npos)
      << Sysop().ScreenText();
  Sysop().Send("\r");
  EXPECT_TRUE(Sysop().WaitForExit(10s).has_value());
}

TEST_F(MissionEndPlayTest, TheMissionCommandBelowTheHomeLineCompletesTheMission) {
  Sysop().Send("n");
  Expect(Sysop(), "completed your mission!");
  EXPECT_EQ(Sysop().Text(4, 27, 26), "Congratulations!  You have");
  EXPECT_EQ(Sysop().Cell(4, 27).fg, 13);
  EXPECT_EQ(Sysop().Text(6, 32, 17), "2000 point BONUS!");
  EXPECT_EQ(Sysop().Text(7, 34, 11), "Score: 3000");
  EXPECT_NE(StoredTable().find("3000,\"Captain Sysop\",\"U.S.S. Kestrel\",\"Yes\"\r\n"),
            std::string::npos)
      << StoredTable();

  HallOfFameFromTheFrontEnd();
  const std::string screen = Sysop().ScreenText();
  EXPECT_NE(screen.find("1 . Captain Sysop"), std::string::npos) << screen;
  EXPECT_NE(screen.find("U.S.S. Kestrel     Yes     3000"), std::string::npos) << screen;
  Sysop().Send("\r");
  EXPECT_TRUE(Sysop().WaitForExit(10s).has_value());
}

// Without the front end beside it, the start fails in the error trap,
// which logs it; the result was recorded before.
TEST_F(MissionEndPlayTest, AFrontEndThatCannotBeStartedEndsInTheErrorTrap) {
  fs::remove(game_.File("vyndar10"));
  Sysop().Send("q");
  Expect(Sysop(), "Press any key to continue");
  Sysop().Send("x");
  EXPECT_TRUE(Sysop().WaitForExit(10s).has_value()) << Sysop().ScreenText();
  const std::string log = testing::ReadFileBytes(game_.File("VOZIZO.ERR"));
  EXPECT_EQ(log.rfind("VedeDerav: ERROR #  53  in Line 0 ", 0), 0u) << log;
  EXPECT_NE(StoredTable().find("0,\"Captain Sysop\",\"U.S.S. Kestrel\",\"No \"\r\n"),
            std::string::npos);
}

}  // namespace
}  // namespace vyndar::e2e
