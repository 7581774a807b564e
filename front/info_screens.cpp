// The two menu entries that show files: the nine instruction pages, and
// the hall of fame that the simulator writes after every mission.

#include <optional>

#include "front/front_end.h"
#include "game/score_table.h"
#include "platform/find_file_any_case.h"

namespace vyndar {

namespace {

constexpr int INSTRUCTION_PAGES = 9;
constexpr int LOCATION_SCORE_TABLE = 210;

// The hall-of-fame file that the score table names first; nothing when
// there is no score table yet or it names no file. A name that is no file
// of the game directory stands for HISCORES.LST, as where the simulator
// writes the list then.
std::optional<std::string> HallOfFameFile(Door& door) {
  const std::optional<std::string> scoreTable = FindScoreTable();
  if (!scoreTable) return std::nullopt;
  const std::string listName = ReadHallOfFameName(*scoreTable, LOCATION_SCORE_TABLE);
  if (listName.empty()) return std::nullopt;
  const ListFile list = ListFileFor(listName);
  if (list.problem) door.NoteInErrorLog(*list.problem);
  return FindFileAnyCase(list.name);
}

}  // namespace

void FrontEnd::ShowInstructions() {
  for (int page = 1; page <= INSTRUCTION_PAGES; ++page) {
    door_.ClearScreen(0);
    door_.ShowFile("vynin10" + std::to_string(page) + ".dat", FilePause::None, FileStop::OnStopKey);
    ReadMenuKey();
  }
}

void FrontEnd::ShowHighScores() {
  if (const std::optional<std::string> hallOfFame = HallOfFameFile(door_)) {
    door_.ShowFile(*hallOfFame, FilePause::PressEnter, FileStop::OnStopKey);
  }
  ShowLeagueTopTen();
  door_.ClearScreen(0);
}

}  // namespace vyndar
