#pragma once
// What the league code reports. A league setting or file that does not
// read is a LeagueError whose text says which file, which line and what is
// wrong; it never holds the league key. Whatever goes wrong with the league
// is told to a LeagueReport (the error log), never to the caller, and never
// stops a game: the league is an extra.

#include <functional>
#include <stdexcept>
#include <string>

#include "platform/atomic_file.h"
#include "platform/clock.h"

namespace vyndar {

class LeagueError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The score lock, under which the league table is updated too, is held by
// another process at the moment.
class LeagueLockBusy : public LeagueError {
 public:
  using LeagueError::LeagueError;
};

// Takes one line for the sysop, such as "nrelay-00000012.vdr refused: ...".
using LeagueReport = std::function<void(const std::string&)>;

// A report that appends "League: " and the text to the error log
// VOZIZO.ERR, with the date and time. A control byte in the text (a file
// name of another board's) is written as '?'.
LeagueReport ReportToErrorLog(Clock& clock);

// Tells the report when a league file had to be rewritten in place.
inline void ReportReplacement(const ReplacementNote& note, const LeagueReport& report) {
  if (note) report(*note);
}

}  // namespace vyndar
