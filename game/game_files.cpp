#include "game/game_files.h"

#include "game/score_table.h"
#include "platform/outcome.h"

namespace vyndar {

std::vector<std::string> GameFilesWritten() {
  const std::optional<std::string> found = FindScoreTable();
  const std::string table = found.value_or(std::string(SCORE_TABLE_FILE));
  std::string list(DEFAULT_HALL_OF_FAME_FILE);
  if (found) {
    try {
      list = HallOfFameFileName(ReadScoreTable(table, 0));
    } catch (const RuntimeFailure&) {
      // A table that does not read is the game's to report when it is used.
    }
  }
  return {table, std::string(SCORE_LOCK_FILE), list};
}

}  // namespace vyndar
