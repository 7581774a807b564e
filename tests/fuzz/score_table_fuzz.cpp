// The score table Mscore.dat as a mission end finds it: the result is
// entered and both score files are written; the table written then reads
// back as itself. The table's first item names the hall-of-fame list,
// which is written wherever it says: tables that name a file outside the
// work directory are left out.

#include "game/score_table.h"
#include "sim/simulator.h"
#include "tests/fuzz/fuzz_door.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  vyndar::fuzz::FuzzDoor fuzz;
  fuzz.CallerSession();
  fuzz.door.session.callerName = "JO SMITH";
  vyndar::Simulator sim(fuzz.door);
  vyndar::fuzz::WriteFile("Mscore.dat", vyndar::fuzz::Bytes(data, size));
  bool recorded = false;
  vyndar::fuzz::EndingAnyWay([&] {
    if (vyndar::ReadHallOfFameName("Mscore.dat", 0).find('/') != std::string::npos) return;
    sim.RecordScore("Captain ", "U.S.S. Osprey", 1200, vyndar::MISSION_COMPLETED);
    recorded = true;
  });
  if (!recorded) return 0;
  const std::string written = vyndar::fuzz::ReadFile("Mscore.dat");
  const vyndar::ScoreTable table = vyndar::ParseScoreTable(written, 0);
  vyndar::fuzz::Require(vyndar::FormatScoreTable(table) == written,
                        "the table written reads back as itself");
  return 0;
}
