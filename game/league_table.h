#pragma once
// The league table, league/table in the game directory: the latest result
// of every player of every board in the league. As in the local table a
// player is the rank and the name (the same caller at another rank has a
// place of their own), here together with the board. A place keeps the
// record with the board's highest sequence number, so a record received
// twice, or an older one after a newer, changes nothing.
//
// File, lines ending in LF: "Vyndar Dralhune league table 1", then one line
// a place, the record's fields in their order separated by TAB (no field
// can hold one). At most LEAGUE_TABLE_PLACES places are kept: past that the
// lowest scores go.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "game/league_error.h"
#include "game/league_record.h"

namespace vyndar {

constexpr std::size_t LEAGUE_TABLE_PLACES = 50000;
constexpr int LEAGUE_TOP_PLACES = 10;

class LeagueTable {
 public:
  // Takes the record when it is news: a player not in the table yet, or a
  // later result of one who is. Returns whether the table changed.
  bool Merge(const LeagueRecord& record);

  // The best places, highest score first; equal scores by date, the older
  // first, then by board and sequence number, so that every board shows
  // the same order.
  std::vector<LeagueRecord> Best(std::size_t count) const;

  // The highest sequence number of the board's records in the table; 0
  // when there is none.
  uint32_t HighestSequenceOf(std::string_view board) const;

  std::size_t Size() const { return places_.size(); }

 private:
  // board, rank, player
  using Player = std::tuple<std::string, std::string, std::string>;
  std::map<Player, LeagueRecord> places_;
};

// Whether `a` stands above `b` in the table's order.
bool RanksAbove(const LeagueRecord& a, const LeagueRecord& b);

std::string FormatLeagueTable(const LeagueTable& table);
// Throws LeagueError naming the line that does not read.
LeagueTable ParseLeagueTable(std::string_view bytes);

// The table of the current directory, empty when there is none yet.
// Throws LeagueError when it cannot be read.
LeagueTable ReadLeagueTable();
// Replaces the file atomically, making league/ when needed; a failure is a
// RuntimeFailure or a LeagueError.
void WriteLeagueTable(const LeagueTable& table, const LeagueReport& report);

}  // namespace vyndar
