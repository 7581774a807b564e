#pragma once
// The top of both programs: the program's own options (--help, --version,
// --check), then the session: builds the real line, console, clock and
// system, runs the program's body on a Door, routes an unhandled
// RuntimeFailure to ErrorTrap, restores the terminal, says on standard
// error why a run could not go on, and turns the outcome into an exit code
// or the start of the other program.

#include <functional>

#include "door/door.h"
#include "door/program_about.h"

namespace vyndar {

// The exit code of a run that ended in the error trap, was refused at
// start-up, or was given an option it does not know.
constexpr int EXIT_AFTER_ERROR = 2;

// The whole of a door program's main: --help and --version print and
// return 0, --check checks (door/session_check.h), an unknown option is
// refused; anything else is a session (RunDoorProgram).
int DoorProgramMain(int argc, char** argv, const ProgramAbout& about,
                    const std::function<void(Door&)>& body);

// Returns the exit code: that of SessionEnded, 0 when the body returns,
// EXIT_AFTER_ERROR after the error trap or a start-up refusal. On
// StartOtherProgram it does not return: the other program replaces this
// one, with the terminal put back first; a program that cannot be started
// goes to the error trap.
int RunDoorProgram(int argc, char** argv, const std::function<void(Door&)>& body);

}  // namespace vyndar
