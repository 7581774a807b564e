/*
 * Turns a league record into its text form and back, strictly enough that a damaged or foreign
 * file is refused with a reason. The text is a header line, one "name=value" line for each field
 * in a fixed order, and a mac line when the league has a key. Writing and reading share the field
 * names and their order, and the reader checks the layout first, then the values, then the mac.
 * The file names and dates of records are made and recognised here as well.
 */
#include "game/league_record.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>

#include "door/door.h"
#include "door/printable_text.h"
#include "game/league_error.h"
#include "game/league_settings.h"
#include "platform/text.h"

namespace vyndar {

namespace {

// Compared exactly as the first line of a record, so a change to this text makes the reader refuse
// the records written before it.
constexpr std::string_view HEADER = "Vyndar Dralhune league record 1";
constexpr std::string_view MAC_FIELD = "mac";
constexpr std::string_view EXTENSION = ".vdr";

// The order is part of the format. LeagueFieldValues lists its values in this order and
// LeagueRecordFromValues picks them by index, so a new or moved field has to change in all three
// places.
constexpr std::array<std::string_view, LEAGUE_FIELDS> FIELD_NAMES = {
    "league", "board", "board-name", "sequence", "date",     "player",
    "rank",   "ship",  "mission",    "score",    "completed"};

[[noreturn]] void Refuse(std::string_view field, const std::string& what) {
  throw LeagueError("field \"" + std::string(field) + "\" " + what);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A whole number written as the game writes it: no blanks, no plus sign,
// no leading zero, within [low, high].
template <typename Number>
bool ReadNumber(std::string_view text, Number low, Number high, Number& value) {
  if (text.empty() || text.size() > 12) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Reading has to use up the whole text, so "12a" fails. Writing the number back and comparing
  // refuses other spellings: "007" reads as 7 and "-0" as 0, and neither matches its text.
  return error == std::errc() && end == text.data() + text.size() && value >= low &&
         value <= high && std::to_string(value) == text;
}

bool IsDate(std::string_view text) {
  // "YYYY-MM-DD HH:MM:SS"
  constexpr std::string_view SHAPE = "dddd-dd-dd dd:dd:dd";
  if (text.size() != SHAPE.size()) return false;
  for (std::size_t i = 0; i < SHAPE.size(); ++i) {
    // The shape is settled before any number is read, so the conversions below always meet digits.
    if (SHAPE[i] == 'd' ? !IsDigit(text[i]) : text[i] != SHAPE[i]) return false;
  }
  const auto number = [&](std::size_t at, std::size_t digits) {
    int value = 0;
    std::from_chars(text.data() + at, text.data() + at + digits, value);
    return value;
  };
  // The offsets count into the shape: month at 5, day at 8, hour at 11, minute at 14, second at
  // 17. "24:00:00" is refused because hours end at 23.
  const int month = number(5, 2);
  const int day = number(8, 2);
  return month >= 1 && month <= 12 && day >= 1 && day <= 31 && number(11, 2) <= 23 &&
         number(14, 2) <= 59 && number(17, 2) <= 59;
}

bool IsPrintableAscii(std::string_view text) {
  // Works whether char is signed or not: a byte above 127 is either negative, and fails the first
  // test, or too large for the second.
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= 32 && c < 127; });
}

// The length is judged on the text as received, so one that is too long is refused here rather
// than cut short.
std::string CheckedText(std::string_view field, std::string_view value, std::size_t minLength,
                        std::size_t maxLength) {
  if (value.size() < minLength || value.size() > maxLength) {
    Refuse(field, "must be " + std::to_string(minLength) + " to " + std::to_string(maxLength) +
                      " characters long");
  }
  return CleanLeagueText(std::string(value), maxLength);
}

}  // namespace

