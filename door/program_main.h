#pragma once
// The top of both programs: builds the real line, console, clock and
// system, runs the program's body on a Door, routes an unhandled
// RuntimeFailure to ErrorTrap, restores the terminal, and turns the outcome
// into an exit code or the start of the other program.

#include <functional>

#include "door/door.h"

namespace vyndar {

int RunDoorProgram(int argc, char** argv, const std::function<void(Door&)>& body);

}  // namespace vyndar
