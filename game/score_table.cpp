#include "game/score_table.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "door/find_file_any_case.h"
#include "door/number_text.h"
#include "game/int16.h"
#include "game/list_layout.h"
#include "game/quoted_item.h"
#include "game/record_reader.h"
#include "platform/atomic_file.h"
#include "platform/outcome.h"

namespace vyndar {

namespace {

using namespace list_layout;

constexpr std::size_t NAME_WIDTH = 36;
constexpr std::size_t SHIP_WIDTH = 19;
constexpr std::size_t DONE_WIDTH = 7;

std::string NameOf(const ScoreEntry& entry) {
  return entry.name.empty() ? std::string(EMPTY_PLACE_NAME) : entry.name;
}

std::string PlaceLine(int place, const ScoreEntry& entry) {
  return ' ' + PrintedNumber(place) + ". " +
         PaddedTo(NameOf(entry).substr(0, NAME_WIDTH), NAME_WIDTH) +
         PaddedTo(entry.ship, SHIP_WIDTH) + PaddedTo(entry.done, DONE_WIDTH) +
         PrintedNumber(entry.score);
}

ScoreTable ReadItems(RecordReader& reader) {
  ScoreTable table;
  table.hallOfFameFile = reader.ReadText();
  for (ScoreEntry& entry : table.places) {
    entry.score = ToInt16(reader.ReadNumber());
    entry.name = reader.ReadText();
    entry.ship = reader.ReadText();
    entry.done = reader.ReadText();
  }
  return table;
}

}  // namespace

std::optional<std::string> FindScoreTable() {
  return FindFileAnyCase(std::string(SCORE_TABLE_FILE));
}

ScoreTable ParseScoreTable(std::string bytes, int location) {
  RecordReader reader(std::move(bytes), location);
  return ReadItems(reader);
}

ScoreTable ReadScoreTable(const std::string& path, int location) {
  RecordReader reader = RecordReader::FromFile(path, location);
  return ReadItems(reader);
}

std::string ReadHallOfFameName(const std::string& scoreTablePath, int location) {
  RecordReader reader = RecordReader::FromFile(scoreTablePath, location);
  try {
    return reader.ReadText();
  } catch (const RuntimeFailure& failure) {
    if (failure.code() != ERR_INPUT_PAST_END) throw;
    return "";
  }
}

std::string HallOfFameFileName(const ScoreTable& table) {
  return table.hallOfFameFile.empty() ? std::string(DEFAULT_HALL_OF_FAME_FILE)
                                      : table.hallOfFameFile;
}

void EnterResult(ScoreTable& table, const ScoreEntry& result) {
  std::vector<ScoreEntry> places(table.places.begin(), table.places.end());
  ScoreEntry* lastEqual = nullptr;
  for (ScoreEntry& entry : places) {
    if (entry.name != result.name) continue;
    entry.score = result.score;
    entry.ship = result.ship;
    lastEqual = &entry;
  }
  if (lastEqual != nullptr) {
    lastEqual->done = result.done;
  } else {
    places.push_back(result);
  }
  std::stable_sort(places.begin(), places.end(),
                   [](const ScoreEntry& a, const ScoreEntry& b) { return a.score > b.score; });
  std::copy_n(places.begin(), SCORE_PLACES, table.places.begin());
}

std::string FormatScoreTable(const ScoreTable& table) {
  std::string bytes = QuotedItem(HallOfFameFileName(table)) + std::string(LINE_END);
  for (const ScoreEntry& entry : table.places) {
    bytes += std::to_string(entry.score) + ',' + QuotedItem(NameOf(entry)) + ',' +
             QuotedItem(entry.ship) + ',' + QuotedItem(entry.done) + std::string(LINE_END);
  }
  return bytes;
}

std::string FormatHallOfFame(const ScoreTable& table, const LocalTime& written) {
  const std::string rule = RuleLine();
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

void WriteScoreTable(const std::string& path, const ScoreTable& table, int location) {
  ReplaceFileAtomically(path, FormatScoreTable(table), location);
}

void WriteHallOfFame(const ScoreTable& table, const LocalTime& written, int location) {
  ReplaceFileAtomically(HallOfFameFileName(table), FormatHallOfFame(table, written), location);
}

}  // namespace vyndar
