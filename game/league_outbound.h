#pragma once
// Records on their way out. A record goes into the folder the mailer sends
// from by the atomic file rules; when that folder is not there or cannot be
// written (a share not mounted, a full disk), the record waits in the game
// directory, league/pending/<destination>/, and goes out with the next
// result or the next import. A member has one destination, its outbound
// folder; the hub has one for each member board.

#include <string>
#include <string_view>
#include <vector>

#include "game/league_error.h"
#include "game/league_settings.h"

namespace vyndar {

struct LeagueDestination {
  std::string board;    // the member board it goes to; empty for a member's outbound
  std::string folder;   // the mailer's folder
  std::string waiting;  // the game directory's folder for what cannot go yet
};

std::vector<LeagueDestination> LeagueDestinations(const LeagueSettings& settings);

// Puts the record's file into the destination's folder, or, reported, into
// its waiting folder. A record that cannot be kept there either is a
// RuntimeFailure or a std::filesystem error.
void SendLeagueRecord(const LeagueDestination& destination, const std::string& fileName,
                      std::string_view bytes, const LeagueReport& report);

// Moves what waits for each destination into its folder; what still cannot
// go stays (it was reported when it began to wait). Returns how many went.
int SendWaitingLeagueRecords(const LeagueSettings& settings, const LeagueReport& report);

// Whether any record waits to go out.
bool LeagueRecordsWaiting(const LeagueSettings& settings);

}  // namespace vyndar
