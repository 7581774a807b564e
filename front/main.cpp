// vyndar10, the front end: the program the BBS starts for a caller.

#include "door/program_main.h"
#include "front/front_end.h"
#include "game/random.h"

int main(int argc, char** argv) {
  return vyndar::RunDoorProgram(argc, argv, [](vyndar::Door& door) {
    vyndar::Random random(vyndar::SeedFromEnvironment(door.PlatformSystem(), door.PlatformClock()));
    vyndar::FrontEnd frontEnd(door, random);
    frontEnd.StartUp();
  });
}
