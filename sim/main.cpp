// vyndar2, the simulator: started by the front end in its place, it plays
// the one mission of the hand-off file and then starts the front end again.

#include "door/program_main.h"
#include "game/identity.h"
#include "sim/simulator.h"

int main(int argc, char** argv) {
  return vyndar::RunDoorProgram(argc, argv, [](vyndar::Door& door) {
    vyndar::SetGameIdentity(door.session);
    door.DoorInit();
    door.DetectTerminal();
    vyndar::Simulator simulator(door);
    simulator.StartSimulator();
  });
}
