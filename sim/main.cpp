// vyndar2, the simulator: started by the front end in its place, it plays
// the one mission of the hand-off file and then starts the front end again.

#include "door/program_main.h"
#include "sim/simulator.h"

int main(int argc, char** argv) {
  return vyndar::RunDoorProgram(argc, argv, [](vyndar::Door& door) {
    door.session.doorTitle = "Vyndar Dralhune";
    door.session.doorShortName = "VYNDAR";
    door.session.doorVersion = "v1.0";
    door.session.keyboardTimeout = 180;
    door.DoorInit();
    door.DetectTerminal();
    vyndar::Simulator simulator(door);
    simulator.StartSimulator();
  });
}
