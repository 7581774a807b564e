/*
 * Hands out this board's record numbers from two sources, the stored next number and the highest
 * one in the league table, whichever is larger. Looking at the number changes nothing; taking it
 * stores the following number before the caller gets its own.
 */
#include "game/league_sequence.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <string>

#include "game/league_files.h"
#include "game/league_read_file.h"
#include "platform/atomic_file.h"
#include "platform/outcome.h"

namespace vyndar {

namespace {

constexpr int LEAGUE_SEQUENCE_LOCATION = 221;
constexpr std::size_t SEQUENCE_SIZE_MAX = 32;

// The number the file keeps: digits and a line end. Nothing when there is
// no file yet; a file that does not read is reported and counts as none.
uint32_t StoredNextNumber(const LeagueReport& report) {
  const std::string path(LEAGUE_SEQUENCE_FILE);
  try {
    const std::optional<LeagueFileBytes> file =
        ReadLeagueFile(path, SEQUENCE_SIZE_MAX, Links::Refuse);
    if (!file) return 0;
    std::string_view text = file->bytes;
    if (text.ends_with('\n')) text.remove_suffix(1);
    uint32_t next = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), next);
    // The whole text must be one number above 0: "18" passes, "18x" leaves a rest, and a value
    // past 32 bits is an error. 0 is refused because it stands for no number here.
    if (error == std::errc() && end == text.data() + text.size() && next > 0) return next;
    report(path + " does not hold a sequence number; counting goes on from the league table");
  } catch (const LeagueError& error) {
    report(path + " " + error.what() + "; counting goes on from the league table");
  }
  return 0;
}

}  // namespace

uint32_t NextLeagueSequenceNumber(const LeagueTable& table, std::string_view board,
                                  const LeagueReport& report) {
  const uint32_t highest = table.HighestSequenceOf(board);
  const uint32_t afterTable = highest == UINT32_MAX ? highest : highest + 1;
  // Stored 18 and a table up to 17 give 18; nothing stored and 17 in the table also give 18; with
  // neither, counting starts at 1.
  return std::max({StoredNextNumber(report), afterTable, uint32_t{1}});
}

uint32_t TakeLeagueSequenceNumber(const LeagueTable& table, std::string_view board,
                                  const LeagueReport& report) {
  const uint32_t number = NextLeagueSequenceNumber(table, board, report);
  // The last value is never given out, since the number after it would wrap to 0.
  if (number == UINT32_MAX) {
    throw RuntimeFailure(ERR_PATH_ACCESS, LEAGUE_SEQUENCE_LOCATION,
                         "this board's league sequence numbers are used up");
  }
  std::filesystem::create_directories(std::string(LEAGUE_DIRECTORY));
  // Written before the number is returned: a failure later on costs a gap in the numbers, not a
  // repeat.
  ReportReplacement(
      ReplaceFileAtomically(std::string(LEAGUE_SEQUENCE_FILE), std::to_string(number + 1) + "\n",
                            LEAGUE_SEQUENCE_LOCATION),
      report);
  return number;
}

}  // namespace vyndar