std::string CleanLeagueText(std::string text, std::size_t maxLength) {
  text = PrintableText(std::move(text));
  std::replace(text.begin(), text.end(), '"', '\'');
  // Cut last, so the limit holds for whatever the steps before it return.
  if (text.size() > maxLength) text.resize(maxLength);
  return text;
}

std::vector<std::string> LeagueFieldValues(const LeagueRecord& record) {
  return {record.league,
          record.board,
          record.boardName,
          std::to_string(record.sequence),
          record.date,
          record.player,
          record.rank,
          record.ship,
          std::to_string(record.mission),
          std::to_string(record.score),
          record.completed ? "yes" : "no"};
}

// Stops at the first field that does not pass. The values may point into the caller's buffer,
// since the record takes its own copies of the text.
LeagueRecord LeagueRecordFromValues(const std::vector<std::string_view>& values) {
  if (values.size() != LEAGUE_FIELDS) {
    throw LeagueError("has " + std::to_string(values.size()) + " fields, not " +
                      std::to_string(LEAGUE_FIELDS));
  }
  LeagueRecord record;
  const std::string_view league = values[0];
  // The league name is refused rather than cleaned when it holds other bytes: the import compares
  // it exactly with the name in the settings.
  if (league.empty() || league.size() > LEAGUE_NAME_MAX || !IsPrintableAscii(league)) {
    Refuse("league", "is no league name");
  }
  record.league = league;
  if (!IsBoardId(values[1])) Refuse("board", "is no board id");
  record.board = values[1];
  record.boardName = CheckedText("board-name", values[2], 1, BOARD_NAME_MAX);
  if (!ReadNumber<uint32_t>(values[3], 1, UINT32_MAX, record.sequence)) {
    Refuse("sequence", "is not a whole number from 1 to " + std::to_string(UINT32_MAX));
  }
  if (!IsDate(values[4])) Refuse("date", "is not a date as YYYY-MM-DD HH:MM:SS");
  record.date = values[4];
  record.player = Door::NameCase(CheckedText("player", values[5], 0, PLAYER_NAME_MAX));
  record.rank = CheckedText("rank", values[6], 0, RANK_NAME_MAX);
  record.ship = CheckedText("ship", values[7], 0, SHIP_NAME_MAX);
  if (!ReadNumber<int>(values[8], 0, 99, record.mission)) {
    Refuse("mission", "is not a mission number from 0 to 99");
  }
  if (!ReadNumber<int16_t>(values[9], INT16_MIN, INT16_MAX, record.score)) {
    Refuse("score", "is not a whole number from -32768 to 32767");
  }
  if (values[10] != "yes" && values[10] != "no") Refuse("completed", "is neither yes nor no");
  record.completed = values[10] == "yes";
  return record;
}

// A null key leaves the mac line out. The values are written as they are, so none may hold a line
// end, at which the reader would split it.
std::string FormatLeagueRecord(const LeagueRecord& record, const LeagueKey* key) {
  std::string bytes = std::string(HEADER) + '\n';
  const std::vector<std::string> values = LeagueFieldValues(record);
  for (std::size_t i = 0; i < LEAGUE_FIELDS; ++i) {
    bytes += std::string(FIELD_NAMES[i]) + '=' + values[i] + '\n';
  }
  // The mac is worked out before anything is appended, so it covers the header and every field
  // line with its line end, but not itself.
  if (key != nullptr) bytes += std::string(MAC_FIELD) + '=' + key->Mac(bytes) + '\n';
  return bytes;
}

