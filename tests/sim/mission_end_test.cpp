#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "game/handoff_file.h"
#include "game/score_entry.h"
#include "game/score_table.h"
#include "platform/file_lock.h"
#include "platform/key.h"
#include "platform/outcome.h"
#include "platform/screen_model.h"
#include "tests/sim/simulator_fixture.h"
#include "tests/support/score_table_cases.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_users.h"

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
    sim.state.mission.rankName = "Captain ";
    sim.state.mission.shipName = "U.S.S. Kestrel";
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
    // The list's name as given, whatever it is.
    std::string bytes = FormatScoreTable(table);
    bytes.replace(0, bytes.find("\r\n"), "\"" + list + "\"");
    WriteFileBytes(path, bytes);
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

  static std::set<std::string> FilesHere() {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  static std::vector<std::string> LogLines(const std::string& path) {
    std::vector<std::string> lines;
    const std::string bytes = ReadFileBytes(path);
    for (std::size_t start = 0, end; (end = bytes.find("\r\n", start)) != std::string::npos;
         start = end + 2) {
      lines.push_back(bytes.substr(start, end - start));
    }
    return lines;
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
    sim.state.mission.rankName = c.rank;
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
    sim.state.mission.shipName = c.ship;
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
  handOff.mission.rankName = "Captain ";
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
        CallEnd{"TheSysopPressesF8", [](FakeLine&, FakeConsole& console,
                                        DoorSession&) { console.PressExtended(SCAN_F1 + 7); }},
        // The first report read, then L, and no key more.
        CallEnd{"TheKeyboardTimesOutInTheCourseDialog",
                [](FakeLine& line, FakeConsole&, DoorSession&) {
                  line.TypeAnswers({"x", "l"});
                }}),
    [](const auto& info) { return std::string(info.param.how); });

// ---- The score files ----

TEST_F(MissionEndingTest, TheFirstMissionEndCreatesBothFilesWithItsResult) {
  sim.state.score = 900;
  FrontEndStartedBy([&] { sim.AbandonShip(); });
  std::string table = "\"HISCORES.LST\"\r\n900,\"Captain Jane Doe\",\"U.S.S. Kestrel\",\"No \"\r\n";
  for (int i = 0; i < 9; ++i) table += EMPTY_PLACE;
  EXPECT_EQ(ReadFileBytes("Mscore.dat"), table);
  const std::string list = ReadFileBytes("HISCORES.LST");
  EXPECT_NE(list.find("Updated 12-22-2026 at 12:00:00"), std::string::npos);
  EXPECT_NE(list.find("  1 . Captain Jane Doe"), std::string::npos);
  EXPECT_NE(list.find("  10 . None"), std::string::npos);
  EXPECT_EQ(FilesHere(), (std::set<std::string>{"HISCORES.LST", "Mscore.dat", "Mscore.dat.lock"}));
}

// Mscore.dat names the list: "/etc/passwd" once showed the password file
// to callers and, with the door as root, replaced /etc/shadow. Played by
// the door's unprivileged user, so that a fault could not harm the system.
TEST_F(MissionEndingTest, AListNameThatIsNoPlainFileNameGivesHiscoresLst) {
  VYNDAR_TEST_USER_OR_SKIP(doorUser, DOOR_USER);
  const std::string passwd = ReadFileBytes("/etc/passwd");
  ASSERT_EQ(::chown(".", doorUser->uid, doorUser->gid), 0);
  std::filesystem::create_directory("game");
  ASSERT_EQ(::chown("game", doorUser->uid, doorUser->gid), 0);
  for (const std::string named : {"/etc/passwd", "../x", "lists/HALL.ANS"}) {
    SCOPED_TRACE(named);
    const int ended = RunAs(*doorUser, [&]() -> int {
      std::filesystem::current_path("game");
      std::filesystem::create_directory("lists");
      StoreTable({}, "Mscore.dat", named);
      sim.state.score = 250;
      try {
        sim.AbandonShip();
      } catch (const StartOtherProgram&) {
        return 0;
      }
      return 1;
    });
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(ReadHallOfFameName("game/Mscore.dat", 0), "HISCORES.LST");
    EXPECT_NE(ReadFileBytes("game/HISCORES.LST").find("  1 . Captain Jane Doe"), std::string::npos);
    const std::vector<std::string> log = LogLines("game/VOZIZO.ERR");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("Mscore.dat names the list \"" + named + "\""), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists("x"));
    EXPECT_FALSE(std::filesystem::exists("game/lists/HALL.ANS"));
    std::filesystem::remove("game/VOZIZO.ERR");
  }
  EXPECT_EQ(ReadFileBytes("/etc/passwd"), passwd);
}

