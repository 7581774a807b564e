#pragma once
// This board's own results on their way to the league. Each mission result
// that enters the local score table is also written, once, as a league
// record under the board's next sequence number into the outbound folder
// (or each member's, at the hub), goes into the board's own league table,
// and LEAGUE.LST is written again.

#include "game/league_error.h"
#include "game/score_table.h"
#include "platform/clock.h"

namespace vyndar {

// The result as the score table has it: its name is the rank title, a
// blank and the caller's name. `mission` is 1..5, or 0 when not known.
// Nothing happens without league.cfg. The caller holds the score lock. A
// league failure is reported and never thrown: the local result stands.
void SendLeagueResult(const ScoreEntry& result, int mission, const LocalTime& now,
                      const LeagueReport& report);

}  // namespace vyndar
