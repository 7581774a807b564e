#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/record_reader.h"
#include "platform/outcome.h"
#include "tests/sim/play_test_support.h"
#include "tests/sim/simulator_fixture.h"

namespace vyndar::testing {
namespace {

constexpr const char* GAME_REPLIES = VYNDAR_SOURCE_DIR "/data/MCOM.dat";

class CommunicationsTest : public SimulatorTest {
 protected:
  CommunicationsTest() {
    PlaceShip(30, 30);
    sim.state.messageText.clear();
    std::filesystem::copy_file(GAME_REPLIES, directory.File("MCOM.dat"));
  }

  void WriteReplies(const std::string& bytes) {
    std::filesystem::remove(directory.File("MCOM.dat"));
    WriteFileBytes(directory.File("MCOM.dat"), bytes);
  }

  InFreshDirectory directory;
};

TEST_F(CommunicationsTest, TheGamesRepliesAreFiveShortEntriesOneQuotedWithAComma) {
  RecordReader replies = RecordReader::FromFile(GAME_REPLIES, 0);
  bool quotedWithComma = false;
  for (int entry = 1; entry <= 5; ++entry) {
    const std::string reply = replies.ReadText();
    EXPECT_FALSE(reply.empty()) << entry;
    EXPECT_LE(reply.size(), 57u) << reply;
    quotedWithComma = quotedWithComma || reply.find(',') != std::string::npos;
  }
  EXPECT_TRUE(quotedWithComma);
  const std::string bytes = ReadFileBytes(GAME_REPLIES);
  EXPECT_NE(bytes.find("\"Lower your shields, cadet,"), std::string::npos);
}

TEST_F(CommunicationsTest, HailingAnEnemyWithinFourCellsShowsTheRolledReply) {
  WriteReplies(
      "First reply\r\n\"Second, with a comma\"\r\n  Third\r\n\r\nFourth,Fifth\r\nSixth\r\n");
  AddEnemy(34, 30, CELL_HEAVY_ENEMY);
  const struct {
    int roll;
    const char* report;
  } cases[] = {{1, "Comm: First reply"},
               {2, "Comm: Second, with a comma"},
               {3, "Comm: Third"},
               {4, "Comm: Fourth"},
               {5, "Comm: Fifth"}};
  for (const auto& c : cases) {
    sim.random.ScriptRolls({c.roll});
    sim.HailEnemy();
    EXPECT_EQ(sim.state.messageText, c.report);
  }
}

TEST_F(CommunicationsTest, TheGamesOwnQuotedReplyIsShownWhole) {
  AddEnemy(31, 31, CELL_LIGHT_ENEMY);
  sim.random.ScriptRolls({1});
  sim.HailEnemy();
  EXPECT_EQ(sim.state.messageText, "Comm: Lower your shields, cadet, and we may let you live.");
}

TEST_F(CommunicationsTest, NoEnemyWithinFourCellsNoContact) {
  AddEnemy(35, 30, CELL_HEAVY_ENEMY);
  const int destroyed = AddEnemy(31, 30, CELL_LIGHT_ENEMY);
  sim.state.enemyActive[destroyed] = 0;
  sim.HailEnemy();
  EXPECT_EQ(sim.state.messageText, "Communications: No enemy to contact.");
  EXPECT_TRUE(sim.random.ScriptUsedUp());
}

TEST_F(CommunicationsTest, DamagedCommunicationsRefuseEvenWithAnEnemyAlongside) {
  AddEnemy(31, 30, CELL_LIGHT_ENEMY);
  sim.state.damaged[SYSTEM_COMMUNICATIONS] = 1;
  sim.HailEnemy();
  EXPECT_EQ(sim.state.messageText, "Communications are damaged.");
}

TEST_F(CommunicationsTest, AMissingRepliesFileIsErrorFiftyThree) {
  std::filesystem::remove(directory.File("MCOM.dat"));
  AddEnemy(31, 30, CELL_LIGHT_ENEMY);
  sim.random.ScriptRolls({2});
  try {
    sim.HailEnemy();
    FAIL() << "no failure";
  } catch (const RuntimeFailure& failure) {
    EXPECT_EQ(failure.code(), ERR_FILE_NOT_FOUND);
  }
}

TEST_F(CommunicationsTest, FewerRepliesThanTheRollIsErrorSixtyTwo) {
  WriteReplies("One\r\nTwo\r\n");
  AddEnemy(31, 30, CELL_LIGHT_ENEMY);
  sim.random.ScriptRolls({3});
  try {
    sim.HailEnemy();
    FAIL() << "no failure";
  } catch (const RuntimeFailure& failure) {
    EXPECT_EQ(failure.code(), ERR_INPUT_PAST_END);
  }
}

TEST_F(CommunicationsTest, TheMissionActionSucceedsWithinFourCellsEveryTime) {
  sim.state.objectiveX = 33;
  sim.state.objectiveY = 27;  // 4.24 cells away
  sim.state.objectiveSuccessText = "Transporter: Kobayashi crew recovered.";
  sim.state.objectiveFailText = "Transporter: No target within range.";
  for (int score : {1000, 2000, 3000}) {
    sim.state.messageText.clear();
    sim.MissionAction();
    EXPECT_EQ(sim.state.messageText, "Transporter: Kobayashi crew recovered.");
    EXPECT_EQ(sim.state.objectiveDone, 1);
    EXPECT_EQ(sim.state.score, score);
  }

  sim.state.objectiveDone = 0;
  sim.state.objectiveY = 26;  // 5 cells away
  sim.MissionAction();
  EXPECT_EQ(sim.state.messageText, "Transporter: No target within range.");
  EXPECT_EQ(sim.state.objectiveDone, 0);
  EXPECT_EQ(sim.state.score, 3000);
}

}  // namespace
}  // namespace vyndar::testing
