/*
 * Lays out the league's top places as a coloured text screen and replaces the list file with it.
 * The best records come from the table, each place becomes one line of fixed columns, and the
 * whole text is built in memory before the file is touched.
 */
#include "game/league_list.h"

#include <vector>

#include "game/league_files.h"
#include "game/list_layout.h"
#include "game/score_table.h"
#include "platform/atomic_file.h"

namespace vyndar {

using namespace list_layout;

namespace {

constexpr int LEAGUE_LIST_LOCATION = 223;
constexpr std::size_t SCREEN_WIDTH = 80;
constexpr std::size_t NAME_WIDTH = 30;
constexpr std::size_t BOARD_WIDTH = 25;
constexpr std::size_t DONE_WIDTH = 7;

std::string Centred(const std::string& text) {
  // The length test keeps the unsigned subtraction from wrapping; a text of 80 characters or more
  // gets no blanks. One of 20 characters gets (80 - 20) / 2 = 30. Colour codes must be added
  // outside, or they would count as width.
  return Blanks(text.size() < SCREEN_WIDTH ? (SCREEN_WIDTH - text.size()) / 2 : 0) + text;
}

// A null record gives an empty place: the placeholder name, no board and a score of 0.
std::string PlaceLine(int place, const LeagueRecord* record) {
  std::string name(EMPTY_PLACE_NAME);
  std::string board;
  std::string done;
  int score = 0;
  if (record != nullptr) {
    name = record->rank + ' ' + record->player;
    board = record->boardName.substr(0, BOARD_WIDTH - 1);
    done = std::string(record->completed ? DONE_YES : DONE_NO);
    score = record->score;
  }
  // A blank stays between the columns however long the texts are.
  return ' ' + PrintedNumber(place) + ". " + PaddedTo(name.substr(0, NAME_WIDTH - 1), NAME_WIDTH) +
         PaddedTo(board, BOARD_WIDTH) + PaddedTo(done, DONE_WIDTH) + PrintedNumber(score);
}

}  // namespace

std::string FormatLeagueList(const std::string& league, const LeagueTable& table,
                             const LocalTime& written) {
  const std::vector<LeagueRecord> best = table.Best(LEAGUE_TOP_PLACES);
  // The heading's blanks follow the column widths: Name starts after 6 characters, Board after 6 +
  // 30 = 36 and Mission after 36 + 25 = 61, where "Complete?" stands as well. A change to
  // NAME_WIDTH or BOARD_WIDTH has to be made here too.
  std::vector<std::string> lines = {
      TitleLine(),
      std::string(CYAN) + Centred("League: " + league),
      std::string(CYAN) + Blanks(25) + WrittenLine(written),
      RuleLine(),
      std::string(BLUE),
      Blanks(6) + "Name" + Blanks(26) + "Board" + Blanks(20) + "Mission" + Blanks(1) + "Score",
      Blanks(61) + "Complete?" + std::string(WHITE),
  };
  for (int place = 1; place <= LEAGUE_TOP_PLACES; ++place) {
    const std::size_t index = static_cast<std::size_t>(place - 1);
    // With three records in the table, places 1 to 3 are filled and the lines from 4 on are
    // printed as empty places.
    lines.push_back(PlaceLine(place, index < best.size() ? &best[index] : nullptr));
  }
  lines.push_back("");
  lines.push_back(RuleLine());
  lines.push_back(std::string(WHITE));

  std::string bytes;
  for (const std::string& line : lines) bytes += line + std::string(LINE_END);
  return bytes;
}

void WriteLeagueList(const std::string& league, const LeagueTable& table, const LocalTime& written,
                     const LeagueReport& report) {
  ReportReplacement(
      ReplaceFileAtomically(std::string(LEAGUE_LIST_FILE), FormatLeagueList(league, table, written),
                            LEAGUE_LIST_LOCATION),
      report);
}

}  // namespace vyndar
