/*
 * Tests the help pages, which the simulator reads from nine files in the current directory. The
 * fixture writes those files into a temporary directory and makes it current; the tests then check
 * the order of the pages, a missing file and the wait for a key.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/sim/simulator_fixture.h"
#include "tests/support/temp_dir.h"

namespace vyndar::testing {
namespace {

class HelpTest : public SimulatorTest {
 protected:
  HelpTest() : inDir(dir.Path()) {
    for (int page = 1; page <= 9; ++page) {
      const std::string text = "Help page " + std::to_string(page) + " of nine.\r\n";
      WriteFileBytes(dir.File(PageName(page)), text);
    }
    PlaceShip(30, 59);
    sim.state.messageText.clear();
  }

  static std::string PageName(int page) { return "vynin10" + std::to_string(page) + ".dat"; }

  // Has to stay declared before inDir, whose constructor uses its path.
  TempDir dir;
  CurrentDirectory inDir;
};

TEST_F(HelpTest, ShowsTheNinePagesOneKeyEachThenTheBridgeAgain) {
  line.TypeAnswers({"?", "1", "2", "3", "4", "5", "6", "7", "8", "9"});
  sim.PlayTurn();
  ASSERT_EQ(line.receivedBeforeAnswer.size(), 10u);
  for (int page = 1; page <= 9; ++page) {
    // Entry 0 is the output before "?", so entry N is the output up to the key that leaves page N.
    const std::string& seen = line.receivedBeforeAnswer[page];
    const std::string text = "Help page " + std::to_string(page) + " of nine.";
    // The output accumulates, so the last screen clear marks where the current page begins.
    const std::size_t cleared = seen.rfind("\x1b[2J");
    ASSERT_NE(cleared, std::string::npos) << page;
    EXPECT_NE(seen.find(text, cleared), std::string::npos) << page;
  }
  const std::string afterHelp = line.TakeSent().substr(line.receivedBeforeAnswer[9].size());
  EXPECT_NE(afterHelp.find("Short Range"), std::string::npos);
  EXPECT_EQ(sim.state.turnsLeft, 150);  // the help is no turn
  EXPECT_EQ(sim.state.turn.commandKey, "?");
}

TEST_F(HelpTest, AMissingPageShowsTheNoticeAndTheHelpGoesOn) {
  std::filesystem::remove(dir.File(PageName(4)));
  sim.ShowHelp();
  const std::string seen = line.TakeSent();
  const std::size_t page3 = seen.find("Help page 3 of nine.");
  const std::size_t notice = seen.find("File not found!");
  const std::size_t page5 = seen.find("Help page 5 of nine.");
  ASSERT_NE(page3, std::string::npos);
  EXPECT_EQ(seen.find("Help page 4"), std::string::npos);
  // A notice that was not found would be npos, the largest value, and fail the second comparison.
  EXPECT_LT(page3, notice);
  EXPECT_LT(notice, page5);
  EXPECT_LT(page5, seen.find("Help page 9 of nine."));
  EXPECT_NE(seen.find("Short Range", page5), std::string::npos);
}

TEST_F(HelpTest, EachPageWaitsThreeMinutesWithoutAKey) {
  sim.ShowHelp();
  // Nine waits of 180 seconds make 1,620,000 ms; the upper bound allows 20 seconds more in all.
  EXPECT_GE(clock.waitedMs, 9 * 180 * 1000);
  EXPECT_LE(clock.waitedMs, 9 * 182 * 1000 + 2000);
}

}  // namespace
}  // namespace vyndar::testing
