// The league's part of the hall of fame: on a board that plays in a league,
// its top ten (LEAGUE.LST, written at every change of the league table)
// follows the board's own list, with each player's board. A board without
// league.cfg shows nothing more.

#include <unistd.h>

#include <string>

#include "front/front_end.h"
#include "game/league_files.h"
#include "game/league_settings.h"

namespace vyndar {

void FrontEnd::ShowLeagueTopTen() {
  const std::string list(LEAGUE_LIST_FILE);
  if (!LeagueIsSetUp() || ::access(list.c_str(), R_OK) != 0) return;
  door_.ClearScreen(0);
  door_.ShowFile(list, FilePause::PressEnter, FileStop::OnStopKey);
}

}  // namespace vyndar
