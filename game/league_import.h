#pragma once
// The import of what the mailer received: every league record in the
// inbound folder is read by the strict reader and checked against the
// league key; those of this league go into the league table (a record
// received twice counts once) and, at the hub, on to every other member
// board. Records that do not read are reported with their file name and
// moved aside, never deleted unseen. The files read are removed only once
// the table that holds them is written, and what waits to go out goes.
// Then LEAGUE.LST is written again when the table changed.

#include <cstddef>
#include <cstdint>

#include "game/league_error.h"
#include "game/league_settings.h"
#include "platform/clock.h"

namespace vyndar {

struct LeagueImportCounts {
  int added = 0;        // records that changed the league table
  int known = 0;        // records it had already, or older than what it has
  int refused = 0;      // files that did not read, moved aside
  int sentOn = 0;       // copies the hub sent on to member boards
  int waitingSent = 0;  // records that had waited and went out now
};

// Whether an import has anything to do: records received, or records
// waiting to go out. Cheap: a look at the folders.
bool LeagueImportDue(const LeagueSettings& settings);

// The import, under the score lock, of at most `most` received files (in
// name order; the rest wait for the next import). A league table that
// cannot be read or written stops it with a LeagueError or RuntimeFailure,
// leaving every received file where it was; so does a score lock that
// another process holds (LeagueLockBusy): the import never waits for it.
LeagueImportCounts ImportLeagueRecords(const LeagueSettings& settings, const LocalTime& now,
                                       const LeagueReport& report, std::size_t most = SIZE_MAX);

// At the start of the front end a caller waits for the import: it takes at
// most this many files.
constexpr std::size_t START_UP_IMPORT_MOST = 500;

// The import at the start of the front end: nothing without league.cfg or
// with nothing to do; whatever goes wrong is reported, never thrown.
void ImportLeagueRecordsIfDue(const LocalTime& now, const LeagueReport& report);

}  // namespace vyndar
