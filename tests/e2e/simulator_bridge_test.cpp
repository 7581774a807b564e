// The simulator vyndar2 as the sysop plays it in a local session: started
// on a pseudo-terminal in a copy of the game directory with the demo sector
// as its hand-off file, its screen read through the independent terminal.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/e2e/expect.h"
#include "tests/e2e/pty_session.h"
#include "tests/support/temp_dir.h"

namespace vyndar::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string DEMO_SECTOR =
    std::string(VYNDAR_SOURCE_DIR) + "/tests/fixtures/sim/demo_sector.map";
const std::string FIRST_REPORT = "Operations: All systems nominal. Awaiting command.";
const std::string GUARD = "VYNDAR DRALHUNE should be run by executing VYNDAR10.EXE";

class BridgeTest : public ::testing::Test {
 protected:
  BridgeTest() { fs::copy(VYNDAR_GAME_DIR, game_.Path(), fs::copy_options::recursive); }

  void PlaceDemoSector() { fs::copy_file(DEMO_SECTOR, game_.File("NODE1.map")); }

  PtySession StartLocal() {
    return PtySession({.path = game_.File("vyndar2"),
                       .arguments = {"LOCAL"},
                       .workingDirectory = game_.Path().string(),
                       .environment = {"VYNDAR_SEED=7"},
                       .rows = 25,
                       .charset = Charset::Utf8});
  }

  // The Time gauge of the Systems panel: its shaded blocks.
  static int TimeBlocks(const PtySession& sysop) {
    const std::string gauge = sysop.Text(20, 8, 10);
    int blocks = 0;
    const std::string block = "▒";
    for (std::size_t at = gauge.find(block); at != std::string::npos;
         at = gauge.find(block, at + 1)) {
      ++blocks;
    }
    return blocks;
  }

  // The column of the lit dash left of the scanner row's middle.
  static int LitDash(const PtySession& sysop) {
    for (int col = 22; col <= 37; col += 3) {
      if (sysop.Cell(11, col).fg == 14) return col;
    }
    return 0;
  }

  // Reads the program's output until `done` holds; false when it does not
  // within the time. The program sends what it drew when it starts to wait
  // for a key, so the screen then shows the whole step.
  template <typename Done>
  static bool WaitUntil(PtySession& sysop, Done done, std::chrono::milliseconds timeout = 10s) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
      if (std::chrono::steady_clock::now() >= deadline) return false;
      sysop.WaitForText("\x7f", 20ms);  // never on the screen: reads for 20 ms
    }
    return true;
  }

  testing::TempDir game_;
};

