// A league record as another board's mailer delivers it, read with and
// without the league's key. A record that reads has only printable names
// and is written back as bytes that read as the same record; in the league
// table's form too.

#include <string>
#include <vector>

#include "game/league_error.h"
#include "game/league_key.h"
#include "game/league_record.h"
#include "game/league_table.h"
#include "tests/fuzz/fuzz_door.h"

namespace {

bool Printable(const std::string& text) {
  for (char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 32 || code == 127) return false;
  }
  return true;
}

void Check(const std::string& bytes, const vyndar::LeagueKey* key) {
  vyndar::LeagueRecord record;
  try {
    record = vyndar::ParseLeagueRecord(bytes, key);
  } catch (const vyndar::LeagueError&) {
    return;
  }
  for (const std::string* text : {&record.player, &record.boardName, &record.ship, &record.rank}) {
    vyndar::fuzz::Require(Printable(*text), "a name read from a record is printable");
  }
  vyndar::fuzz::Require(
      vyndar::ParseLeagueRecord(vyndar::FormatLeagueRecord(record, key), key) == record,
      "a record written again reads as itself");
  vyndar::LeagueTable table;
  table.Merge(record);
  const std::string stored = vyndar::FormatLeagueTable(table);
  vyndar::fuzz::Require(vyndar::FormatLeagueTable(vyndar::ParseLeagueTable(stored)) == stored,
                        "the league table reads back as itself");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static const vyndar::LeagueKey key = vyndar::LeagueKey::FromHex(std::string(64, 'a'));
  const std::string bytes(vyndar::fuzz::Bytes(data, size));
  Check(bytes, nullptr);
  Check(bytes, &key);
  return 0;
}
