#include "game/league_import.h"

#include <filesystem>
#include <string>
#include <vector>

#include "game/league_files.h"
#include "game/league_inbound.h"
#include "game/league_list.h"
#include "game/league_outbound.h"
#include "game/league_record.h"
#include "game/league_sequence.h"
#include "game/league_table.h"
#include "game/score_table.h"
#include "platform/file_lock.h"

namespace vyndar {

namespace fs = std::filesystem;

namespace {

constexpr int LEAGUE_IMPORT_LOCATION = 224;

// A record of this league that is not one this board may take: another
// league's, or one under this board's own id that this board never wrote
// (another board of the league uses the same id).
void CheckBelongs(const LeagueRecord& record, const LeagueSettings& settings,
                  uint32_t ownNextSequence) {
  if (record.league != settings.league) {
    throw LeagueError("belongs to the league \"" + record.league + "\", not \"" + settings.league +
                      "\"");
  }
  if (record.board == settings.board && record.sequence >= ownNextSequence) {
    throw LeagueError("carries this board's id " + settings.board +
                      " but was not written here: does another board use the same id?");
  }
}

void Refuse(const std::string& path, const std::string& why, const LeagueReport& report) {
  const std::string name = fs::path(path).filename().string();
  try {
    report(name + " refused: it " + why + "; moved to " + MoveAside(path));
  } catch (const LeagueError& error) {
    report(name + " refused: it " + why + "; it " + error.what() + " and stays in its folder");
  }
}

// The hub sends a record that was news to it on to every member board but
// the one it came from.
int SendOn(const LeagueSettings& settings, const LeagueRecord& record, const std::string& bytes,
           const LeagueReport& report) {
  if (!settings.IsHub()) return 0;
  int copies = 0;
  for (const LeagueDestination& destination : LeagueDestinations(settings)) {
    if (destination.board == record.board) continue;
    SendLeagueRecord(destination, LeagueRecordFileName(record.board, record.sequence), bytes,
                     report);
    ++copies;
  }
  return copies;
}

}  // namespace

bool LeagueImportDue(const LeagueSettings& settings) {
  try {
    if (!ReceivedLeagueFiles(settings.inbound).empty()) return true;
  } catch (const LeagueError&) {
    return true;  // the import reports it
  }
  return LeagueRecordsWaiting(settings);
}

LeagueImportCounts ImportLeagueRecords(const LeagueSettings& settings, const LocalTime& now,
                                       const LeagueReport& report, std::size_t most) {
  const std::optional<FileLock> lock =
      FileLock::TryToTake(std::string(SCORE_LOCK_FILE), LEAGUE_IMPORT_LOCATION);
  if (!lock)
    throw LeagueLockBusy("the score files are being updated by another node (" +
                         std::string(SCORE_LOCK_FILE) + " is held): try again");
  LeagueImportCounts counts;
  LeagueTable table = ReadLeagueTable();
  const uint32_t ownNextSequence = NextLeagueSequenceNumber(table, settings.board, report);
  const LeagueKey* key = settings.key ? &*settings.key : nullptr;

  std::vector<std::string> received = ReceivedLeagueFiles(settings.inbound);
  if (received.size() > most) received.resize(most);
  std::vector<std::string> taken;
  for (const std::string& name : received) {
    const std::string path = (fs::path(settings.inbound) / name).string();
    try {
      const std::string bytes = ReadReceivedRecord(path);
      const LeagueRecord record = ParseLeagueRecord(bytes, key);
      CheckBelongs(record, settings, ownNextSequence);
      if (table.Merge(record)) {
        ++counts.added;
        counts.sentOn += SendOn(settings, record, bytes, report);
      } else {
        ++counts.known;
      }
      taken.push_back(path);
    } catch (const LeagueError& error) {
      ++counts.refused;
      Refuse(path, error.what(), report);
    }
  }

  if (counts.added > 0) WriteLeagueTable(table, report);
  for (const std::string& path : taken) {
    std::error_code error;
    fs::remove(path, error);
    // It is read again next time, and counts once then too.
    if (error) report(path + " cannot be removed: " + error.message());
  }
  counts.waitingSent = SendWaitingLeagueRecords(settings, report);
  if (counts.added > 0 || !fs::exists(std::string(LEAGUE_LIST_FILE))) {
    WriteLeagueList(settings.league, table, now, report);
  }
  return counts;
}

void ImportLeagueRecordsIfDue(const LocalTime& now, const LeagueReport& report) {
  try {
    const std::optional<LeagueSettings> settings = ReadLeagueSettings();
    if (settings && LeagueImportDue(*settings)) {
      ImportLeagueRecords(*settings, now, report, START_UP_IMPORT_MOST);
    }
  } catch (const LeagueLockBusy&) {
    // The node that holds the lock is entering a result; the next start imports.
  } catch (const std::exception& failure) {
    report(failure.what());
  }
}

}  // namespace vyndar
