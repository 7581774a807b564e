#pragma once
// CONFIG --check: the sysop asks what a session on this command line would
// find. The configuration and the drop file are read by the same routines
// a session uses (Door::TakeSessionFiles, its refusals stopped by
// session.checkOnly before they show anything), and the findings printed:
// the drop file, the caller as the game names it, minutes left, level,
// node, the caller's line and ANSI, and whether the game directory's files
// can be written. No line is opened, no screen drawn, no file written.

#include <ostream>
#include <span>
#include <string>

#include "door/program_about.h"

namespace vyndar {

// The exit code: 0 when a session would start, 1 (with the reason
// printed) when it would not.
int CheckSession(std::span<const std::string> arguments, const ProgramAbout& about,
                 std::ostream& out);

}  // namespace vyndar
