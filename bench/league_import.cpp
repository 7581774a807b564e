// The league's import: `vyndar10 --league-import` run on 10,000 records
// that the mailer has received, from the start of the program to its end,
// as a member board (each record read, checked against the league key and
// merged into the league table, and its file removed), and as the hub,
// which also writes every record on to its two other members. A second run
// on the same 10,000 records received again shows the cost of duplicates.

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "bench/bench_game.h"
#include "bench/caller.h"
#include "bench/measurements.h"
#include "game/league_key.h"
#include "game/league_record.h"

namespace vyndar::bench {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int RECORDS = 10000;
constexpr int BOARDS = 4;
const std::string KEY_HEX(64, '7');

const std::string MEMBER_FOLDERS = "outbound = out\n";
const std::string HUB_FOLDERS = "member = board1 to-board1\nmember = board2 to-board2\n";

void WriteSettings(BenchGame& game, const std::string& folders) {
  const std::string path = game.File("league.cfg");
  testing::WriteFileBytes(path, "league = Bench League\nboard = bench\ninbound = in\n" + folders +
                                    "key = " + KEY_HEX + "\n");
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
  for (const char* folder : {"in", "out", "to-board1", "to-board2"}) {
    fs::create_directories(game.File(folder));
  }
}

// Every record a different player, from four boards.
void ReceiveRecords(BenchGame& game) {
  const LeagueKey key = LeagueKey::FromHex(KEY_HEX);
  for (int i = 0; i < RECORDS; ++i) {
    const LeagueRecord record{.league = "Bench League",
                              .board = "board" + std::to_string(i % BOARDS),
                              .boardName = "Board " + std::to_string(i % BOARDS),
                              .sequence = static_cast<uint32_t>(i / BOARDS + 1),
                              .date = "2026-12-24 18:00:00",
                              .player = "Player " + std::to_string(i),
                              .rank = "Captain",
                              .ship = "U.S.S. Bench",
                              .mission = 1 + i % 5,
                              .score = static_cast<int16_t>(i % 30000),
                              .completed = i % 2 == 0};
    testing::WriteFileBytes(game.File("in/" + LeagueRecordFileName(record.board, record.sequence)),
                            FormatLeagueRecord(record, &key));
  }
}

// The import's time and its line of counts.
std::pair<Milliseconds, std::string> TimeImport(BenchGame& game) {
  const Clock::time_point start = Clock::now();
  e2e::PtySession import({.path = game.File("vyndar10"),
                          .arguments = {"--league-import"},
                          .workingDirectory = game.File(".")});
  const std::optional<int> exitCode = import.WaitForExit(600s);
  const Milliseconds time = Clock::now() - start;
  if (exitCode != 0) throw std::runtime_error("the import failed: " + import.ScreenText());
  std::string said = import.ScreenText();
  std::erase(said, '\n');  // the line of counts, wrapped at 80 columns
  return {time, said};
}

Figure ImportFigure(const std::string& name, const std::pair<Milliseconds, std::string>& run,
                    const std::string& note) {
  return {name,
          Format("%.2f s (%.0f us a record)", run.first.count() / 1000,
                 run.first.count() * 1000 / RECORDS),
          "reported", Verdict::Reported, note + "; the program said: " + run.second};
}

}  // namespace

std::vector<Figure> MeasureLeagueImport(const BenchOptions&) {
  std::vector<Figure> figures;
  {
    BenchGame game;
    WriteSettings(game, MEMBER_FOLDERS);
    ReceiveRecords(game);
    figures.push_back(ImportFigure("league import at a member: 10,000 new records",
                                   TimeImport(game),
                                   "each read, its MAC checked, merged, its file removed; the "
                                   "league table (10,000 places) and LEAGUE.LST written once"));
    ReceiveRecords(game);
    figures.push_back(ImportFigure("league import at a member: the same 10,000 again",
                                   TimeImport(game), "every one known already"));
  }
  BenchGame hub;
  WriteSettings(hub, HUB_FOLDERS);
  ReceiveRecords(hub);
  figures.push_back(ImportFigure("league import at the hub: 10,000 new records", TimeImport(hub),
                                 "as at a member, and each record sent on to the members other "
                                 "than its own board: one file flushed to disk for each copy"));
  return figures;
}

}  // namespace vyndar::bench
