// vyndar10, the front end: the program the BBS starts for a caller.

#include <iostream>

#include "door/program_main.h"
#include "front/front_end.h"
#include "front/league_import_command.h"
#include "game/random.h"
#include "platform/linux/real_clock.h"

int main(int argc, char** argv) {
  if (vyndar::AsksForLeagueImport(argc, argv)) {
    vyndar::RealClock clock;
    return vyndar::RunLeagueImportCommand(clock, std::cout, std::cerr);
  }
  return vyndar::RunDoorProgram(argc, argv, [](vyndar::Door& door) {
    vyndar::Random random(vyndar::SeedFromEnvironment(door.PlatformSystem(), door.PlatformClock()));
    vyndar::FrontEnd frontEnd(door, random);
    frontEnd.StartUp();
  });
}
