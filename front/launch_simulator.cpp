// The hand-off: the sector and the mission's values go into the node's
// hand-off file, and the simulator takes the front end's place with the
// same command line. The door session stays open for it.

#include "front/front_end.h"
#include "platform/outcome.h"

namespace vyndar {

void FrontEnd::LaunchSimulator() {
  door_.ClearScreen(0);
  door_.Display("Loading Simulator...", {.row = 8, .col = 31});
  WriteHandOffFile(HandOffFileName(door_.session.nodeNumber), state.handOff);
  throw StartOtherProgram{"vyndar2", door_.PlatformSystem().Arguments()};
}

}  // namespace vyndar
