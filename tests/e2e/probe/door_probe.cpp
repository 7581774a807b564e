// A door program for the end-to-end tests of the programs' common top
// level. Its body ends as the environment variable VYNDAR_PROBE says:
//   end:N      the session ends with exit code N
//   fail:C:L   a RuntimeFailure with code C at location L
//   start:P    program P is started in its place, with the same arguments
//   index      an index out of range in the standard library
//   (empty)    the body returns
// With "init+" in front, the body first starts the door session (DoorInit:
// the configuration file, the drop file, the caller's line). Then it
// writes "raw" or "cooked" to probe-mode.txt: the mode its terminal is in
// while the body runs.

#include <termios.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "door/program_main.h"
#include "platform/outcome.h"

namespace {

void RecordTerminalMode() {
  termios mode{};
  bool raw = tcgetattr(STDIN_FILENO, &mode) == 0 && (mode.c_lflag & ICANON) == 0;
  std::ofstream("probe-mode.txt") << (raw ? "raw" : "cooked");
}

void EndAsAsked(vyndar::Door& door, const std::string& action) {
  if (action.starts_with("end:")) throw vyndar::SessionEnded{std::stoi(action.substr(4))};
  if (action.starts_with("fail:")) {
    const std::size_t colon = action.find(':', 5);
    throw vyndar::RuntimeFailure(std::stoi(action.substr(5, colon - 5)),
                                 std::stoi(action.substr(colon + 1)));
  }
  if (action.starts_with("start:")) {
    throw vyndar::StartOtherProgram{action.substr(6), door.PlatformSystem().Arguments()};
  }
  if (action == "index") (void)std::vector<int>().at(3);
}

}  // namespace

int main(int argc, char** argv) {
  return vyndar::RunDoorProgram(argc, argv, [](vyndar::Door& door) {
    std::string action = door.PlatformSystem().Environment("VYNDAR_PROBE");
    if (action.starts_with("init+")) {
      door.DoorInit();
      action.erase(0, 5);
    }
    RecordTerminalMode();
    EndAsAsked(door, action);
  });
}
