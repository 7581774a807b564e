// The hand-off file NODE1.map as the simulator takes it at start-up, then
// a few turns of play on the sector it describes, with the caller pressing
// one command key after another.

#include "sim/simulator.h"
#include "tests/fuzz/fuzz_door.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  vyndar::fuzz::FuzzDoor fuzz;
  fuzz.CallerSession();
  vyndar::Simulator sim(fuzz.door);
  vyndar::fuzz::WriteFile("NODE1.map", vyndar::fuzz::Bytes(data, size));
  fuzz.line.TypeAnswers(
      {"A", " ", "K", " ", "P", " ", "T", " ", "W", " ", "G", " ", "I", "8", " ", "S"});
  fuzz.clock.onWait = [&] { return fuzz.line.DeliverNextAnswer(); };
  vyndar::fuzz::EndingAnyWay([&] {
    sim.LoadHandOff();
    fuzz.door.ClearScreen(0);
    sim.RedrawScreen();
    sim.UpdateAlert();
    sim.state.messageText = vyndar::INITIAL_MESSAGE;
    for (int turn = 0; turn < 10; ++turn) sim.PlayTurn();
  });
  return 0;
}
