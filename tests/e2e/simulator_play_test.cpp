// Playing the simulator vyndar2 in a local session: fighting, impulse moves
// and the long-range view, as the sysop sees them through the independent
// terminal. The combat sector has the ship at (30, 59), a light enemy at
// (33, 56), a heavy one far off at (10, 12), an obstacle at (25, 50) and
// the objective at (40, 10); enemies never fire (fire chance 0), so
// nothing random hits the ship.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "tests/e2e/expect.h"
#include "tests/e2e/pty_session.h"
#include "tests/support/temp_dir.h"

namespace vyndar::e2e {
namespace {

namespace fs = std::filesystem;
using testing::ReadFileBytes;
using namespace std::chrono_literals;

const std::string COMBAT_SECTOR =
    std::string(VYNDAR_SOURCE_DIR) + "/tests/fixtures/sim/combat_sector.map";
const std::string FIRST_REPORT = "Operations: All systems nominal. Awaiting command.";

// The message line, row 23 from column 9, without its trailing blanks.
std::string MessageLine(const PtySession& sysop) {
  const std::string line = sysop.Text(23, 9, 63);
  return line.substr(0, line.find_last_not_of(' ') + 1);
}

class PlayTest : public ::testing::Test {
 protected:
  PlayTest() {
    fs::copy(VYNDAR_GAME_DIR, game_.Path(), fs::copy_options::recursive);
    fs::copy_file(COMBAT_SECTOR, game_.File("NODE1.map"));
    sysop_.emplace(PtyProgram{.path = game_.File("vyndar2"),
                              .arguments = {"LOCAL"},
                              .workingDirectory = game_.Path().string(),
                              .environment = {"VYNDAR_SEED=7"},
                              .rows = 25,
                              .charset = Charset::Utf8});
    EXPECT_TRUE(Sysop().WaitForText(FIRST_REPORT, 10s)) << Sysop().ScreenText();
    DismissReport();
  }

  PtySession& Sysop() { return *sysop_; }

  // Reads the program's output until `done` holds; false when it does not
  // within the time. The program sends what it drew when it starts to wait
  // for a key, so what is on the screen then is all of that step.
  template <typename Done>
  bool WaitUntil(Done done, std::chrono::milliseconds timeout = 10s) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
      if (std::chrono::steady_clock::now() >= deadline) return false;
      Sysop().WaitForText("\x7f", 20ms);  // never on the screen: reads for 20 ms
    }
    return true;
  }

  // The keys, once the program waits for them.
  void Press(std::string_view keys) {
    ExpectKeyWait(Sysop());
    Sysop().Send(keys);
  }

  // A key ends the report's wait; the key is no command.
  void DismissReport() {
    Press(" ");
    EXPECT_TRUE(WaitUntil([this] { return MessageLine(Sysop()).empty(); })) << Sysop().ScreenText();
  }

  // Presses a command key and returns the crew report that the next turn
  // shows for it, then dismisses the report.
  std::string Command(std::string_view key) {
    Press(key);
    EXPECT_TRUE(WaitUntil([this] { return !MessageLine(Sysop()).empty(); }))
        << Sysop().ScreenText();
    const std::string report = MessageLine(Sysop());
    EXPECT_EQ(Sysop().Cell(23, 9).fg, 13) << report;
    DismissReport();
    return report;
  }

  testing::TempDir game_;
  std::optional<PtySession> sysop_;
};

TEST_F(PlayTest, ArmingLockingAndTorpedoingALightEnemyScoresOneHundred) {
  EXPECT_EQ(Command("a"), "Tactical: Phasers armed and torpedo tubes loaded.");
  EXPECT_EQ(Command("k"), "Tactical: Target acquired and locked.");

  int hits = 0;
  std::string report;
  for (int torpedo = 1; torpedo <= 10 && report != "Tactical: Enemy vessel destroyed."; ++torpedo) {
    report = Command("t");
    if (report == "Tactical: Torpedo hit! Heavy damage to enemy vessel!") {
      ++hits;
    } else if (report != "Tactical: Enemy vessel destroyed.") {
      EXPECT_EQ(report, "Tactical: The torpedo missed.");
    }
  }
  EXPECT_EQ(report, "Tactical: Enemy vessel destroyed.");
  EXPECT_EQ(hits, 1);  // a light enemy falls to the second hit
  EXPECT_EQ(Sysop().Text(22, 4, 11), "Score:  100");
  // Gone from the short-range scan, and the red alert with it.
  EXPECT_EQ(Sysop().Text(12, 29, 23), std::string(23, ' '));
}

