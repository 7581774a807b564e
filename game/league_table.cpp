/*
 * Keeps one record for each player of a board, ranks the records and stores them as text. Received
 * records and the lines of the stored file both enter through Merge, so the same rule decides in
 * either case which result stays. Writing cuts the table to its best places, while the table in
 * memory is not cut.
 */
#include "game/league_table.h"

#include <algorithm>
#include <filesystem>

#include "game/league_error.h"
#include "game/league_files.h"
#include "game/league_read_file.h"
#include "platform/atomic_file.h"

namespace vyndar {

namespace {

constexpr std::string_view HEADER = "Vyndar Dralhune league table 1";
constexpr char SEPARATOR = '\t';
// For 50000 places this leaves about 335 bytes a line; the longest fields with their separators
// take about 200.
constexpr std::size_t TABLE_SIZE_MAX = 16 * 1024 * 1024;
constexpr int LEAGUE_TABLE_LOCATION = 220;

// Empty values are kept, so "a", two TABs and "b" give three values and a missing field cannot
// shift the later ones. The views point into the caller's bytes.
std::vector<std::string_view> Split(std::string_view line) {
  std::vector<std::string_view> values;
  while (true) {
    const std::size_t end = line.find(SEPARATOR);
    values.push_back(line.substr(0, end));
    if (end == std::string_view::npos) return values;
    line.remove_prefix(end + 1);
  }
}

}  // namespace

bool RanksAbove(const LeagueRecord& a, const LeagueRecord& b) {
  if (a.score != b.score) return a.score > b.score;
  // Text order is time order here, because the date runs from year to second in fixed widths.
  if (a.date != b.date) return a.date < b.date;
  if (a.board != b.board) return a.board < b.board;
  return a.sequence < b.sequence;
}

bool LeagueTable::Merge(const LeagueRecord& record) {
  const auto [place, added] =
      places_.try_emplace(Player{record.board, record.rank, record.player}, record);
  if (added) return true;
  // The number decides, not the score: over a stored 17, another 17 or a 16 is dropped, while a 19
  // replaces it even with fewer points.
  if (record.sequence <= place->second.sequence) return false;
  place->second = record;
  return true;
}

std::vector<LeagueRecord> LeagueTable::Best(std::size_t count) const {
  std::vector<LeagueRecord> all;
  all.reserve(places_.size());
  for (const auto& [player, record] : places_) all.push_back(record);
  // Asking for 10 of 3 places gives 3; without the limit the sort would run past the end.
  count = std::min(count, all.size());
  std::partial_sort(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(count), all.end(),
                    RanksAbove);
  all.resize(count);
  return all;
}

uint32_t LeagueTable::HighestSequenceOf(std::string_view board) const {
  uint32_t highest = 0;
  for (const auto& [player, record] : places_) {
    if (record.board == board) highest = std::max(highest, record.sequence);
  }
  return highest;
}

std::string FormatLeagueTable(const LeagueTable& table) {
  std::string bytes = std::string(HEADER) + '\n';
  // The cut goes by score and must come before the sort by board, or whole boards late in the
  // alphabet would lose their places.
  std::vector<LeagueRecord> kept = table.Best(LEAGUE_TABLE_PLACES);
  // Stored by board and sequence, which reads best for a person.
  std::sort(kept.begin(), kept.end(), [](const LeagueRecord& a, const LeagueRecord& b) {
    return std::tie(a.board, a.sequence) < std::tie(b.board, b.sequence);
  });
  for (const LeagueRecord& record : kept) {
    const std::vector<std::string> values = LeagueFieldValues(record);
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (i > 0) bytes += SEPARATOR;
      bytes += values[i];
    }
    bytes += '\n';
  }
  return bytes;
}

LeagueTable ParseLeagueTable(std::string_view bytes) {
  if (!bytes.starts_with(std::string(HEADER) + '\n')) {
    throw LeagueError("line 1 is not \"" + std::string(HEADER) + "\"");
  }
  // The header was matched together with its LF, so this many bytes are there.
  bytes.remove_prefix(HEADER.size() + 1);
  LeagueTable table;
  int lineNumber = 1;
  while (!bytes.empty()) {
    ++lineNumber;
    const std::size_t end = bytes.find('\n');
    // A line without its LF counts as cut short and refuses the whole table.
    if (end == std::string_view::npos) {
      throw LeagueError("line " + std::to_string(lineNumber) + " has no line end");
    }
    try {
      table.Merge(LeagueRecordFromValues(Split(bytes.substr(0, end))));
    } catch (const LeagueError& error) {
      throw LeagueError("line " + std::to_string(lineNumber) + ": " + error.what());
    }
    bytes.remove_prefix(end + 1);
  }
  return table;
}

LeagueTable ReadLeagueTable() {
  const std::string path(LEAGUE_TABLE_FILE);
  try {
    const std::optional<LeagueFileBytes> file = ReadLeagueFile(path, TABLE_SIZE_MAX, Links::Refuse);
    // No file yet means an empty table, but one that does not read throws, so it is not mistaken
    // for an empty one.
    return file ? ParseLeagueTable(file->bytes) : LeagueTable{};
  } catch (const LeagueError& error) {
    throw LeagueError(path + " " + error.what());
  }
}

void WriteLeagueTable(const LeagueTable& table, const LeagueReport& report) {
  std::filesystem::create_directories(std::string(LEAGUE_DIRECTORY));
  ReportReplacement(ReplaceFileAtomically(std::string(LEAGUE_TABLE_FILE), FormatLeagueTable(table),
                                          LEAGUE_TABLE_LOCATION),
                    report);
}

}  // namespace vyndar
