// The hand-off: the sector and the mission's values go into a hand-off
// file of this node and process, and the simulator takes the front end's
// place with the same command line, told the file's name in the
// environment. The door session stays open for it.

#include "front/front_end.h"
#include "platform/outcome.h"

namespace vyndar {

void FrontEnd::LaunchSimulator() {
  door_.ClearScreen(0);
  door_.Display("Loading Simulator...", {.row = 8, .col = 31});
  System& system = door_.PlatformSystem();
  const std::string fileName = HandOffFileName(door_.session.nodeNumber, system.ProcessId());
  if (const ReplacementNote note = WriteHandOffFile(fileName, state.handOff)) {
    door_.NoteInErrorLog(*note);
  }
  throw StartOtherProgram{"vyndar2", system.Arguments(), {{HANDOFF_VARIABLE, fileName}}};
}

}  // namespace vyndar
