/*
 * Delivers records to the mailer's folders and keeps those that cannot go yet. The settings are
 * turned into destinations, each pairing an outbound folder with a waiting folder; sending tries
 * the first and falls back to the second, and a later call empties the waiting folders again. The
 * files on disk are the whole queue, so it outlasts the program.
 */
#include "game/league_outbound.h"

#include <algorithm>
#include <filesystem>

#include "door/printable_text.h"
#include "game/league_files.h"
#include "game/league_read_file.h"
#include "game/league_record.h"
#include "platform/atomic_file.h"
#include "platform/outcome.h"

namespace vyndar {

namespace fs = std::filesystem;

namespace {

constexpr int LEAGUE_OUTBOUND_LOCATION = 222;

std::string InFolder(const std::string& folder, const std::string& name) {
  return (fs::path(folder) / name).string();
}

// The names of the records that wait in a folder, in order; none when the
// folder is not there.
std::vector<std::string> WaitingFiles(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  // A folder that cannot be opened sets the error and ends the loop at once, which gives the empty
  // list. Other files in the folder are passed over.
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    if (IsLeagueRecordFileName(name)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

std::vector<LeagueDestination> LeagueDestinations(const LeagueSettings& settings) {
  const std::string pending(LEAGUE_PENDING_DIRECTORY);
  // The "member-" prefix keeps a board whose id is "outbound" apart from the folder a plain member
  // uses.
  if (!settings.IsHub()) return {{"", settings.outbound, InFolder(pending, "outbound")}};
  std::vector<LeagueDestination> destinations;
  for (const LeagueMember& member : settings.members) {
    destinations.push_back(
        {member.board, member.outbound, InFolder(pending, "member-" + member.board)});
  }
  return destinations;
}

void SendLeagueRecord(const LeagueDestination& destination, const std::string& fileName,
                      std::string_view bytes, const LeagueReport& report) {
  try {
    ReportReplacement(ReplaceFileAtomically(InFolder(destination.folder, fileName), bytes,
                                            LEAGUE_OUTBOUND_LOCATION),
                      report);
    return;
  } catch (const RuntimeFailure& failure) {
    // Thrown from inside the handler, a failure here or in the write below goes to the caller: the
    // record then has no place left to wait.
    fs::create_directories(destination.waiting);
    ReportReplacement(ReplaceFileAtomically(InFolder(destination.waiting, fileName), bytes,
                                            LEAGUE_OUTBOUND_LOCATION),
                      report);
    // Reported last, so the line is only written once the record really lies in the waiting
    // folder.
    report(fileName + " waits in " + destination.waiting + ": " + PrintableText(failure.what()));
  }
}

int SendWaitingLeagueRecords(const LeagueSettings& settings, const LeagueReport& report) {
  int sent = 0;
  for (const LeagueDestination& destination : LeagueDestinations(settings)) {
    for (const std::string& name : WaitingFiles(destination.waiting)) {
      const std::string waiting = InFolder(destination.waiting, name);
      std::optional<LeagueFileBytes> file;
      try {
        file = ReadLeagueFile(waiting, RECORD_SIZE_MAX, Links::Refuse);
      } catch (const LeagueError& error) {
        report(waiting + " " + error.what());
      }
      // Empty both when the file is gone and when reading it failed; either way the file is passed
      // over and the next one gets its turn.
      if (!file) continue;
      try {
        ReportReplacement(ReplaceFileAtomically(InFolder(destination.folder, name), file->bytes,
                                                LEAGUE_OUTBOUND_LOCATION),
                          report);
      } catch (const RuntimeFailure&) {
        // Leaves only the inner loop. If the hub's first member folder is not mounted, its records
        // stay, and those for the second member are still tried.
        break;  // still not there; each record was reported when it began to wait
      }
      // A copy that cannot be removed goes again next time; the boards
      // count it once.
      std::error_code error;
      // Removed only after the copy is in the outbound folder; the other way round, a stop between
      // the two steps would lose the record.
      fs::remove(waiting, error);
      if (error) report(waiting + " went out but cannot be removed: " + error.message());
      // Counts the record as sent even when its waiting copy could not be removed.
      ++sent;
    }
  }
  return sent;
}

bool LeagueRecordsWaiting(const LeagueSettings& settings) {
  for (const LeagueDestination& destination : LeagueDestinations(settings)) {
    if (!WaitingFiles(destination.waiting).empty()) return true;
  }
  return false;
}

}  // namespace vyndar
