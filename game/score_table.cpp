/*
 * Turns the bytes of a score table into places and back, enters a result among them, and lays out
 * the list that callers see. Reading splits the bytes into lines and parses each place line by
 * itself, so a damaged line costs one place and leaves a problem text; ParseScoreTable and
 * ReadScoreTable throw on that text instead. Writing formats the whole file in memory before
 * ReplaceFileAtomically gets it. Nothing here takes the lock or keeps state between calls, so a
 * caller that reads, enters and writes must hold the lock across all three steps.
 */
#include "game/score_table.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "game/list_layout.h"
#include "game/quoted_item.h"
#include "game/record_reader.h"
#include "platform/find_file_any_case.h"
#include "platform/fixed_width.h"
#include "platform/outcome.h"
#include "platform/regular_file.h"
#include "platform/text.h"

namespace vyndar {

namespace {

using namespace list_layout;

constexpr std::size_t MAX_FILE_NAME = 255;

constexpr std::size_t NAME_WIDTH = 36;
constexpr std::size_t SHIP_WIDTH = 19;
constexpr std::size_t DONE_WIDTH = 7;

// An empty place read back from a file therefore has the name "None", while one that was never
// stored has an empty name; both print alike.
std::string NameOf(const ScoreEntry& entry) {
  return entry.name.empty() ? std::string(EMPTY_PLACE_NAME) : entry.name;
}

// Only the name is cut to its column. A ship or done text longer than its width is left whole and
// pushes the rest of the line to the right.
std::string PlaceLine(int place, const ScoreEntry& entry) {
  return ' ' + PrintedNumber(place) + ". " +
         PaddedTo(NameOf(entry).substr(0, NAME_WIDTH), NAME_WIDTH) +
         PaddedTo(entry.ship, SHIP_WIDTH) + PaddedTo(entry.done, DONE_WIDTH) +
         PrintedNumber(entry.score);
}

// Blanks, an optional sign, digits and blanks again, as the table stores
// its scores.
bool IsNumberText(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && IsBlank(text[at])) ++at;
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
  const std::size_t digits = at;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
  // At least one digit is needed: " -12 " passes, "-" and "12a" do not.
  if (at == digits) return false;
  while (at < text.size() && IsBlank(text[at])) ++at;
  return at == text.size();
}

// The lines of the text: each ends in CR LF, a lone CR or a lone LF, as
// the record reading rules take them.
std::vector<std::string_view> LinesOf(std::string_view bytes) {
  // The views point into `bytes`, which must outlive them. Empty lines are kept, so that an index
  // here still gives the line's number in the file: "a\r\n\r\nb" gives "a", "" and "b".
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = std::min(bytes.find_first_of("\r\n", start), bytes.size());
    lines.push_back(bytes.substr(start, end - start));
    start = end;
    if (start < bytes.size() && bytes[start] == '\r') {
      ++start;
      if (start < bytes.size() && bytes[start] == '\n') ++start;
    } else if (start < bytes.size()) {
      ++start;  // a lone LF
    }
  }
  return lines;
}

bool IsEmptyLine(std::string_view line) { return std::all_of(line.begin(), line.end(), IsBlank); }

std::string JoinedNumbers(const std::vector<int>& numbers) {
  std::string text;
  for (const int number : numbers) text += (text.empty() ? "" : ", ") + std::to_string(number);
  return text;
}

}  // namespace

std::optional<std::string> FindScoreTable() {
  return FindFileAnyCase(std::string(SCORE_TABLE_FILE));
}

std::optional<ScoreEntry> ReadPlace(std::string_view line) {
  // The location 0 is never reported, since the failure that would carry it is caught below.
  RecordReader reader(std::string(line), 0);
  try {
    const std::string score = reader.ReadText();
    // LeadingNumber alone would read "abc" as 0 and let a line of plain text in as a place with
    // score 0.
    if (!IsNumberText(score)) return std::nullopt;
    ScoreEntry entry;
    // A stored 40000 becomes 32767 rather than wrapping to a negative score.
    entry.score = SaturateToInt16(LeadingNumber(score));
    entry.name = reader.ReadText();
    entry.ship = reader.ReadText();
    entry.done = reader.ReadText();
    return entry;
  } catch (const RuntimeFailure&) {
    return std::nullopt;  // fewer than four items
  }
}

