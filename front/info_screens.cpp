// The two menu entries that show files: the nine instruction pages, and
// the hall of fame that the simulator writes after every mission.

#include <optional>

#include "door/find_file_any_case.h"
#include "front/front_end.h"
#include "game/record_reader.h"
#include "platform/outcome.h"

namespace vyndar {

namespace {

constexpr int INSTRUCTION_PAGES = 9;
constexpr int LOCATION_SCORE_TABLE = 210;

// The hall-of-fame file that the score table names first; nothing when
// there is no score table yet or it names no file.
std::optional<std::string> HallOfFameFile() {
  const std::optional<std::string> scoreTable = FindFileAnyCase("mscore.dat");
  if (!scoreTable) return std::nullopt;
  std::string listName;
  try {
    listName = RecordReader::FromFile(*scoreTable, LOCATION_SCORE_TABLE).ReadText();
  } catch (const RuntimeFailure& failure) {
    // An empty score table names no file; anything else is a real failure.
    if (failure.code() != ERR_INPUT_PAST_END) throw;
  }
  if (listName.empty()) return std::nullopt;
  return FindFileAnyCase(listName);
}

}  // namespace

void FrontEnd::ShowInstructions() {
  for (int page = 1; page <= INSTRUCTION_PAGES; ++page) {
    door_.ClearScreen(0);
    door_.ShowFile("vynin10" + std::to_string(page) + ".dat", 0, 1);
    ReadMenuKey();
  }
}

void FrontEnd::ShowHighScores() {
  if (const std::optional<std::string> hallOfFame = HallOfFameFile()) {
    door_.ShowFile(*hallOfFame, 1, 1);
  }
  ShowLeagueTopTen();
  door_.ClearScreen(0);
}

}  // namespace vyndar
