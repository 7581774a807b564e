#pragma once
// Where the league keeps its files in the game directory. The settings are
// the sysop's; everything under league/ is the game's own.

#include <string_view>

namespace vyndar {

constexpr std::string_view LEAGUE_SETTINGS_FILE = "league.cfg";
// The league's top ten for callers and the BBS's bulletins, beside the
// hall-of-fame list.
constexpr std::string_view LEAGUE_LIST_FILE = "LEAGUE.LST";

constexpr std::string_view LEAGUE_DIRECTORY = "league";
// Every player's latest result at every board of the league.
constexpr std::string_view LEAGUE_TABLE_FILE = "league/table";
// The next sequence number of this board's own records.
constexpr std::string_view LEAGUE_SEQUENCE_FILE = "league/sequence";
// Records that wait for an outbound folder, one folder for each.
constexpr std::string_view LEAGUE_PENDING_DIRECTORY = "league/pending";
// Received files that did not read, moved aside for the sysop.
constexpr std::string_view LEAGUE_REFUSED_DIRECTORY = "league/refused";

}  // namespace vyndar
