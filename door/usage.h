#pragma once
// What --help and --version print.

#include <string>

#include "door/program_about.h"

namespace vyndar {

// The program's usage, then the words after the configuration path and the
// program options (from the tables of door/command_line.h) and the
// environment variables the program reads, each with its line of help.
std::string UsageText(const ProgramAbout& about);

// "vyndar10 (Vyndar Dralhune) 1.0".
std::string VersionText(const ProgramAbout& about);

}  // namespace vyndar