std::string FormatPlace(const ScoreEntry& entry) {
  return std::to_string(entry.score) + ',' + QuotedItem(NameOf(entry)) + ',' +
         QuotedItem(entry.ship) + ',' + QuotedItem(entry.done);
}

ScoreTableReading ReadScoreTableBytes(std::string_view bytes, std::string_view fileName) {
  ScoreTableReading reading;
  std::vector<std::string_view> lines = LinesOf(bytes);
  std::size_t next = 0;
  // Leaves `next` one past the line it returns, which is that line's number counted from 1.
  const auto nextLine = [&]() -> std::optional<std::string_view> {
    while (next < lines.size() && IsEmptyLine(lines[next])) ++next;
    if (next == lines.size()) return std::nullopt;
    return lines[next++];
  };

  if (const std::optional<std::string_view> first = nextLine()) {
    RecordReader reader{std::string(*first), 0};
    reading.table.hallOfFameFile = reader.ReadText();
  }
  int placesRead = 0;
  std::vector<int> unreadable;
  for (int place = 0; place < SCORE_PLACES; ++place) {
    const std::optional<std::string_view> line = nextLine();
    if (!line) break;
    if (const std::optional<ScoreEntry> entry = ReadPlace(*line)) {
      reading.table.places[placesRead++] = *entry;
    } else {
      unreadable.push_back(static_cast<int>(next));
    }
  }
  if (placesRead < SCORE_PLACES) {
    std::string problem = std::string(fileName) + " holds " + std::to_string(placesRead) +
                          " places of " + std::to_string(SCORE_PLACES);
    if (!unreadable.empty()) {
      problem += (unreadable.size() == 1 ? " (line " : " (lines ") + JoinedNumbers(unreadable) +
                 (unreadable.size() == 1 ? " does not read)" : " do not read)");
    }
    reading.problem = problem + "; the missing places are empty";
  }
  return reading;
}

ScoreTableReading ReadScoreTableFile(const std::string& path, int location) {
  const FileContents contents = ReadRegularFile(path, SCORE_TABLE_MAX_BYTES, {}, location);
  ScoreTableReading reading = ReadScoreTableBytes(contents.bytes, path);
  // A cut file is a problem even when ten places were read from its beginning, so ReadScoreTable
  // refuses it.
  if (contents.cut) {
    const std::string cut = path + " is larger than " + std::to_string(SCORE_TABLE_MAX_BYTES) +
                            " bytes, no score table: only its beginning is read";
    reading.problem = reading.problem ? cut + "; " + *reading.problem : cut;
  }
  return reading;
}

ScoreTable ParseScoreTable(std::string bytes, int location) {
  ScoreTableReading reading = ReadScoreTableBytes(bytes, SCORE_TABLE_FILE);
  if (reading.problem) throw RuntimeFailure(ERR_INPUT_PAST_END, location, *reading.problem);
  return reading.table;
}

ScoreTable ReadScoreTable(const std::string& path, int location) {
  ScoreTableReading reading = ReadScoreTableFile(path, location);
  if (reading.problem) throw RuntimeFailure(ERR_INPUT_PAST_END, location, *reading.problem);
  return reading.table;
}

// Reads just the first item, so damaged place lines do not matter here. A file that cannot be read
// still throws, because that call stands outside the try.
std::string ReadHallOfFameName(const std::string& scoreTablePath, int location) {
  const FileContents contents =
      ReadRegularFile(scoreTablePath, SCORE_TABLE_MAX_BYTES, {}, location);
  RecordReader reader(contents.bytes, location);
  try {
    return reader.ReadText();
  } catch (const RuntimeFailure& failure) {
    if (failure.code() != ERR_INPUT_PAST_END) throw;
    return "";
  }
}