LeagueRecord ParseLeagueRecord(std::string_view bytes, const LeagueKey* key) {
  if (bytes.size() > RECORD_SIZE_MAX) {
    throw LeagueError("is larger than " + std::to_string(RECORD_SIZE_MAX) + " bytes");
  }
  // The loop below relies on this: every search finds a line end, and there is at least one line
  // to compare with the header. An empty file is refused here too.
  if (!bytes.ends_with('\n')) throw LeagueError("does not end with a line end");
  std::vector<std::string_view> lines;
  for (std::string_view rest = bytes; !rest.empty();) {
    const std::size_t end = rest.find('\n');
    lines.push_back(rest.substr(0, end));
    rest.remove_prefix(end + 1);
  }
  // The comparison is exact, so a file whose line ends were changed to CR LF fails here with the
  // CR left on the header.
  if (lines.front() != HEADER) throw LeagueError("is not a league record");
  if (lines.size() < 1 + LEAGUE_FIELDS) throw LeagueError("ends before its last field");
  if (lines.size() > 2 + LEAGUE_FIELDS) throw LeagueError("goes on after its mac");

  std::vector<std::string_view> values;
  for (std::size_t i = 0; i < LEAGUE_FIELDS; ++i) {
    const std::string_view line = lines[1 + i];
    const std::string_view name = FIELD_NAMES[i];
    // The '=' has to follow the name directly: "board-name=X" starts with "board", but '-' comes
    // next, so it does not pass for that field. The size test keeps the index inside the line.
    if (!line.starts_with(name) || line.size() == name.size() || line[name.size()] != '=') {
      throw LeagueError("line " + std::to_string(2 + i) + " is not the field \"" +
                        std::string(name) + "\"");
    }
    // Everything after the first '=' is the value, so a value may hold further '=' signs.
    values.push_back(line.substr(name.size() + 1));
  }
  LeagueRecord record = LeagueRecordFromValues(values);

  const bool hasMac = lines.size() == 2 + LEAGUE_FIELDS;
  const std::string_view macLine = hasMac ? lines.back() : std::string_view{};
  if (hasMac && !macLine.starts_with(std::string(MAC_FIELD) + '=')) {
    throw LeagueError("line " + std::to_string(lines.size()) + " is not the field \"mac\"");
  }
  // With a null key a mac line may be present, but only its name is checked.
  if (key != nullptr) {
    if (!hasMac) throw LeagueError("has no mac, and this league has a key");
    // Takes off the mac line and its line end, 68 + 1 bytes for a full mac, which leaves exactly
    // the bytes FormatLeagueRecord signed.
    const std::string_view signedBytes = bytes.substr(0, bytes.size() - macLine.size() - 1);
    if (!key->Verify(signedBytes, macLine.substr(MAC_FIELD.size() + 1))) {
      throw LeagueError(
          "has a mac that does not match: not written with this league's key, or "
          "changed on the way");
    }
  }
  return record;
}

std::string LeagueRecordFileName(std::string_view board, uint32_t sequence) {
  char number[16];
  // Eight digits with leading zeros make name order follow the sequence for one board: 12 becomes
  // "00000012". Larger numbers simply grow to at most ten digits, which the buffer holds.
  std::snprintf(number, sizeof number, "%08u", static_cast<unsigned>(sequence));
  return std::string(board) + '-' + number + std::string(EXTENSION);
}

bool IsLeagueRecordFileName(std::string_view name) {
  if (name.empty() || name.front() == '.') return false;
  // Letter case does not count, so "A.VDR" is a record too. Names that begin with a dot were
  // already turned away.
  const std::string lower = LowerCase(name);
  const std::size_t at = lower.rfind(EXTENSION);
  if (at == std::string::npos || at == 0) return false;
  const std::string_view after = std::string_view(lower).substr(at + EXTENSION.size());
  if (after.empty()) return true;
  // A copy the mailer kept beside the first: ".vdr.1", ".vdr.2", ...
  return after.size() >= 2 && after.size() <= 10 && after.front() == '.' &&
         std::all_of(after.begin() + 1, after.end(), IsDigit);
}

// Writes the same shape that IsDate accepts, 19 characters with leading zeros; the two have to
// change together.
std::string LeagueDate(const LocalTime& time) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", time.year, time.month, time.day,
                time.hour, time.minute, time.second);
  return text;
}

}  // namespace vyndar
