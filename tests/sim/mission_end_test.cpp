#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <functional>
#include <string>
#include <vector>

#include "game/score_table.h"
#include "game/handoff_file.h"
#include "platform/key.h"
#include "platform/outcome.h"
#include "platform/screen_model.h"
#include "tests/sim/simulator_fixture.h"
#include "tests/support/temp_dir.h"

namespace vyndar::testing {
namespace {

const std::string LIGHT_RED = "\x1b[1;31;40m";
const std::string LIGHT_MAGENTA = "\x1b[1;35;40m";
const std::string WHITE = "\x1b[1;37;40m";
const std::string BLACK = "\x1b[0;30;40m";

const std::string EMPTY_PLACE = "0,\"None\",\"\",\"\"\r\n";

// A caller, Jane Doe, flying the U.S.S. Kestrel as a captain, in a game
// directory of her own.
class MissionEndingTest : public SimulatorTest {
 protected:
  MissionEndingTest() {
    door.session.callerName = "JANE DOE";
    door.session.dropFileKind = 5;  // a kind that writes nothing back
    system.arguments = {"door.cfg", "/FD"};
    sim.state.rankName = "Captain ";
    sim.state.shipName = "U.S.S. Kestrel";
    PlaceShip(30, 40);
    sim.state.messageText.clear();
  }

  // An existing score table: these places first, the rest empty.
  void StoreTable(const std::vector<ScoreEntry>& first, const std::string& path = "Mscore.dat",
                  const std::string& list = "HISCORES.LST") {
    ScoreTable table;
    table.hallOfFameFile = list;
    for (ScoreEntry& entry : table.places) entry = {0, "None", "", ""};
    for (std::size_t i = 0; i < first.size(); ++i) table.places[i] = first[i];
    WriteFileBytes(path, FormatScoreTable(table));
  }
  ScoreTable StoredTable(const std::string& path = "Mscore.dat") { return ReadScoreTable(path, 0); }

  // Runs an ending, which must end in the start of the front end.
  template <typename Routine>
  StartOtherProgram FrontEndStartedBy(Routine routine) {
    try {
      routine();
    } catch (const StartOtherProgram& start) {
      return start;
    }
    ADD_FAILURE() << "the front end was not started";
    return {};
  }

  ScreenModel CallerScreen() const {
    ScreenModel screen;
    screen.Feed(line.sent);
    return screen;
  }

