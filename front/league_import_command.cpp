/*
 * Turns a command line with the import word into one run of the league import, without a door
 * session. The program's main asks AsksForLeagueImport first and, on a yes, returns what
 * RunLeagueImportCommand gives. That function hands ImportLeagueRecords a callback that sends each
 * message to both the error log and err.
 */
#include "front/league_import_command.h"

#include <cstring>
#include <filesystem>
#include <ostream>

#include "game/league_import.h"
#include "game/league_settings.h"

namespace vyndar {

bool AsksForLeagueImport(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (argv[i] != nullptr && std::strcmp(argv[i], LEAGUE_IMPORT_WORD) == 0) return true;
  }
  return false;
}

int RunLeagueImportCommand(Clock& clock, std::ostream& out, std::ostream& err) {
  const LeagueReport toErrorLog = ReportToErrorLog(clock);
  const LeagueReport report = [&](const std::string& text) {
    toErrorLog(text);
    err << "vyndar10: " << text << '\n';
  };
  try {
    const std::optional<LeagueSettings> settings = ReadLeagueSettings();
    if (!settings) {
      // A missing league is told to err alone and leaves no line in the error log, unlike a
      // failure caught below.
      err << "vyndar10: no league is set up here: there is no league.cfg in "
          << std::filesystem::current_path().string() << '\n';
      return 1;
    }
    const LeagueImportCounts counts = ImportLeagueRecords(*settings, clock.Now(), report);
    out << settings->league << ": " << counts.added << " new, " << counts.known
        << " known already, " << counts.refused << " refused";
    // Refused records do not make the run a failure: the exit code is still 0.
    if (counts.refused > 0) out << " (see VOZIZO.ERR)";
    if (settings->IsHub()) out << ", " << counts.sentOn << " sent on to member boards";
    if (counts.waitingSent > 0) out << ", " << counts.waitingSent << " waiting went out";
    out << '\n';
    return 0;
  } catch (const std::exception& failure) {
    report(failure.what());
    return 1;
  }
}

}  // namespace vyndar
