// The hail replies of MCOM.dat: an enemy next to the ship is hailed, with
// each of the rolls that pick a reply, and the reply is shown on the
// message line.

#include "sim/simulator.h"
#include "tests/fuzz/fuzz_door.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  vyndar::fuzz::FuzzDoor fuzz;
  fuzz.CallerSession();
  vyndar::Simulator sim(fuzz.door);
  vyndar::fuzz::WriteFile("MCOM.dat", vyndar::fuzz::Bytes(data, size));
  vyndar::SimState& state = sim.state;
  state.shipX = 30;
  state.shipY = 30;
  state.enemyCount = state.enemiesLeft = 1;
  state.enemyX[1] = 31;
  state.enemyY[1] = 30;
  state.enemyActive[1] = 1;
  state.enemyHull[1] = 5;
  for (uint32_t seed = 0; seed < 8; ++seed) {
    sim.random.Seed(seed);
    vyndar::fuzz::EndingAnyWay([&] {
      sim.HailEnemy();
      sim.ShowMessage(state.messageText);
    });
  }
  return 0;
}
