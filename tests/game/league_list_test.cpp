/*
 * Builds a table of two records, formats it as the league list with a fixed time, and compares the
 * result line by line with the whole expected screen, colour sequences included.
 */
#include "game/league_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/league_test_support.h"

namespace vyndar {
namespace {

using testing::AdaAtNorthernRelay;

// Keeps empty lines as empty strings. Text after the last CR LF is not returned but fails the
// check below, so a missing final line end cannot slip by.
std::vector<std::string> SplitCrLf(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(bytes.substr(start, end - start));
  }
  EXPECT_EQ(start, bytes.size()) << "bytes after the last line end";
  return lines;
}

std::string Blanks(int count) { return std::string(count, ' '); }

TEST(LeagueListTest, TheTopTenWithEachPlayersBoardFitsOneScreen) {
  LeagueTable table;
  table.Merge(AdaAtNorthernRelay());
  LeagueRecord bo = AdaAtNorthernRelay();
  bo.board = "dusk";
  bo.boardName = "Dusk Till Dawn, the board of the long night";  // cut to its column
  bo.player = "Bo Ivarsson-Lindqvist the Elder";                 // cut to its column
  bo.rank = "Lieutenant";
  // A negative score still ranks above the rows reading None with 0, because those only fill empty
  // places and are not records.
  bo.score = -50;
  bo.completed = false;
  table.Merge(bo);

  const std::vector<std::string> lines =
      SplitCrLf(FormatLeagueList("Outer Rim", table, LocalTime{2027, 3, 4, 9, 5, 7}));
  const std::string rule = "\x1b[33;1m  " + std::string(75, '\xDF');
  // Columns line up from the left edge: rank and name share 29 characters from column 6, the board
  // has 24 from column 36, and the score starts at column 69 (6 + 4 + 59 in a None row). Row 10
  // has a longer number and the same padding, so its 0 stands one column further right.
  const std::vector<std::string> expected = {
      "\x1b[34;1m" + Blanks(20) + "V Y N D A R   D R A L H U N E",
      "\x1b[36;1m" + Blanks(31) + "League: Outer Rim",
      "\x1b[36;1m" + Blanks(25) + "Updated 03-04-2027 at 09:05:07",
      rule,
      "\x1b[34;1m",
      Blanks(6) + "Name" + Blanks(26) + "Board" + Blanks(20) + "Mission Score",
      Blanks(61) + "Complete?\x1b[37;1m",
      "  1 . Captain Ada Quinn             Northern Relay           Yes     4120 ",
      "  2 . Lieutenant Bo Ivarsson-Lindqv Dusk Till Dawn, the boar No     -50 ",
      "  3 . None" + Blanks(59) + "0 ",
      "  4 . None" + Blanks(59) + "0 ",
      "  5 . None" + Blanks(59) + "0 ",
      "  6 . None" + Blanks(59) + "0 ",
      "  7 . None" + Blanks(59) + "0 ",
      "  8 . None" + Blanks(59) + "0 ",
      "  9 . None" + Blanks(59) + "0 ",
      "  10 . None" + Blanks(59) + "0 ",
      "",
      rule,
      "\x1b[37;1m",
  };
  EXPECT_EQ(lines, expected);
  EXPECT_LE(lines.size(), 23u);
}

}  // namespace
}  // namespace vyndar
