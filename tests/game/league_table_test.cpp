/*
 * Exercises the league table: merging records into it, ranking them, and writing it out and
 * reading it back. Result() makes records that differ only in the fields a test cares about, and
 * Merge tells whether the table took the record. A place is identified by board, player and rank,
 * while the board's sequence number decides which result holds it. Best() gives the ranking, and
 * FormatLeagueTable and ParseLeagueTable carry the table to text and back.
 */
#include "game/league_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/league_error.h"
#include "tests/game/league_test_support.h"

namespace vyndar {
namespace {

using testing::AdaAtNorthernRelay;

// League, rank, ship, mission and completion stay as in Ada's record, so two results with the same
// board and player fall on the same place unless a test changes the rank.
LeagueRecord Result(const std::string& board, uint32_t sequence, const std::string& player,
                    int16_t score, const std::string& date = "2026-03-21 21:25:40") {
  LeagueRecord record = AdaAtNorthernRelay();
  record.board = board;
  record.boardName = board + " BBS";
  record.sequence = sequence;
  record.player = player;
  record.score = score;
  record.date = date;
  return record;
}

std::vector<std::string> PlayersOf(const std::vector<LeagueRecord>& records) {
  std::vector<std::string> players;
  // The board goes in front because the same player name may stand at several boards.
  for (const LeagueRecord& record : records) players.push_back(record.board + ":" + record.player);
  return players;
}

TEST(LeagueTableTest, ARecordReceivedTwiceCountsOnce) {
  LeagueTable table;
  EXPECT_TRUE(table.Merge(Result("nrelay", 1, "Ada Quinn", 500)));
  // The sequence number is not higher than the one already held, so nothing changes and Merge
  // returns false.
  EXPECT_FALSE(table.Merge(Result("nrelay", 1, "Ada Quinn", 500)));
  EXPECT_EQ(table.Size(), 1u);
}

// As in the local table, a player's place takes the latest result, higher
// or lower; "latest" is the board's sequence number, whatever the order
// the records arrive in.
TEST(LeagueTableTest, APlayersPlaceKeepsTheBoardsLatestResult) {
  LeagueTable table;
  EXPECT_TRUE(table.Merge(Result("nrelay", 5, "Ada Quinn", 900)));
  EXPECT_TRUE(table.Merge(Result("nrelay", 7, "Ada Quinn", 300)));
  // Number 6 arrives after 7 and is dropped, although its 2000 points are the highest of the
  // three.
  EXPECT_FALSE(table.Merge(Result("nrelay", 6, "Ada Quinn", 2000)));
  ASSERT_EQ(table.Size(), 1u);
  EXPECT_EQ(table.Best(10)[0].score, 300);
  EXPECT_EQ(table.HighestSequenceOf("nrelay"), 7u);
  // 0 stands for a board with no record. It cannot be mistaken for a real number, because the
  // record reader refuses sequence 0.
  EXPECT_EQ(table.HighestSequenceOf("dusk"), 0u);
}

TEST(LeagueTableTest, TheSameNameAtAnotherBoardOrRankHasAPlaceOfItsOwn) {
  LeagueTable table;
  table.Merge(Result("nrelay", 1, "Ada Quinn", 500));
  table.Merge(Result("dusk", 1, "Ada Quinn", 600));
  LeagueRecord cadet = Result("nrelay", 2, "Ada Quinn", 700);
  // The rank is the only part of the identity that differs from the first record, so this line
  // alone accounts for the third place.
  cadet.rank = "Cadet";
  table.Merge(cadet);
  EXPECT_EQ(table.Size(), 3u);
}

TEST(LeagueTableTest, TheBestComeFirstAndEqualScoresByDateThenBoardThenSequence) {
  LeagueTable table;
  table.Merge(Result("nrelay", 1, "Late", 500, "2026-03-22 10:00:00"));
  table.Merge(Result("nrelay", 2, "Top", 900));
  table.Merge(Result("nrelay", 3, "Early", 500, "2026-03-20 10:00:00"));
  table.Merge(Result("dusk", 9, "Dusk", 500, "2026-03-22 10:00:00"));
  table.Merge(Result("dusk", 4, "Low", -20));
  // Top leads with 900. Three have 500: Early has the earlier date, and Dusk and Late share
  // theirs, so the board decides and "dusk" comes before "nrelay". Low is last with -20.
  EXPECT_EQ(PlayersOf(table.Best(10)),
            (std::vector<std::string>{"nrelay:Top", "nrelay:Early", "dusk:Dusk", "nrelay:Late",
                                      "dusk:Low"}));
  EXPECT_EQ(PlayersOf(table.Best(2)), (std::vector<std::string>{"nrelay:Top", "nrelay:Early"}));
}

TEST(LeagueTableTest, TheTableFileReadsBackAsItself) {
  LeagueTable table;
  table.Merge(Result("nrelay", 2, "Ada Quinn", 500));
  table.Merge(Result("dusk", 1, "Bo", -7));
  const std::string bytes = FormatLeagueTable(table);
  // The file is ordered by board and not by rank or arrival: dusk comes first although it was
  // merged later and has -7 points against 500. The fields of a line are separated by tabs, eleven
  // in all.
  EXPECT_EQ(bytes,
            "Vyndar Dralhune league table 1\n"
            "Outer Rim\tdusk\tdusk BBS\t1\t2026-03-21 21:25:40\tBo\tCaptain\tU.S.S. Endeavour\t3"
            "\t-7\tyes\n"
            "Outer Rim\tnrelay\tnrelay BBS\t2\t2026-03-21 21:25:40\tAda Quinn\tCaptain\t"
            "U.S.S. Endeavour\t3\t500\tyes\n");
  // Comparing the bytes after a second writing shows that no field was lost or altered on the way.
  EXPECT_EQ(FormatLeagueTable(ParseLeagueTable(bytes)), bytes);
}

TEST(LeagueTableTest, ATableLineThatDoesNotReadIsNamed) {
  LeagueTable table;
  table.Merge(Result("nrelay", 2, "Ada Quinn", 500));
  const std::string good = FormatLeagueTable(table);
  const struct {
    std::string bytes;
    std::string error;
  } cases[] = {
      {"", "line 1 is not \"Vyndar Dralhune league table 1\""},
      {good.substr(0, good.size() - 1), "line 2 has no line end"},
      {good + "Outer Rim\tnrelay\n", "line 3: has 2 fields, not 11"},
      {good + good.substr(good.find('\n') + 1, std::string::npos).replace(0, 9, "\x1b"),
       "line 3: field \"league\" is no league name"},
  };
  for (const auto& [bytes, error] : cases) {
    try {
      ParseLeagueTable(bytes);
      // Reached only when the bad text was read without an exception, which would otherwise pass
      // unnoticed.
      ADD_FAILURE() << "read: " << bytes;
    } catch (const LeagueError& failure) {
      EXPECT_EQ(std::string(failure.what()), error);
    }
  }
}

TEST(LeagueTableTest, PastItsSizeTheTableKeepsTheBestPlaces) {
  LeagueTable table;
  // Every player has a name of their own, so each record asks for a new place, two more than the
  // table keeps.
  for (uint32_t i = 1; i <= LEAGUE_TABLE_PLACES + 2; ++i) {
    // The remainder keeps the score at 29999 or less, within an int16_t however many places the
    // table has.
    const auto score = static_cast<int16_t>(i % 30000);
    table.Merge(Result("nrelay", i, "Player " + std::to_string(i), score));
  }
  // The size is checked after the trip through the file's text, and the best score must have
  // survived the cut.
  const LeagueTable stored = ParseLeagueTable(FormatLeagueTable(table));
  EXPECT_EQ(stored.Size(), LEAGUE_TABLE_PLACES);
  EXPECT_EQ(stored.Best(1)[0].score, table.Best(1)[0].score);
}

}  // namespace
}  // namespace vyndar
