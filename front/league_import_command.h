#pragma once
// vyndar10 [CONFIG] --league-import: the import of the league records the
// mailer received, for the sysop or for the mailer's own event after a
// poll, run from the game directory. No caller and no drop file: it prints
// one line of counts, tells the error log (and standard error) what it
// refused, and exits 0, or 1 when there is no league or the import failed.

#include <iosfwd>

#include "platform/clock.h"

namespace vyndar {

constexpr const char* LEAGUE_IMPORT_WORD = "--league-import";

bool AsksForLeagueImport(int argc, char** argv);

int RunLeagueImportCommand(Clock& clock, std::ostream& out, std::ostream& err);

}  // namespace vyndar
