#include <gtest/gtest.h>

#include "platform/outcome.h"
#include "tests/sim/simulator_fixture.h"
#include "tests/support/temp_dir.h"

namespace vyndar::testing {
namespace {

class CommandLoopTest : public SimulatorTest {
 protected:
  CommandLoopTest() {
    PlaceShip(30, 59);
    sim.state.messageText.clear();
  }
};

TEST_F(CommandLoopTest, ATurnWithoutAKeyWaitsFiveSecondsAndCountsDown) {
  sim.PlayTurn();
  EXPECT_EQ(sim.state.turnsLeft, 149);
  EXPECT_EQ(sim.state.commandKey, "-1");
  EXPECT_EQ(sim.state.keyDigit, -1);
  EXPECT_GE(clock.waitedMs, 5000);
  EXPECT_LE(clock.waitedMs, 6000);
}

TEST_F(CommandLoopTest, EnterIsNoCommandButTheTurnGoesOn) {
  line.TypeAnswers({"\r"});
  sim.PlayTurn();
  EXPECT_EQ(sim.state.commandKey, "");
  EXPECT_EQ(sim.state.turnsLeft, 149);
}

TEST_F(CommandLoopTest, RedrawInEitherCaseDoesNotCountATurn) {
  for (const char* key : {"R", "r", "r"}) {
    line.TypeAnswers({key});
    line.TakeSent();
    sim.PlayTurn();
    EXPECT_EQ(sim.state.commandKey, "R");
    EXPECT_EQ(sim.state.turnsLeft, 150);
    // The whole bridge came down the line again after the key.
    const std::string afterKey = line.TakeSent();
    EXPECT_NE(afterKey.find("\x1b[2J"), std::string::npos);
    EXPECT_NE(afterKey.find("Short Range"), std::string::npos);
  }
}

TEST_F(CommandLoopTest, KeysAreTakenInUpperCaseAndDigitsReadAsNumbers) {
  const struct {
    const char* typed;
    const char* key;
    int digit;
  } cases[] = {{"a", "A", 0}, {"7", "7", 7}, {"0", "0", 0}, {"#", "#", 0}};
  for (const auto& c : cases) {
    sim.state.messageText.clear();
    sim.state.eventText.clear();
    line.TypeAnswers({c.typed});
    sim.PlayTurn();
    EXPECT_EQ(sim.state.commandKey, c.key) << c.typed;
    EXPECT_EQ(sim.state.keyDigit, c.digit) << c.typed;
  }
  EXPECT_EQ(sim.state.turnsLeft, 146);
}

TEST_F(CommandLoopTest, ReportsOfTheLastTurnShowOneAfterTheOtherAndAreCleared) {
  sim.state.messageText = "Tactical: Phasers armed and torpedo tubes loaded.";
  sim.state.eventText = "Tactical: Enemy firing weapons...";
  line.TypeAnswers({"x", "y"});
  sim.PlayTurn();
  ASSERT_EQ(line.receivedBeforeAnswer.size(), 2u);
  const std::string& first = line.receivedBeforeAnswer[0];
  const std::string& second = line.receivedBeforeAnswer[1];
  EXPECT_NE(first.find("Tactical: Phasers armed and torpedo tubes loaded."), std::string::npos);
  EXPECT_EQ(first.find("Enemy firing"), std::string::npos);
  EXPECT_NE(second.find("\x1b[23;9f\x1b[1;35;40mTactical: Enemy firing weapons..."),
            std::string::npos);
  EXPECT_EQ(sim.state.messageText, "");
  EXPECT_EQ(sim.state.eventText, "");
  EXPECT_EQ(sim.state.commandKey, "-1");  // neither key was taken as a command
}

TEST_F(CommandLoopTest, EveryTurnRedrawsTheChangingPartsAndTheStatusRow) {
  sim.state.score = 1000;
  door.session.minutesLeft = 42;
  sim.state.turnsLeft = 75;
  sim.PlayTurn();
  EXPECT_EQ(Text(22, 4, 12), "Score:  1000");
  EXPECT_EQ(Text(22, 31, 3), " 42");
  EXPECT_EQ(Text(20, 8, 10), std::string(5, '\xB1') + std::string(5, ' '));
  EXPECT_EQ(At(6, 10).ch, 0x18);
  EXPECT_EQ(At(11, 25).attr, MakeAttribute(14, 7));
}

class MissionEndTest : public CommandLoopTest {
 protected:
  MissionEndTest() : inDir(dir.Path()) {}
  TempDir dir;
  CurrentDirectory inDir;
};

TEST_F(MissionEndTest, TheLastTurnEndsTheMission) {
  sim.state.turnsLeft = 2;
  sim.PlayTurn();
  EXPECT_EQ(sim.state.turnsLeft, 1);
  EXPECT_THROW(sim.PlayTurn(), StartOtherProgram);
}

TEST_F(MissionEndTest, RedrawingOnTheLastTurnDoesNotEndIt) {
  sim.state.turnsLeft = 1;
  line.TypeAnswers({"r"});
  sim.PlayTurn();
  EXPECT_EQ(sim.state.turnsLeft, 1);
}

}  // namespace
}  // namespace vyndar::testing
