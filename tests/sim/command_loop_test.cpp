/*
 * Plays turns of the simulator against a scripted line and clock, then checks the key taken, the
 * turns left and what the caller was sent. Answers are queued on the line before PlayTurn is
 * called, and the line keeps what it had sent before each answer was read. A report left by one
 * turn is shown at the start of the next and uses up an answer of its own, so tests of a command
 * either clear the reports first or queue an extra key. The end of the mission reaches the caller
 * of PlayTurn as a StartOtherProgram exception.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string_view>
#include <vector>

#include "platform/outcome.h"
#include "platform/screen_model.h"
#include "tests/sim/play_test_support.h"
#include "tests/sim/simulator_fixture.h"
#include "tests/support/temp_dir.h"

namespace vyndar::testing {
namespace {

class CommandLoopTest : public SimulatorTest {
 protected:
  // The message text has to be empty here: a waiting report would be shown first, taking the first
  // typed key or adding its own ten-second wait to the five seconds measured below.
  CommandLoopTest() {
    PlaceShip(30, 59);
    sim.state.messageText.clear();
  }
};

TEST_F(CommandLoopTest, ATurnWithoutAKeyWaitsFiveSecondsAndCountsDown) {
  sim.PlayTurn();
  EXPECT_EQ(sim.state.turnsLeft, 149);
  // "-1" stands for no key at all; Enter, in the next test, gives an empty key instead.
  EXPECT_EQ(sim.state.turn.commandKey, "-1");
  EXPECT_EQ(sim.state.turn.keyDigit, -1);
  EXPECT_GE(clock.waitedMs, 5000);
  EXPECT_LE(clock.waitedMs, 6000);
}

TEST_F(CommandLoopTest, EnterIsNoCommandButTheTurnGoesOn) {
  line.TypeAnswers({"\r"});
  sim.PlayTurn();
  EXPECT_EQ(sim.state.turn.commandKey, "");
  EXPECT_EQ(sim.state.turnsLeft, 149);
}

TEST_F(CommandLoopTest, RedrawInEitherCaseDoesNotCountATurn) {
  for (const char* key : {"R", "r", "r"}) {
    line.TypeAnswers({key});
    // Drops what was sent before this turn, so that the searches below can only find output of
    // this redraw.
    line.TakeSent();
    sim.PlayTurn();
    EXPECT_EQ(sim.state.turn.commandKey, "R");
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
    // A command may leave a report, as A does. Without clearing both texts, the next typed key
    // would close that report instead of being read as a command.
    sim.state.messageText.clear();
    sim.state.eventText.clear();
    line.TypeAnswers({c.typed});
    sim.PlayTurn();
    EXPECT_EQ(sim.state.turn.commandKey, c.key) << c.typed;
    EXPECT_EQ(sim.state.turn.keyDigit, c.digit) << c.typed;
  }
  // Four keys, none of them a redraw, cost one turn each: 150 - 4 = 146.
  EXPECT_EQ(sim.state.turnsLeft, 146);
}

TEST_F(CommandLoopTest, ReportsOfTheLastTurnShowOneAfterTheOtherAndAreCleared) {
  sim.state.messageText = "Tactical: Phasers armed and torpedo tubes loaded.";
  sim.state.eventText = "Tactical: Enemy firing weapons...";
  // Both keys go to the two reports, x closing the message and y the event. Nothing is left for
  // the command prompt, which therefore times out.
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
  EXPECT_EQ(sim.state.turn.commandKey, "-1");  // neither key was taken as a command
}

TEST_F(CommandLoopTest, EveryTurnRedrawsTheChangingPartsAndTheStatusRow) {
  sim.state.score = 1000;
  door.session.minutesLeft = 42;
  sim.state.turnsLeft = 75;
  sim.PlayTurn();
  EXPECT_EQ(Text(22, 4, 12), "Score:  1000");
  EXPECT_EQ(Text(22, 31, 3), " 42");
  // 75 of 150 turns fill half of the ten-column bar: five blocks, then five blanks.
  EXPECT_EQ(Text(20, 8, 10), std::string(5, '\xB1') + std::string(5, ' '));
  EXPECT_EQ(At(6, 10).ch, 0x18);
  EXPECT_EQ(At(11, 25).attr, MakeAttribute(14, 7));
}

// Each command key, and what the caller sees of the routine it leads to: the
// crew report on the message line at the next turn, or the routine's own
// screen. The answers after the key close the dialog or the view and then
// end the wait of the report or the screen.
struct CommandCase {
  // The first entry is the command key and the rest are the answers that follow it. The views
  // point at string literals, which outlive the test parameters.
  std::vector<std::string_view> typed;
  int row;
  int col;
  std::string_view seen;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CommandCase. It makes a failing case show its key.
void PrintTo(const CommandCase& c, std::ostream* out) { *out << "key " << c.typed.front(); }

constexpr int REPORT_ROW = 23;
constexpr int REPORT_COL = 9;

class CommandTableTest : public CommandLoopTest, public ::testing::WithParamInterface<CommandCase> {
 protected:
  CommandTableTest() : inDir(dir.Path()) {
    // The report for N comes from the mission data, so the text its case expects is set here.
    sim.state.mission.objectiveFailText = "Tactical: Out of range of probe.";
  }
  // Must stay declared before inDir: members are constructed in the order of declaration, and
  // inDir is built from the path of this one.
  TempDir dir;
  CurrentDirectory inDir;
};

TEST_P(CommandTableTest, EachKeyLeadsToItsOwnRoutine) {
  const CommandCase& c = GetParam();
  for (std::string_view typed : c.typed) line.answers.emplace_back(typed);
  // The first turn carries out the key, the second shows the report it left. A command that leaves
  // the simulator throws instead, which is no failure here, as only the screen before the last
  // answer is compared.
  try {
    sim.PlayTurn();
    sim.PlayTurn();
  } catch (const StartOtherProgram&) {
  }
  // Fails when a command reads fewer answers than its case lists, and also keeps back() below from
  // being called on an empty list.
  ASSERT_EQ(line.receivedBeforeAnswer.size(), c.typed.size());
  const ScreenModel screen = CallerScreen(line.receivedBeforeAnswer.back());
  EXPECT_EQ(ScreenText(screen, c.row, c.col, static_cast<int>(c.seen.size())), c.seen);
}

INSTANTIATE_TEST_SUITE_P(
    EveryCommand, CommandTableTest,
    ::testing::Values(
        CommandCase{{"A", " "},
                    REPORT_ROW,
                    REPORT_COL,
                    "Tactical: Phasers armed and torpedo tubes loaded."},
        CommandCase{{"K", " "}, REPORT_ROW, REPORT_COL, "Tactical: No targets within range."},
        CommandCase{{"P", " "}, REPORT_ROW, REPORT_COL, "Tactical: No enemy ships are targeted."},
        CommandCase{{"S", " "}, REPORT_ROW, REPORT_COL, "Tactical: Shields raised, sir."},
        CommandCase{{"T", " "}, REPORT_ROW, REPORT_COL, "Tactical: Weapons are not armed, sir."},
        CommandCase{{"W", " "}, REPORT_ROW, REPORT_COL, "Helm: No course has been laid in, sir."},
        CommandCase{{"L", "E", " "}, REPORT_ROW, REPORT_COL, "Navigation: Holding position, sir."},
        CommandCase{{"Q", " "}, 4, 24, "- G  A  M  E         O  V  E  R -"},
        CommandCase{{"I", " "}, REPORT_ROW, REPORT_COL, "Helm: Impulse engines engaged."},
        CommandCase{{"H", " "}, REPORT_ROW, REPORT_COL, "Communications: No enemy to contact."},
        CommandCase{{"N", " "}, REPORT_ROW, REPORT_COL, "Tactical: Out of range of probe."},
        CommandCase{{"D", " "}, REPORT_ROW, REPORT_COL, "Damage Control: No damage to repair!"},
        // The long-range view, open while the key after G is pressed.
        CommandCase{{"G", " "}, 21, 35, "[E] Exit"}));

class MissionEndTest : public CommandLoopTest {
 protected:
  MissionEndTest() : inDir(dir.Path()) {}
  TempDir dir;
  CurrentDirectory inDir;
};

TEST_F(MissionEndTest, TheLastTurnEndsTheMission) {
  // With two turns left the first call only counts down to 1; the second uses up the last turn and
  // must throw.
  sim.state.turnsLeft = 2;
  sim.PlayTurn();
  EXPECT_EQ(sim.state.turnsLeft, 1);
  EXPECT_THROW(sim.PlayTurn(), StartOtherProgram);
}

// A redraw costs no turn, so the count stays at 1 and PlayTurn returns normally.
TEST_F(MissionEndTest, RedrawingOnTheLastTurnDoesNotEndIt) {
  sim.state.turnsLeft = 1;
  line.TypeAnswers({"r"});
  sim.PlayTurn();
  EXPECT_EQ(sim.state.turnsLeft, 1);
}

}  // namespace
}  // namespace vyndar::testing
