#pragma once
// A league record: one mission result of one board, as the boards send it
// to each other through their mailers, one small text file per record.
//
//   Vyndar Dralhune league record 1
//   league=Outer Rim
//   board=nrelay
//   board-name=Northern Relay
//   sequence=17
//   date=2026-03-21 21:25:40
//   player=Ada Quinn
//   rank=Captain
//   ship=U.S.S. Endeavour
//   mission=3
//   score=4120
//   completed=yes
//   mac=<64 hexadecimal digits>
//
// Lines end in LF, the fields stand in this order, each once. The mac line
// is there when the league has a key: the HMAC-SHA256 of every byte before
// it. A board's sequence numbers never repeat, so (board, sequence) names
// one result wherever it arrives.
//
// The reader is strict: anything else, a field past its size or a record
// past RECORD_SIZE_MAX bytes, is refused with the reason. Names pass the
// rules of local names (PrintableText, NameCase, a double quote stored as
// a single one), so no byte of another board reaches a caller's terminal
// as a control sequence.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/league_key.h"
#include "platform/clock.h"

namespace vyndar {

constexpr std::size_t RECORD_SIZE_MAX = 1024;
constexpr std::size_t PLAYER_NAME_MAX = 40;
constexpr std::size_t RANK_NAME_MAX = 12;
constexpr std::size_t SHIP_NAME_MAX = 24;
constexpr std::size_t LEAGUE_FIELDS = 11;

struct LeagueRecord {
  std::string league;
  std::string board;
  std::string boardName;
  uint32_t sequence = 0;
  std::string date;    // "YYYY-MM-DD HH:MM:SS", the board's local time
  std::string player;  // the caller's name in proper case
  std::string rank;    // the rank title without its blank: "Captain"
  std::string ship;
  int mission = 0;  // 1..5; 0 for a sector that is none of the game's own
  int16_t score = 0;
  bool completed = false;

  bool operator==(const LeagueRecord&) const = default;
};

// The record's file: an outside text (a name from a drop file) in it is
// first made to pass the reader (see CleanLeagueText). With a key the mac
// line ends it.
std::string FormatLeagueRecord(const LeagueRecord& record, const LeagueKey* key);

// The record of a file's bytes; throws LeagueError with the reason it is
// refused. With a key a record without a matching mac is refused; without
// one a mac line is not checked.
LeagueRecord ParseLeagueRecord(std::string_view bytes, const LeagueKey* key);

// The fields' values in the record's order, and a record from them, as the
// league table stores them (throws LeagueError naming a field that does not
// read).
std::vector<std::string> LeagueFieldValues(const LeagueRecord& record);
LeagueRecord LeagueRecordFromValues(const std::vector<std::string_view>& values);

// A text from outside made fit for a record: control bytes as '?', a
// double quote as a single one, cut to `maxLength`.
std::string CleanLeagueText(std::string text, std::size_t maxLength);

// "nrelay-00000017.vdr": the record's file name wherever it goes.
std::string LeagueRecordFileName(std::string_view board, uint32_t sequence);
// Whether a received file is a league record by its name: "*.vdr", or
// "*.vdr.N" for a second file of the same name that the mailer kept beside
// the first. Hidden files (".*") are not.
bool IsLeagueRecordFileName(std::string_view name);

// "2026-03-21 21:25:40"
std::string LeagueDate(const LocalTime& time);

}  // namespace vyndar
