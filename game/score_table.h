#pragma once
// The score table Mscore.dat and the hall-of-fame list it names: the
// simulator enters every mission's result and rewrites both files, the
// front end shows the list.
//
// Mscore.dat, lines ending in CR LF: the list file's name in double quotes,
// then places 1 to 10, one a line, each as the score (a number without
// blanks) and the name, ship and done texts in double quotes, separated by
// commas. An empty place is stored as 0,"None","","".
//
// The list is ready to send to a caller's terminal unchanged: ANSI colour
// lines, a title, the date and time it was written, a heading and one line
// for each place.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/atomic_file.h"
#include "platform/clock.h"

namespace vyndar {

constexpr int SCORE_PLACES = 10;
constexpr std::string_view SCORE_TABLE_FILE = "Mscore.dat";
// The lock file beside the table that every writer of the two files holds
// from reading the table to writing both files.
constexpr std::string_view SCORE_LOCK_FILE = "Mscore.dat.lock";
constexpr std::string_view DEFAULT_HALL_OF_FAME_FILE = "HISCORES.LST";
constexpr std::string_view DONE_YES = "Yes";
constexpr std::string_view DONE_NO = "No ";
// The name an empty place is written with.
constexpr std::string_view EMPTY_PLACE_NAME = "None";
// A table is well under a kilobyte; a file larger than this is no table,
// and only its beginning is read.
constexpr std::size_t SCORE_TABLE_MAX_BYTES = 16 * 1024;

struct ScoreEntry {
  int16_t score = 0;
  std::string name{};  // the rank title followed by the caller's name
  std::string ship{};
  std::string done{};  // DONE_YES or DONE_NO

  bool operator==(const ScoreEntry&) const = default;
};

struct ScoreTable {
  std::string hallOfFameFile{};  // as stored; empty means the default
  std::array<ScoreEntry, SCORE_PLACES> places{};

  bool operator==(const ScoreTable&) const = default;
};

// The score table of the current directory under any case of its name
// (Mscore.dat first, else mscore.dat, MSCORE.DAT, ...), or nothing when
// there is none. A table found is rewritten under the name it was found.
std::optional<std::string> FindScoreTable();

// A table as far as it reads. Line 1 holds the list's name; each of the
// next ten lines (empty lines skipped) holds one place, its items read by
// the record reading rules. A place line that does not read (no number
// first, fewer than four items) is left out; places that are missing are
// empty. `problem` says in one line what was wrong, for the error log.
struct ScoreTableReading {
  ScoreTable table;
  std::optional<std::string> problem;
};
ScoreTableReading ReadScoreTableBytes(std::string_view bytes, std::string_view fileName);
// The same from the file, of which at most SCORE_TABLE_MAX_BYTES are read
// (a larger file is a problem too). A file that cannot be opened is a
// RuntimeFailure: 53 when it is not there, 70 without permission, 75 when it
// is no regular file.
ScoreTableReading ReadScoreTableFile(const std::string& path, int location);

// As ReadScoreTableBytes, but a table that does not read whole is a
// RuntimeFailure with code 62 (input past end) that tells why. Scores
// beyond the 16-bit range stop at its ends.
ScoreTable ParseScoreTable(std::string bytes, int location);
// As ParseScoreTable, from the file.
ScoreTable ReadScoreTable(const std::string& path, int location);

// One place as a line of Mscore.dat holds it (without the line end), and
// back; nothing when the line does not read as a place.
std::string FormatPlace(const ScoreEntry& entry);
std::optional<ScoreEntry> ReadPlace(std::string_view line);

// The first value of a score table file, the name of the hall-of-fame
// list as stored; empty when the file holds no value at all.
std::string ReadHallOfFameName(const std::string& scoreTablePath, int location);

// Whether a name names a file of the game directory itself: not empty, no
// "/" and no "..", no control characters, and short enough for a file name.
bool IsPlainFileName(std::string_view name);

// The list file that the name stored in a table stands for: the name
// itself when it is a plain file name; HISCORES.LST when it is empty, and
// when it is anything else (a path), with one line for the error log
// about it.
struct ListFile {
  std::string name;
  std::optional<std::string> problem;
};
ListFile ListFileFor(std::string_view stored);

// Where the list of this table is written, as ListFileFor says.
std::string HallOfFameFileName(const ScoreTable& table);

// Enters one mission's result in a stored table. Every place under the
// result's name, compared exactly and with case, takes the new score and
// ship, higher or lower, and the last of them the new done field; a name
// not in the table comes in as an eleventh place. The places are then
// sorted by score, highest first, equal scores keeping their order, and
// the eleventh is dropped: a newcomer enters only by beating place 10.
void EnterResult(ScoreTable& table, const ScoreEntry& result);

// The bytes of Mscore.dat, with the list's name as HallOfFameFileName
// gives it. A double quote in a text is stored as a single quote.
std::string FormatScoreTable(const ScoreTable& table);

// The bytes of the hall-of-fame list, dated `written`. A name longer than
// its 36-character column is cut to fit; the table keeps it whole.
std::string FormatHallOfFame(const ScoreTable& table, const LocalTime& written);

// Both files are replaced by ReplaceFileAtomically; a failure is a
// RuntimeFailure (61 for a full disk, else 75).
// What they return is for the error log, as ReplaceFileAtomically's.
ReplacementNote WriteScoreTable(const std::string& path, const ScoreTable& table, int location);
ReplacementNote WriteHallOfFame(const ScoreTable& table, const LocalTime& written, int location);

}  // namespace vyndar