TEST_F(MissionEndingTest, ATableInAnotherCaseIsUpdatedUnderItsOwnName) {
  StoreTable({}, "MSCORE.DAT");
  sim.state.score = 250;
  FrontEndStartedBy([&] { sim.AbandonShip(); });
  EXPECT_FALSE(std::filesystem::exists("Mscore.dat"));
  EXPECT_EQ(StoredTable("MSCORE.DAT").places[0].name, "Captain Jane Doe");
}

// With score tables under more than one case of the name, the result goes
// into the one whose list the front end shows; the others stay as they were.
TEST_F(MissionEndingTest, OfTablesInSeveralCasesTheResultGoesIntoTheOneTheFrontEndShows) {
  for (const ScoreTablesInSeveralCases& c : SCORE_TABLES_IN_SEVERAL_CASES) {
    SCOPED_TRACE(c.used);
    std::map<std::string, std::string> before;
    for (const std::string& table : c.tables) {
      StoreTable({}, table, table + ".LST");
      before[table] = ReadFileBytes(table);
    }
    sim.state.score = 250;
    FrontEndStartedBy([&] { sim.AbandonShip(); });
    for (const std::string& table : c.tables) {
      if (table == c.used) {
        EXPECT_EQ(StoredTable(table).places[0].name, "Captain Jane Doe");
        EXPECT_NE(ReadFileBytes(table + ".LST").find("  1 . Captain Jane Doe"), std::string::npos);
      } else {
        EXPECT_EQ(ReadFileBytes(table), before[table]) << table;
        EXPECT_FALSE(std::filesystem::exists(table + ".LST")) << table;
      }
      std::filesystem::remove(table);
      std::filesystem::remove(table + ".LST");
    }
  }
}

TEST_F(MissionEndingTest, ADoubleQuoteInTheNamesCannotBreakTheTable) {
  StoreTable({});
  door.session.callerName = "JO \"ACE\" KIM";
  sim.state.mission.shipName = "U.S.S. \"X\"";
  sim.state.score = 100;
  FrontEndStartedBy([&] { sim.AbandonShip(); });
  EXPECT_NE(
      ReadFileBytes("Mscore.dat").find("100,\"Captain Jo 'Ace' Kim\",\"U.S.S. 'X'\",\"No \"\r\n"),
      std::string::npos);
  EXPECT_EQ(StoredTable().places[1].name, "None");
}

