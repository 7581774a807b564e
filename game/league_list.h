#pragma once
// LEAGUE.LST, the league's top ten beside the hall-of-fame list: the same
// look (ANSI colour lines, the title, the league's name, the date and time
// it was written, a heading, one line a place), with each player's board
// in place of the ship. It is ready to send to a caller's terminal as it
// is, and to name as a bulletin of the BBS; it fits one screen.
//
//  10 . Captain Ada Quinn             Northern Relay           Yes     4120

#include <string>

#include "game/league_table.h"
#include "platform/clock.h"

namespace vyndar {

std::string FormatLeagueList(const std::string& league, const LeagueTable& table,
                             const LocalTime& written);

// Replaces the file atomically; a failure is a RuntimeFailure, a rewrite in
// place is told to the report.
void WriteLeagueList(const std::string& league, const LeagueTable& table, const LocalTime& written,
                     const LeagueReport& report);

}  // namespace vyndar