TEST_F(BridgeTest, ShowsTheBridgeOfTheSectorWithTheFirstReport) {
  PlaceDemoSector();
  PtySession sysop = StartLocal();
  Expect(sysop, FIRST_REPORT);

  const std::string title = "Training Simulator - Cadet Sysop of the U.S.S. Kestrel";
  EXPECT_EQ(sysop.Text(1, 2, 76).find(title), 13u) << sysop.Row(1);
  EXPECT_NE(sysop.Row(2).find("Short Range"), std::string::npos) << sysop.Row(2);
  EXPECT_NE(sysop.Row(2).find("Command"), std::string::npos) << sysop.Row(2);
  EXPECT_NE(sysop.Row(12).find("Systems"), std::string::npos) << sysop.Row(12);
  EXPECT_NE(sysop.Row(13).find("Ship Status"), std::string::npos) << sysop.Row(13);
  EXPECT_EQ(sysop.Text(23, 9, static_cast<int>(FIRST_REPORT.size())), FIRST_REPORT);
  EXPECT_EQ(sysop.Cell(23, 9).fg, 13);

  // The short-range scan: the ship in the middle, the enemy three columns
  // east and three rows north, the obstacle, the dotted home line above the
  // ship and the wall two rows below it.
  EXPECT_EQ(sysop.Cell(6, 10).glyph, "↑");
  EXPECT_EQ(sysop.Cell(6, 10).fg, 12);
  EXPECT_EQ(sysop.Cell(3, 13).glyph, "⌂");  // light enemy, code 127
  EXPECT_EQ(sysop.Cell(3, 13).fg, 2);
  EXPECT_EQ(sysop.Cell(4, 7).glyph, "°");  // obstacle at (27, 57)
  EXPECT_EQ(sysop.Cell(5, 3).glyph, "·");  // home line y = 58
  EXPECT_EQ(sysop.Cell(8, 3).glyph, "░");  // wall y = 61

  // The panel, the menu, the status row and the alert for an enemy 4 cells off.
  EXPECT_EQ(sysop.Text(13, 3, 15), "Phas:Unarmed   ");
  EXPECT_EQ(sysop.Text(16, 3, 15), "Sens:Active    ");
  EXPECT_EQ(TimeBlocks(sysop), 10);
  EXPECT_EQ(sysop.Text(4, 64, 12), "A rm weapons");
  EXPECT_EQ(sysop.Cell(4, 64).fg, 14);
  EXPECT_EQ(sysop.Text(17, 64, 14), "N Launch probe");
  EXPECT_EQ(sysop.Text(22, 4, 9), "Score:  0");
  EXPECT_EQ(sysop.Text(22, 21, 14), "Time left: 999");
  EXPECT_EQ(sysop.Text(22, 44, 16), "(R) edraw Screen");
  EXPECT_EQ(sysop.Text(12, 32, 17), "R E D   A L E R T");
  EXPECT_TRUE(sysop.Cell(12, 32).blink);
  EXPECT_EQ(sysop.Text(11, 22, 16), "-  -  -  -  -  -");
}

TEST_F(BridgeTest, RedrawDoesNotCountATurnButEnterDoes) {
  PlaceDemoSector();
  PtySession sysop = StartLocal();
  Expect(sysop, FIRST_REPORT);
  sysop.Send("x");  // ends the report's wait
  ASSERT_TRUE(WaitUntil(sysop, [&] { return sysop.Text(23, 9, 10) == std::string(10, ' '); }));

  for (int i = 0; i < 3; ++i) {
    ExpectKeyWait(sysop);
    const int lit = LitDash(sysop);
    sysop.Send("r");
    // The redraw lights the next dash and the next turn the one after it.
    ASSERT_TRUE(WaitUntil(sysop, [&] { return LitDash(sysop) != lit; })) << sysop.ScreenText();
    EXPECT_EQ(TimeBlocks(sysop), 10) << i;
  }
  ExpectKeyWait(sysop);
  sysop.Send("\r");
  // Well before the command's 5-second wait would have run out.
  EXPECT_TRUE(WaitUntil(
      sysop, [&] { return TimeBlocks(sysop) == 9; }, 3s))
      << sysop.ScreenText();
}

TEST_F(BridgeTest, TheHandOffFileIsGoneOnceTheSimulatorHasStarted) {
  PlaceDemoSector();
  PtySession sysop = StartLocal();
  ASSERT_TRUE(sysop.WaitForText(FIRST_REPORT, 10s)) << sysop.ScreenText();
  EXPECT_FALSE(fs::exists(game_.File("NODE1.map")));
}

TEST_F(BridgeTest, WithoutAHandOffFileTheGuardWaitsForEnterAndEnds) {
  PtySession sysop = StartLocal();
  Expect(sysop, GUARD);
  EXPECT_EQ(sysop.Text(10, 6, static_cast<int>(GUARD.size())), GUARD);
  EXPECT_EQ(sysop.Cell(10, 6).fg, 15);
  EXPECT_NE(sysop.ScreenText().find("Press (ENTER) to Continue"), std::string::npos);
  sysop.Send("x");
  EXPECT_TRUE(sysop.WaitForKeyWait(10s)) << "ended before Enter";
  sysop.Send("\r");
  EXPECT_EQ(sysop.WaitForExit(5s), 2) << "a refused start is no success";
}

}  // namespace
}  // namespace vyndar::e2e