TEST_F(PlayTest, ImpulseMovesTheShipOnTheShortRangeScan) {
  // The ship stands just below the dotted home line, two rows above the wall.
  EXPECT_EQ(Sysop().Cell(5, 3).glyph, "·");
  EXPECT_EQ(Sysop().Cell(8, 3).glyph, "░");
  EXPECT_EQ(Command("i"), "Helm: Impulse engines engaged.");
  EXPECT_EQ(Sysop().Text(18, 8, 10), "Engaged   ");

  Press("8");
  ASSERT_TRUE(WaitUntil([this] { return Sysop().Cell(6, 3).glyph == "·"; }))
      << Sysop().ScreenText();
  // One cell north: the ship on the home line, the wall three rows below.
  EXPECT_EQ(Sysop().Cell(6, 10).glyph, "↑");
  EXPECT_EQ(Sysop().Cell(6, 3).glyph, "·");
  EXPECT_EQ(Sysop().Cell(5, 3).glyph, " ");
  EXPECT_EQ(Sysop().Cell(9, 3).glyph, "░");
  EXPECT_EQ(Sysop().Cell(8, 3).glyph, " ");
}

TEST_F(PlayTest, TheLongRangeViewShowsUntilAKeyThenTheCentreComesBack) {
  Press("g");
  ASSERT_TRUE(Sysop().WaitForText("Long Range Sensors", 8s)) << Sysop().ScreenText();
  EXPECT_EQ(Sysop().Cell(11, 40).glyph, "↑");
  EXPECT_EQ(Sysop().Cell(11, 40).fg, 12);
  EXPECT_EQ(Sysop().Cell(8, 43).glyph, "⌂");   // the light enemy, 3 east and 3 north
  EXPECT_EQ(Sysop().Cell(10, 22).glyph, "·");  // the home line
  EXPECT_EQ(Sysop().Text(21, 35, 8), "[E] Exit");

  Press("x");
  ASSERT_TRUE(WaitUntil([this] { return Sysop().Row(2).find("Long Range") == std::string::npos; }))
      << Sysop().ScreenText();
  EXPECT_NE(Sysop().Row(13).find("Ship Status"), std::string::npos) << Sysop().Row(13);
  EXPECT_EQ(Sysop().Text(11, 22, 16), "-  -  -  -  -  -");
  EXPECT_EQ(Sysop().Text(23, 9, 63), std::string(63, ' '));  // no report follows the view
}

TEST_F(PlayTest, HailingTheEnemyAlongsideShowsOneOfTheGamesReplies) {
  const std::string replies = ReadFileBytes(game_.File("MCOM.dat"));
  const std::string report = Command("h");
  ASSERT_EQ(report.rfind("Comm: ", 0), 0u) << report;
  EXPECT_NE(replies.find(report.substr(6)), std::string::npos) << report;
}

// The course two cells north-east of the ship's north neighbour: the ship
// flies (31, 58), (32, 57), (32, 56) and reports the arrival the turn after.
TEST_F(PlayTest, ACourseLaidInIsFlownAtWarpToItsEnd) {
  Press("l");
  ASSERT_TRUE(Sysop().WaitForText("Mark point", 8s)) << Sysop().ScreenText();
  for (const char* key : {"9", "9", "m"}) Press(key);
  EXPECT_TRUE(WaitUntil([this] { return !MessageLine(Sysop()).empty(); })) << Sysop().ScreenText();
  EXPECT_EQ(MessageLine(Sysop()), "Navigation: Course laid in, sir.  Ready to engage warp.");
  DismissReport();

  EXPECT_EQ(Command("w"), "Helm: Entering warp, sir.");
  EXPECT_EQ(Sysop().Text(19, 8, 10), "Engaged   ");
  const std::string arrival = "Navigation: Destination reached, sir.  Coming out of warp.";
  bool arrived = false;
  for (int turn = 0; turn < 5 && !arrived; ++turn) {
    Press("\r");  // no command: the turn goes on
    ExpectKeyWait(Sysop());
    arrived = MessageLine(Sysop()) == arrival;
  }
  ASSERT_TRUE(arrived) << Sysop().ScreenText();
  // The ship at (32, 56): the home line two rows below it on the scan.
  EXPECT_EQ(Sysop().Cell(8, 3).glyph, "·");
  EXPECT_EQ(Sysop().Cell(6, 10).glyph, "↑");
}

}  // namespace
}  // namespace vyndar::e2e
