#pragma once
// The top of both programs: builds the real line, console, clock and
// system, runs the program's body on a Door, routes an unhandled
// RuntimeFailure to ErrorTrap, restores the terminal, and turns the outcome
// into an exit code or the start of the other program.

#include <functional>

#include "door/door.h"

namespace vyndar {

// The exit code of a run that ended in the error trap.
constexpr int EXIT_AFTER_ERROR = 2;

// Returns the exit code: that of SessionEnded, 0 when the body returns,
// EXIT_AFTER_ERROR after the error trap. On StartOtherProgram it does not
// return: the other program replaces this one, with the terminal put back
// first; a program that cannot be started goes to the error trap.
int RunDoorProgram(int argc, char** argv, const std::function<void(Door&)>& body);

}  // namespace vyndar