// A table that does not read whole no longer stops every mission end: the
// places that read stay, the result goes in, and the front end starts.
TEST_F(MissionEndingTest, AShortOrSpoiltTableKeepsWhatReadsAndTakesTheResult) {
  const std::string bob = "300,\"Cadet Bob\",\"U.S.S. Tern\",\"No \"\r\n";
  const struct {
    const char* what;
    std::string table;
    const char* logged;
  } cases[] = {
      {"two places", "\"HISCORES.LST\"\r\n" + bob + EMPTY_PLACE,
       "Mscore.dat holds 2 places of 10; the missing places are empty"},
      {"a line that does not read", "\"HISCORES.LST\"\r\n\x01\x02\x03\r\n" + bob,
       "Mscore.dat holds 1 places of 10 (line 2 does not read); the missing places are empty"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFileBytes("Mscore.dat", c.table);
    std::filesystem::remove("VOZIZO.ERR");
    sim.state.score = 500;
    const StartOtherProgram start = FrontEndStartedBy([&] { sim.AbandonShip(); });
    EXPECT_EQ(start.program, "vyndar10");
    const ScoreTable table = StoredTable();
    EXPECT_EQ(table.places[0], (ScoreEntry{500, "Captain Jane Doe", "U.S.S. Kestrel", "No "}));
    EXPECT_EQ(table.places[1], (ScoreEntry{300, "Cadet Bob", "U.S.S. Tern", "No "}));
    EXPECT_EQ(table.places[9].name, "None");
    EXPECT_NE(ReadFileBytes("HISCORES.LST").find("  2 . Cadet Bob"), std::string::npos);
    const std::vector<std::string> log = LogLines("VOZIZO.ERR");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].rfind(std::string("VedeDerav: NOTE ") + c.logged + " ON 12-22-2026 AT ", 0),
              0u)
        << log[0];
  }
}

TEST_F(MissionEndingTest, AListThatCannotBeWrittenIsLoggedAndTheTableStillTakesTheResult) {
  StoreTable({});
  std::filesystem::create_directory("HISCORES.LST");  // no file can be made there
  sim.state.score = 700;
  FrontEndStartedBy([&] { sim.AbandonShip(); });
  EXPECT_EQ(StoredTable().places[0],
            (ScoreEntry{700, "Captain Jane Doe", "U.S.S. Kestrel", "No "}));
  const std::vector<std::string> log = LogLines("VOZIZO.ERR");
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("the hall-of-fame list is not written: cannot replace HISCORES.LST"),
            std::string::npos)
      << log[0];
}

// Another node that holds the score files' lock until it is told to let go.
class LockHolder {
 public:
  LockHolder() {
    int ready[2];
    if (::pipe(ready) != 0 || ::pipe(release_) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      const std::optional<FileLock> lock = FileLock::TryToTake("Mscore.dat.lock", 0);
      char byte = lock ? 'y' : 'n';
      if (::write(ready[1], &byte, 1) != 1 || ::read(release_[0], &byte, 1) < 0) ::_exit(1);
      ::_exit(0);
    }
    char byte = 0;
    holding_ = ::read(ready[0], &byte, 1) == 1 && byte == 'y';
    ::close(ready[0]);
    ::close(ready[1]);
  }
  ~LockHolder() { LetGo(); }
  bool Holding() const { return holding_; }
  void LetGo() {
    if (pid_ <= 0) return;
    if (::write(release_[1], "x", 1) != 1) ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    ::close(release_[0]);
    ::close(release_[1]);
    pid_ = -1;
  }

 private:
  int release_[2] = {-1, -1};
  pid_t pid_ = -1;
  bool holding_ = false;
};

// The names of the results kept beside the table.
std::vector<std::string> KeptResultFiles() {
  std::vector<std::string> kept;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    const std::string name = entry.path().filename().string();
    if (name.ends_with(".result")) kept.push_back(name);
  }
  return kept;
}

