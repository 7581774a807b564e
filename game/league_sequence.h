#pragma once
// The sequence numbers of this board's own records, which never repeat:
// league/sequence holds the next one and is written before the record
// goes out. Should the file be lost or spoilt, counting goes on after the
// board's highest number in the league table, which holds its own records
// too. Callers hold the score lock, as for every write of the score files.

#include <cstdint>
#include <string_view>

#include "game/league_error.h"
#include "game/league_table.h"

namespace vyndar {

// The number the next record of `board` will get. A file that does not
// read is reported.
uint32_t NextLeagueSequenceNumber(const LeagueTable& table, std::string_view board,
                                  const LeagueReport& report);

// Takes that number for a record: the file then holds the one after it. A
// file that cannot be written is a RuntimeFailure (the record must not go
// out under a number that could come again).
uint32_t TakeLeagueSequenceNumber(const LeagueTable& table, std::string_view board,
                                  const LeagueReport& report);

}  // namespace vyndar
