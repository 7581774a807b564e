// The simulator played with whatever the caller sends, key after key, on
// the combat sector of the fixtures, until the keys run out or the mission
// ends.

#include <filesystem>

#include "sim/simulator.h"
#include "tests/fuzz/fuzz_door.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static const std::string sector =
      vyndar::fuzz::SourceFile("tests/fixtures/sim/combat_sector.map");
  vyndar::fuzz::FuzzDoor fuzz;
  vyndar::fuzz::PutGameData();
  fuzz.CallerSession();
  std::filesystem::remove("Mscore.dat");
  vyndar::fuzz::WriteFile("NODE1.map", sector);
  fuzz.CallerTypes(vyndar::fuzz::Bytes(data, size));
  vyndar::Simulator sim(fuzz.door);
  vyndar::fuzz::EndingAnyWay([&] {
    sim.LoadHandOff();
    fuzz.door.ClearScreen(0);
    sim.RedrawScreen();
    sim.state.messageText = vyndar::INITIAL_MESSAGE;
    for (int turn = 0; turn < 400 && !fuzz.line.answers.empty(); ++turn) sim.PlayTurn();
  });
  return 0;
}
