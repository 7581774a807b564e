// A mission's result entering the local score table goes to the league as
// well, once, when the board plays in one.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game/league_key.h"
#include "game/league_record.h"
#include "game/score_table.h"
#include "tests/sim/simulator_fixture.h"
#include "tests/support/temp_dir.h"

namespace vyndar::testing {
namespace {

namespace fs = std::filesystem;

const std::string KEY = std::string(64, 'a');
const std::string SETTINGS =
    "league = Outer Rim\nboard = nrelay\ninbound = in\noutbound = out\nkey = " + KEY + "\n";

std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class LeagueResultOfAMissionTest : public SimulatorTest {
 protected:
  LeagueResultOfAMissionTest() {
    door.session.callerName = "JANE DOE";
    sim.state.mission.objectiveSuccessText = "Transporter: Aldebaran delegate transported.";
    ScoreTable table;
    for (ScoreEntry& entry : table.places) entry = {0, "None", "", ""};
    WriteFileBytes("Mscore.dat", FormatScoreTable(table));
    fs::create_directory("out");
  }
  void EnableLeague() {
    WriteFileBytes("league.cfg", SETTINGS);
    ::chmod("league.cfg", 0600);
  }

  TempDir dir;
  CurrentDirectory inDir{dir.Path()};
};

TEST_F(LeagueResultOfAMissionTest, TheResultGoesOutAsARecordOfTheBoard) {
  EnableLeague();
  sim.RecordScore("Captain ", "U.S.S. Kestrel", 3000, MISSION_COMPLETED);
  sim.RecordScore("Captain ", "U.S.S. Kestrel", -40, 1);
  ASSERT_EQ(FilesIn("out"),
            (std::vector<std::string>{"nrelay-00000001.vdr", "nrelay-00000002.vdr"}));
  const LeagueKey key = LeagueKey::FromHex(KEY);
  const LeagueRecord first = ParseLeagueRecord(ReadFileBytes("out/nrelay-00000001.vdr"), &key);
  EXPECT_EQ(first.player, "Jane Doe");
  EXPECT_EQ(first.rank, "Captain");
  EXPECT_EQ(first.ship, "U.S.S. Kestrel");
  EXPECT_EQ(first.mission, 3);
  EXPECT_EQ(first.score, 3000);
  EXPECT_TRUE(first.completed);
  EXPECT_EQ(first.date, "2026-12-22 12:00:00");
  const LeagueRecord second = ParseLeagueRecord(ReadFileBytes("out/nrelay-00000002.vdr"), &key);
  EXPECT_EQ(second.score, -40);
  EXPECT_FALSE(second.completed);
}

// The first mission end of a board creates the table with its result in
// it, and that result goes to the league like every other.
TEST_F(LeagueResultOfAMissionTest, TheFirstMissionEndOfABoardSendsItsResultToo) {
  EnableLeague();
  fs::remove("Mscore.dat");
  sim.RecordScore("Captain ", "U.S.S. Kestrel", 3000, MISSION_COMPLETED);
  EXPECT_EQ(ReadScoreTable("Mscore.dat", 0).places[0].name, "Captain Jane Doe");
  EXPECT_EQ(FilesIn("out"), (std::vector<std::string>{"nrelay-00000001.vdr"}));
}

// A result that had to wait for the score lock keeps its mission beside
// it, and its record carries that mission when it is entered at last.
TEST_F(LeagueResultOfAMissionTest, AKeptResultGoesOutWithItsMission) {
  EnableLeague();
  WriteFileBytes("Mscore.dat.0000000000000001.waited.result",
                 "2500,\"Admiral Ann Lee\",\"U.S.S. Heron\",\"Yes\"\r\n4\r\n");
  ::chmod("Mscore.dat.0000000000000001.waited.result", 0600);
  sim.RecordScore("Captain ", "U.S.S. Kestrel", 3000, MISSION_COMPLETED);
  ASSERT_EQ(FilesIn("out"),
            (std::vector<std::string>{"nrelay-00000001.vdr", "nrelay-00000002.vdr"}));
  const LeagueKey key = LeagueKey::FromHex(KEY);
  const LeagueRecord waited = ParseLeagueRecord(ReadFileBytes("out/nrelay-00000001.vdr"), &key);
  EXPECT_EQ(waited.player, "Ann Lee");
  EXPECT_EQ(waited.mission, 4);
  const LeagueRecord own = ParseLeagueRecord(ReadFileBytes("out/nrelay-00000002.vdr"), &key);
  EXPECT_EQ(own.player, "Jane Doe");
  EXPECT_EQ(own.mission, 3);
}

TEST_F(LeagueResultOfAMissionTest, WithoutALeagueTheScoreFilesAreAllThatIsWritten) {
  sim.RecordScore("Captain ", "U.S.S. Kestrel", 3000, MISSION_COMPLETED);
  EXPECT_EQ(FilesIn("."),
            (std::vector<std::string>{"HISCORES.LST", "Mscore.dat", "Mscore.dat.lock", "out"}));
  EXPECT_TRUE(FilesIn("out").empty());
}

// A league that cannot be reached costs the caller nothing: the local
// result stands, the error log says what went wrong.
TEST_F(LeagueResultOfAMissionTest, ALeagueFailureIsLoggedAndTheLocalResultStands) {
  WriteFileBytes("league.cfg", SETTINGS);
  ::chmod("league.cfg", 0644);  // the key readable by everyone
  sim.RecordScore("Captain ", "U.S.S. Kestrel", 3000, MISSION_COMPLETED);
  EXPECT_EQ(ReadScoreTable("Mscore.dat", 0).places[0].name, "Captain Jane Doe");
  const std::string log = ReadFileBytes("VOZIZO.ERR");
  EXPECT_EQ(log,
            "League: league.cfg: holds the league key and can be read by every user "
            "(chmod o-r) ON 12-22-2026 AT 12:00:00\r\n");
  EXPECT_EQ(log.find(KEY), std::string::npos);
}

}  // namespace
}  // namespace vyndar::testing
