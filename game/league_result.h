#pragma once
// This board's own results on their way to the league. Each mission result
// that the simulator enters in the local score table is also written, once,
// as a league record under the board's next sequence number into the
// outbound folder (or each member's, at the hub), goes into the board's own
// league table, and LEAGUE.LST is written again.

#include <string>

#include "game/league_error.h"
#include "platform/clock.h"

namespace vyndar {

struct LeagueResult {
  std::string player;    // the caller's name in proper case
  std::string rankName;  // as the hand-off file gives it, with its blank
  std::string ship;
  int mission = 0;       // 1..5, or 0
  int score = 0;
  bool completed = false;
};

// Nothing happens without league.cfg. The caller holds the score lock. A
// league failure is reported and never thrown: the local result stands.
void SendLeagueResult(const LeagueResult& result, const LocalTime& now,
                      const LeagueReport& report);

}  // namespace vyndar
