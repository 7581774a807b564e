#pragma once
// The files the game itself writes in the game directory, for --check.

#include <string>
#include <vector>

namespace vyndar {

// The score table (under the name it is found by), its lock file and the
// hall-of-fame list the table names.
std::vector<std::string> GameFilesWritten();

}  // namespace vyndar
