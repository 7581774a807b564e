/*
 * Sends one mission result to the league and then enters it in this board's table and list.
 * SendLeagueResult does nothing when there are no settings; otherwise Send takes a sequence
 * number, builds the record, delivers it and last updates the table and list. Standard exceptions
 * on the way end as a report, so a league failure does not reach the game through them.
 */
#include "game/league_result.h"

#include <optional>

#include "game/league_list.h"
#include "game/league_outbound.h"
#include "game/league_record.h"
#include "game/league_sequence.h"
#include "game/league_settings.h"
#include "game/league_table.h"
#include "platform/text.h"

namespace vyndar {

namespace {

// The rank titles are one word each: the name's first word is the rank.
LeagueRecord RecordOf(const ScoreEntry& result, int mission, const LeagueSettings& settings,
                      uint32_t sequence, const LocalTime& now) {
  const std::string name = StripBlanks(result.name);
  // "Captain Ada Quinn" gives the rank "Captain" and the player "Ada Quinn". Without a blank, find
  // returns npos and the whole name becomes the rank. The name is stripped first because a leading
  // blank would leave the rank empty.
  const std::size_t blank = name.find(' ');
  const std::string rank = name.substr(0, blank);
  const std::string player = blank == std::string::npos ? "" : StripBlanks(name.substr(blank));
  return {.league = settings.league,
          .board = settings.board,
          .boardName = CleanLeagueText(settings.boardName, BOARD_NAME_MAX),
          .sequence = sequence,
          .date = LeagueDate(now),
          .player = CleanLeagueText(player, PLAYER_NAME_MAX),
          .rank = CleanLeagueText(rank, RANK_NAME_MAX),
          .ship = CleanLeagueText(result.ship, SHIP_NAME_MAX),
          .mission = mission >= 0 && mission <= 99 ? mission : 0,
          .score = result.score,
          .completed = result.done == DONE_YES};
}

void Send(const ScoreEntry& result, int mission, const LeagueSettings& settings,
          const LocalTime& now, const LeagueReport& report) {
  // A table that does not read is left as it is, for the sysop to look at;
  // the record goes out all the same.
  std::optional<LeagueTable> table;
  try {
    table = ReadLeagueTable();
  } catch (const LeagueError& error) {
    report(error.what());
  }
  // A table that did not read is passed as an empty one. The number is taken before anything is
  // sent, so an exception here sends nothing.
  const uint32_t sequence =
      TakeLeagueSequenceNumber(table.value_or(LeagueTable{}), settings.board, report);
  const LeagueRecord record = RecordOf(result, mission, settings, sequence, now);
  // The bytes are made once, so each destination gets the same content under the same name. A null
  // key leaves out the mac line.
  const std::string bytes = FormatLeagueRecord(record, settings.key ? &*settings.key : nullptr);
  const std::string fileName = LeagueRecordFileName(record.board, record.sequence);
  for (const LeagueDestination& destination : LeagueDestinations(settings)) {
    SendLeagueRecord(destination, fileName, bytes, report);
  }
  // Runs after the new record, so one that has just been put aside gets a second try at once,
  // along with older ones.
  SendWaitingLeagueRecords(settings, report);
  // Going on without the old table would replace the unreadable file with one holding just this
  // record.
  if (!table) return;
  table->Merge(record);
  WriteLeagueTable(*table, report);
  WriteLeagueList(settings.league, *table, now, report);
}

}  // namespace

void SendLeagueResult(const ScoreEntry& result, int mission, const LocalTime& now,
                      const LeagueReport& report) {
  try {
    if (const std::optional<LeagueSettings> settings = ReadLeagueSettings()) {
      Send(result, mission, *settings, now, report);
    }
  } catch (const std::exception& failure) {
    report(failure.what());
  }
}

}  // namespace vyndar
