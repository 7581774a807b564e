// RecordScore: every mission's result goes into the score table and both
// score files are rewritten. Nodes of one BBS share the game directory, so
// the read-update-write runs under a lock, and each file is replaced whole.
// Until a table exists, the first mission end creates one with ten empty
// places and leaves its own result out.

#include <optional>

#include "front/mission_tables.h"
#include "game/int16.h"
#include "game/league_result.h"
#include "game/score_table.h"
#include "platform/file_lock.h"
#include "sim/simulator.h"

namespace vyndar {

namespace {

// Where a failure with the score table or the list is reported to happen.
constexpr int SCORE_TABLE_LOCATION = 190;
constexpr int HALL_OF_FAME_LOCATION = 191;

constexpr int COMPLETED = 100;

}  // namespace

void Simulator::RecordScore(const std::string& rankName, const std::string& shipName, int score,
                            int done) {
  const ScoreEntry result{.score = ToInt16(score),
                          .name = rankName + Door::NameCase(door.session.callerName),
                          .ship = shipName,
                          .done = std::string(done == COMPLETED ? DONE_YES : DONE_NO)};
  const FileLock lock(std::string(SCORE_LOCK_FILE), SCORE_TABLE_LOCATION);
  const std::optional<std::string> found = FindScoreTable();
  ScoreTable table;
  if (found) {
    table = ReadScoreTable(*found, SCORE_TABLE_LOCATION);
    EnterResult(table, result);
  }
  WriteHallOfFame(table, door.PlatformClock().Now(), HALL_OF_FAME_LOCATION);
  WriteScoreTable(found.value_or(std::string(SCORE_TABLE_FILE)), table, SCORE_TABLE_LOCATION);
  if (found) {
    SendLeagueResult(result, MissionNumberOf(state.objectiveSuccessText),
                     door.PlatformClock().Now(), ReportToErrorLog(door.PlatformClock()));
  }
}

}  // namespace vyndar