bool IsPlainFileName(std::string_view name) {
  const bool control = std::any_of(name.begin(), name.end(), [](char c) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed and would count
    // as control characters.
    return static_cast<unsigned char>(c) < 32 || c == 127;
  });
  // ".." is refused anywhere in the name, so "a..b" fails too.
  return !name.empty() && name != "." && name.size() <= MAX_FILE_NAME && !control &&
         name.find('/') == std::string_view::npos && name.find("..") == std::string_view::npos;
}

ListFile ListFileFor(std::string_view stored) {
  if (IsPlainFileName(stored)) return {std::string(stored), std::nullopt};
  ListFile list{std::string(DEFAULT_HALL_OF_FAME_FILE), std::nullopt};
  // An empty name is the normal way to ask for the default, so it is no problem to log.
  if (!stored.empty()) {
    list.problem = std::string(SCORE_TABLE_FILE) + " names the list \"" + std::string(stored) +
                   "\", which is no file name of the game directory: " + list.name +
                   " is used instead";
  }
  return list;
}

std::string HallOfFameFileName(const ScoreTable& table) {
  return ListFileFor(table.hallOfFameFile).name;
}

void EnterResult(ScoreTable& table, const ScoreEntry& result) {
  // A copy that can grow, since the table's array has no room for the eleventh place.
  std::vector<ScoreEntry> places(table.places.begin(), table.places.end());
  ScoreEntry* lastEqual = nullptr;
  for (ScoreEntry& entry : places) {
    if (entry.name != result.name) continue;
    entry.score = result.score;
    entry.ship = result.ship;
    // Points into `places`, so it must not be used after a push_back; the one below runs only when
    // it is null.
    lastEqual = &entry;
  }
  if (lastEqual != nullptr) {
    lastEqual->done = result.done;
  } else {
    places.push_back(result);
  }
  // The newcomer stands last before the sort, so a stable sort puts it behind equal scores: with
  // 50 at place 10, a new 50 comes eleventh and is not copied back.
  std::stable_sort(places.begin(), places.end(),
                   [](const ScoreEntry& a, const ScoreEntry& b) { return a.score > b.score; });
  std::copy_n(places.begin(), SCORE_PLACES, table.places.begin());
}

std::string FormatScoreTable(const ScoreTable& table) {
  // Stores the name the list is really written under, so an unusable stored name is replaced at
  // the next rewrite.
  std::string bytes = QuotedItem(HallOfFameFileName(table)) + std::string(LINE_END);
  for (const ScoreEntry& entry : table.places) bytes += FormatPlace(entry) + std::string(LINE_END);
  return bytes;
}

std::string FormatHallOfFame(const ScoreTable& table, const LocalTime& written) {
  const std::string rule = RuleLine();
  // A colour holds until the next one is sent: the line with only BLUE colours the heading, and
  // the WHITE that ends the heading colours the places.
  std::vector<std::string> lines = {
      TitleLine(),
      std::string(CYAN) + Blanks(25) + WrittenLine(written),
      rule,
      std::string(BLUE),
      Blanks(10) + "Name" + Blanks(30) + "Ship" + Blanks(10) + "Mission" + Blanks(3) + "Score",
      Blanks(58) + "Complete?" + std::string(WHITE),
  };
  for (int place = 1; place <= SCORE_PLACES; ++place) {
    lines.push_back(PlaceLine(place, table.places[place - 1]));
  }
  lines.push_back("");
  lines.push_back(rule);
  lines.push_back(std::string(WHITE));

  std::string bytes;
  for (const std::string& line : lines) bytes += line + std::string(LINE_END);
  return bytes;
}

ReplacementNote WriteScoreTable(const std::string& path, const ScoreTable& table, int location) {
  return ReplaceFileAtomically(path, FormatScoreTable(table), location);
}

ReplacementNote WriteHallOfFame(const ScoreTable& table, const LocalTime& written, int location) {
  return ReplaceFileAtomically(HallOfFameFileName(table), FormatHallOfFame(table, written),
                               location);
}

}  // namespace vyndar