// Another node holds the lock for good (a neighbour could, when the lock
// file was open to all): the mission end waits 30 seconds, with the
// time and carrier checks running, logs it, keeps the result and goes
// on to the front end; the next mission end enters both results.
TEST_F(MissionEndingTest, ALockHeldForThirtySecondsLeavesTheResultKeptForTheNextChance) {
  StoreTable({{300, "Cadet Bob", "U.S.S. Tern", "No "}});
  const std::string tableBefore = ReadFileBytes("Mscore.dat");
  LockHolder otherNode;
  ASSERT_TRUE(otherNode.Holding());
  sim.state.score = 1700;
  FrontEndStartedBy([&] { sim.AbandonShip(); });

  EXPECT_GE(clock.waitedMs, (30 + 60) * 1000);  // the lock, then the end screen's key
  EXPECT_LE(clock.waitedMs, (32 + 61) * 1000);
  EXPECT_EQ(ReadFileBytes("Mscore.dat"), tableBefore);
  const std::vector<std::string> kept = KeptResultFiles();
  ASSERT_EQ(kept.size(), 1u);
  // The place line, then the mission (not one of the five here).
  EXPECT_EQ(ReadFileBytes(kept[0]),
            "1700,\"Captain Jane Doe\",\"U.S.S. Kestrel\",\"No \"\r\n0\r\n");
  const std::vector<std::string> log = LogLines("VOZIZO.ERR");
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("Mscore.dat.lock is held by another process for 30 seconds: the result "
                        "of Captain Jane Doe (1700) is kept in " +
                        kept[0] + " and entered at the next chance"),
            std::string::npos)
      << log[0];

  otherNode.LetGo();
  door.session.callerName = "ADA QUINN";
  sim.state.score = 200;
  FrontEndStartedBy([&] { sim.AbandonShip(); });
  const ScoreTable table = StoredTable();
  EXPECT_EQ(table.places[0].name, "Captain Jane Doe");
  EXPECT_EQ(table.places[1].name, "Cadet Bob");
  EXPECT_EQ(table.places[2].name, "Captain Ada Quinn");
  EXPECT_TRUE(KeptResultFiles().empty());
}

TEST_F(MissionEndingTest, ACallThatEndsWhileTheLockIsAwaitedLosesNoResult) {
  StoreTable({});
  LockHolder otherNode;
  ASSERT_TRUE(otherNode.Holding());
  clock.onWait = [this] {
    line.carrier = false;  // the caller hangs up during the wait
    return false;
  };
  sim.state.score = 900;
  EXPECT_THROW(sim.AbandonShip(), SessionEnded);
  EXPECT_LT(clock.waitedMs, 2000);
  ASSERT_EQ(KeptResultFiles().size(), 1u);

  otherNode.LetGo();
  EnterKeptResults(door);
  EXPECT_EQ(StoredTable().places[0],
            (ScoreEntry{900, "Captain Jane Doe", "U.S.S. Kestrel", "No "}));
  EXPECT_TRUE(KeptResultFiles().empty());
}

// A neighbour who may write the game directory plants the lock as a link
// to a file of the door's user: the door refuses it at once, the file
// stays as it was, and the result is kept.
TEST_F(MissionEndingTest, APlantedLockLinkIsRefusedAndTheResultKept) {
  VYNDAR_TEST_USER_OR_SKIP(neighbour, NEIGHBOUR_USER);
  StoreTable({});
  ASSERT_EQ(::chmod(".", 0777), 0);
  WriteFileBytes("victim", "precious\n");
  ASSERT_EQ(RunAs(*neighbour, [] { return ::symlink("victim", "Mscore.dat.lock"); }), 0);
  sim.state.score = 400;
  FrontEndStartedBy([&] { sim.AbandonShip(); });

  EXPECT_LE(clock.waitedMs, 61'000);  // no wait for the lock
  EXPECT_EQ(ReadFileBytes("victim"), "precious\n");
  EXPECT_EQ(KeptResultFiles().size(), 1u);
  const std::vector<std::string> log = LogLines("VOZIZO.ERR");
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("cannot open Mscore.dat.lock: it is a symbolic link: the result of "
                        "Captain Jane Doe (400) is kept in"),
            std::string::npos)
      << log[0];
}

// Several nodes finishing at the same moment: each process records its
// own pilot's results over and over; none may be lost. (The fake clock
// lets a node's wait for the lock pass in no time, so many results are
// only kept, for the next chance: here, the front end's start after all.)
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
          door.session.lastKeyTime = door.SecondsNow();  // the key that ended the mission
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
  EnterKeptResults(door);
  for (const std::string& name : FilesHere()) EXPECT_FALSE(name.ends_with(".result")) << name;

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