  TempDir dir;
  CurrentDirectory inDir{dir.Path()};
};

// ---- The completion check ----

TEST_F(MissionEndingTest, TheMissionIsCompleteOnlyWithTheObjectiveDoneAndTheShipBelowTheHomeLine) {
  const struct {
    int16_t objectiveDone;
    int shipY;
    bool complete;
  } cases[] = {{1, 59, true}, {1, 58, false}, {0, 59, false}, {1, 60, true}, {0, 40, false}};
  for (const auto& c : cases) {
    sim.state.objectiveDone = c.objectiveDone;
    sim.state.shipY = static_cast<int16_t>(c.shipY);
    bool started = false;
    try {
      sim.CheckMissionComplete();
    } catch (const StartOtherProgram&) {
      started = true;
    }
    EXPECT_EQ(started, c.complete) << "objectiveDone " << c.objectiveDone << ", row " << c.shipY;
  }
}

// ---- The four endings ----

TEST_F(MissionEndingTest, ACompletedMissionEarnsTheBonusACadetOnlyFiveHundred) {
  const struct {
    const char* rank;
    int16_t before;
    int16_t after;
    bool bonusLine;
  } cases[] = {
      {"Cadet ", 1200, 1700, false},
      {" cADET  ", 0, 500, false},
      {"Captain ", 1200, 3200, true},
      {"Captain ", 31000, 32767, true},  // stops at the 16-bit limit
  };
  for (const auto& c : cases) {
    StoreTable({});
    line.sent.clear();
    sim.state.rankName = c.rank;
    sim.state.score = c.before;
    sim.state.objectiveDone = 1;
    const StartOtherProgram start = FrontEndStartedBy([&] { sim.CompleteMission(); });

    const std::string score = "Score: " + std::to_string(c.after);
    EXPECT_TRUE(CallerSaw(4, 27, LIGHT_MAGENTA, "Congratulations!  You have")) << c.rank;
    EXPECT_TRUE(CallerSaw(5, 29, LIGHT_MAGENTA, "completed your mission!")) << c.rank;
    EXPECT_EQ(CallerSaw(6, 32, LIGHT_MAGENTA, "2000 point BONUS!"), c.bonusLine) << c.rank;
    EXPECT_EQ(line.sent.find("BONUS") != std::string::npos, c.bonusLine) << c.rank;
    EXPECT_TRUE(CallerSaw(7, 34, WHITE, score)) << c.rank;
    EXPECT_TRUE(CallerSaw(8, 28, WHITE, "Press any key to continue")) << c.rank;
    EXPECT_EQ(sim.state.score, c.after);
    EXPECT_EQ(sim.state.objectiveDone, 100);
    EXPECT_EQ(StoredTable().places[0],
              (ScoreEntry{c.after, std::string(c.rank) + "Jane Doe", "U.S.S. Kestrel", "Yes"}));
    EXPECT_EQ(start.program, "vyndar10");
    EXPECT_EQ(start.arguments, system.arguments);
  }
}

TEST_F(MissionEndingTest, ADestroyedShipIsNamedCentredOnColumnForty) {
  const struct {
    const char* ship;
    int col;
  } cases[] = {{"U.S.S. Enterprise", 22}, {"U.S.S. Kestrel", 23}, {"U.S.S. Ox", 26}};
  for (const auto& c : cases) {
    StoreTable({});
    line.sent.clear();
    sim.state.shipName = c.ship;
    sim.state.score = 300;
    sim.state.objectiveDone = 1;
    const StartOtherProgram start = FrontEndStartedBy([&] { sim.ShipDestroyed(); });
    EXPECT_TRUE(CallerSaw(4, c.col, LIGHT_RED, std::string(c.ship) + " destroyed in Action"))
        << c.ship;
    EXPECT_TRUE(CallerSaw(6, 34, WHITE, "Score: 300")) << c.ship;
    EXPECT_TRUE(CallerSaw(8, 28, WHITE, "Press any key to continue")) << c.ship;
    // The objective had been achieved, but the mission was not completed.
    EXPECT_EQ(StoredTable().places[0], (ScoreEntry{300, "Captain Jane Doe", c.ship, "No "}));
    EXPECT_EQ(start.program, "vyndar10");
  }
}

TEST_F(MissionEndingTest, AbandoningAfterTheObjectiveStillRecordsNotCompleted) {
  StoreTable({});
  sim.state.score = 1000;
  sim.state.objectiveDone = 1;
  FrontEndStartedBy([&] { sim.AbandonShip(); });
  EXPECT_TRUE(CallerSaw(4, 24, LIGHT_RED, "- G  A  M  E         O  V  E  R -"));
  EXPECT_TRUE(CallerSaw(6, 34, WHITE, "Score: 1000"));
  EXPECT_EQ(sim.state.objectiveDone, 1);
  EXPECT_EQ(StoredTable().places[0],
            (ScoreEntry{1000, "Captain Jane Doe", "U.S.S. Kestrel", "No "}));
}

TEST_F(MissionEndingTest, TheTimeOutScreenShowsANegativeScoreWithItsSign) {
  StoreTable({});
  sim.state.score = -20;
  FrontEndStartedBy([&] { sim.MissionTimeOut(); });
  EXPECT_TRUE(CallerSaw(4, 28, LIGHT_RED, "- T  I  M  E    O  U  T -"));
  EXPECT_TRUE(CallerSaw(6, 34, WHITE, "Score:-20"));
}

TEST_F(MissionEndingTest, TheEndScreenWaitsAMinuteForAKeyThatIsNotUsed) {
  StoreTable({});
  FrontEndStartedBy([&] { sim.AbandonShip(); });
  EXPECT_GE(clock.waitedMs, 60'000);
  EXPECT_LE(clock.waitedMs, 62'000);

  clock.waitedMs = 0;
  line.TypeAnswers({"q"});
  FrontEndStartedBy([&] { sim.AbandonShip(); });
  EXPECT_LT(clock.waitedMs, 1000);
}

TEST_F(MissionEndingTest, TheViewscreenIsClearedFirstAndNothingBesideIt) {
  for (int row = 3; row <= 9; ++row) sim.DisplayAt(row, 1, std::string(80, 'X'), 15, 0);
  sim.ClearViewscreen();
  line.Flush();
  EXPECT_TRUE(CallerSaw(3, 22, BLACK, std::string(37, ' ')));
  const ScreenModel screen = CallerScreen();
  for (int row = 3; row <= 9; ++row) {
    EXPECT_EQ(screen.RowText(row),
              std::string(21, 'X') + std::string(37, ' ') + std::string(22, 'X'))
        << "row " << row;
  }
  EXPECT_EQ(CallerScreen().RowText(2).find('X'), std::string::npos);
}

// ---- Endings from the turn cycle ----

TEST_F(MissionEndingTest, QAtTheFirstTurnRecordsAScoreOfNothing) {
  StoreTable({{1500, "Captain Jane Doe", "U.S.S. Osprey", "Yes"},
              {300, "Cadet Bob", "U.S.S. Tern", "No "}});
  line.TypeAnswers({"q"});
  FrontEndStartedBy([&] { sim.PlayTurn(); });
  EXPECT_TRUE(CallerSaw(4, 24, LIGHT_RED, "- G  A  M  E         O  V  E  R -"));
  const ScoreTable table = StoredTable();
  EXPECT_EQ(table.places[0].name, "Cadet Bob");
  EXPECT_EQ(table.places[1], (ScoreEntry{0, "Captain Jane Doe", "U.S.S. Kestrel", "No "}));
}

TEST_F(MissionEndingTest, CompletionWinsOverTheLastTurn) {
  StoreTable({});
  PlaceShip(30, 59);
  sim.state.objectiveDone = 1;
  sim.state.turnsLeft = 1;
  FrontEndStartedBy([&] { sim.PlayTurn(); });
  EXPECT_NE(line.sent.find("Congratulations!"), std::string::npos);
  EXPECT_EQ(line.sent.find("T  I  M  E"), std::string::npos);
  EXPECT_EQ(StoredTable().places[0].done, "Yes");
}

TEST_F(MissionEndingTest, TheLastTurnEndsInTheTimeOut) {
  StoreTable({});
  sim.state.score = 400;
  sim.state.turnsLeft = 1;
  FrontEndStartedBy([&] { sim.PlayTurn(); });
  EXPECT_TRUE(CallerSaw(4, 28, LIGHT_RED, "- T  I  M  E    O  U  T -"));
  EXPECT_EQ(StoredTable().places[0],
            (ScoreEntry{400, "Captain Jane Doe", "U.S.S. Kestrel", "No "}));
}

// The caller's last minute begins at 12:01:00, just as her key arrives: the
// turn ends in the time-out screen and the result is kept, and then the
// door ends the call in the key wait, since no time is left.
TEST_F(MissionEndingTest, TheLastMinuteEndsTheMissionAndTheResultIsKept) {
  StoreTable({});
  door.session.minutesAllowed = 2;
  door.session.minutesLeft = 2;
  clock.AdvanceSeconds(57);  // to 12:00:57
  constexpr int64_t ONE_SECOND_BEFORE = (12 * 3600 + 59) * 1000;
  clock.onWait = [this] {
    if (clock.MillisecondsNow() == ONE_SECOND_BEFORE) line.Type("x");
    return false;
  };
  sim.state.score = 700;
  EXPECT_THROW(sim.PlayTurn(), SessionEnded);
  EXPECT_EQ(door.session.minutesLeft, 1);
  EXPECT_TRUE(CallerSaw(4, 28, LIGHT_RED, "- T  I  M  E    O  U  T -"));
  EXPECT_NE(line.sent.find("Sorry, but your time has expired!"), std::string::npos);
  EXPECT_EQ(StoredTable().places[0],
            (ScoreEntry{700, "Captain Jane Doe", "U.S.S. Kestrel", "No "}));
}

// ---- A call that ends during the mission ----

// However the call ends in the middle of a mission, the mission's result
// goes into the table first, as not completed: Jane's 700 points so far
// take her place of an earlier mission.
struct CallEnd {
  const char* how;
  std::function<void(FakeLine&, FakeConsole&, DoorSession&)> arrange;
};

void PrintTo(const CallEnd& end, std::ostream* out) { *out << end.how; }

class CallEndDuringAMissionTest : public MissionEndingTest,
                                  public ::testing::WithParamInterface<CallEnd> {};

TEST_P(CallEndDuringAMissionTest, TheResultIsRecordedAsNotCompleted) {
  StoreTable({{1500, "Captain Jane Doe", "U.S.S. Osprey", "Yes"}});
  HandOff handOff = DemoHandOff();
  handOff.rankName = "Captain ";
  WriteHandOffFile("NODE1.map", handOff);
  sim.state = SimState{};
  sim.state.score = 700;
  GetParam().arrange(line, console, door.session);

  EXPECT_THROW(sim.StartSimulator(), SessionEnded);

  EXPECT_EQ(StoredTable().places[0],
            (ScoreEntry{700, "Captain Jane Doe", "U.S.S. Kestrel", "No "}));
}

INSTANTIATE_TEST_SUITE_P(
    EveryWay, CallEndDuringAMissionTest,
    ::testing::Values(
        CallEnd{"TheCarrierIsLost",
                [](FakeLine& line, FakeConsole&, DoorSession&) { line.carrier = false; }},
        CallEnd{"TheCallersTimeIsUsedUp",
                [](FakeLine&, FakeConsole&, DoorSession& session) { session.minutesAllowed = 1; }},
        CallEnd{"TheSysopPressesF8",
                [](FakeLine&, FakeConsole& console, DoorSession&) {
                  console.PressExtended(SCAN_F1 + 7);
                }},
        // The first report read, then L, and no key more.
        CallEnd{"TheKeyboardTimesOutInTheCourseDialog",
                [](FakeLine& line, FakeConsole&, DoorSession&) { line.TypeAnswers({"x", "l"}); }}),
    [](const auto& info) { return std::string(info.param.how); });

// ---- The score files ----

TEST_F(MissionEndingTest, TheFirstMissionEndCreatesBothFilesWithoutItsResult) {
  sim.state.score = 900;
  FrontEndStartedBy([&] { sim.AbandonShip(); });
  std::string table = "\"HISCORES.LST\"\r\n";
  for (int i = 0; i < 10; ++i) table += EMPTY_PLACE;
  EXPECT_EQ(ReadFileBytes("Mscore.dat"), table);
  const std::string list = ReadFileBytes("HISCORES.LST");
  EXPECT_NE(list.find("Updated 12-22-2026 at 12:00:00"), std::string::npos);
  EXPECT_NE(list.find("  10 . None"), std::string::npos);
  EXPECT_EQ(list.find("Jane"), std::string::npos);

  // From then on every result is entered.
  FrontEndStartedBy([&] { sim.AbandonShip(); });
  EXPECT_EQ(StoredTable().places[0].name, "Captain Jane Doe");
  EXPECT_NE(ReadFileBytes("HISCORES.LST").find("  1 . Captain Jane Doe"), std::string::npos);
}

TEST_F(MissionEndingTest, ATableNamingAnotherListHasItWrittenThere) {
  std::filesystem::create_directory("lists");
  StoreTable({}, "Mscore.dat", "lists/HALL.ANS");
  sim.state.score = 250;
  FrontEndStartedBy([&] { sim.AbandonShip(); });
  EXPECT_FALSE(std::filesystem::exists("HISCORES.LST"));
  EXPECT_NE(ReadFileBytes("lists/HALL.ANS").find("  1 . Captain Jane Doe"), std::string::npos);
  EXPECT_EQ(ReadHallOfFameName("Mscore.dat", 0), "lists/HALL.ANS");
}

TEST_F(MissionEndingTest, ATableInAnotherCaseIsUpdatedUnderItsOwnName) {
  StoreTable({}, "MSCORE.DAT");
  sim.state.score = 250;
  FrontEndStartedBy([&] { sim.AbandonShip(); });
  EXPECT_FALSE(std::filesystem::exists("Mscore.dat"));
  EXPECT_EQ(StoredTable("MSCORE.DAT").places[0].name, "Captain Jane Doe");
}

TEST_F(MissionEndingTest, ADoubleQuoteInTheNamesCannotBreakTheTable) {
  StoreTable({});
  door.session.callerName = "JO \"ACE\" KIM";
  sim.state.shipName = "U.S.S. \"X\"";
  sim.state.score = 100;
  FrontEndStartedBy([&] { sim.AbandonShip(); });
  EXPECT_NE(
      ReadFileBytes("Mscore.dat").find("100,\"Captain Jo 'Ace' Kim\",\"U.S.S. 'X'\",\"No \"\r\n"),
      std::string::npos);
  EXPECT_EQ(StoredTable().places[1].name, "None");
}

TEST_F(MissionEndingTest, AShortTableIsARunTimeFailureAndStaysAsItWas) {
  const std::string shortTable = "\"HISCORES.LST\"\r\n" + EMPTY_PLACE + EMPTY_PLACE;
  WriteFileBytes("Mscore.dat", shortTable);
  try {
    sim.AbandonShip();
    FAIL() << "the ending went on";
  } catch (const RuntimeFailure& failure) {
    EXPECT_EQ(failure.code(), ERR_INPUT_PAST_END);
  }
  EXPECT_EQ(ReadFileBytes("Mscore.dat"), shortTable);
  EXPECT_FALSE(std::filesystem::exists("HISCORES.LST"));
}

// Several nodes finishing at the same moment: each process records its
// own pilot's results over and over; none may be lost.
TEST_F(MissionEndingTest, NodesRecordingAtOnceLoseNoResult) {
  constexpr int NODES = 8;
  constexpr int MISSIONS = 25;
  StoreTable({});
  std::vector<pid_t> children;
  for (int node = 1; node <= NODES; ++node) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      int status = 0;
      try {
        door.session.callerName = "PILOT " + std::to_string(node);
        for (int mission = 1; mission <= MISSIONS; ++mission) {
          sim.RecordScore("Captain ", "U.S.S. Node", node * 1000 + mission, 0);
        }
      } catch (...) {
        status = 1;
      }
      ::_exit(status);
    }
    children.push_back(pid);
  }
  for (const pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }

  const ScoreTable table = StoredTable();
  for (int node = NODES; node >= 1; --node) {
    EXPECT_EQ(table.places[NODES - node],
              (ScoreEntry{static_cast<int16_t>(node * 1000 + MISSIONS),
                          "Captain Pilot " + std::to_string(node), "U.S.S. Node", "No "}));
  }
  EXPECT_EQ(table.places[NODES].name, "None");
  EXPECT_NE(ReadFileBytes("HISCORES.LST").find("  1 . Captain Pilot 8"), std::string::npos);
}

}  // namespace
}  // namespace vyndar::testing
