#pragma once
// Starting another program in place of this one: the process image is
// replaced, the caller's connection (standard input/output or the line
// device) stays with the process.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vyndar {

// Where the program named `name` (a file name) is to be found: in the
// current directory, else in the directory of the running program. Only
// an executable regular file counts; nothing when neither place has one.
std::optional<std::filesystem::path> FindProgram(const std::string& name,
                                                 const std::filesystem::path& currentDirectory,
                                                 const std::filesystem::path& programDirectory);

// The directory of the running program's own file.
std::filesystem::path RunningProgramDirectory();

// Replaces this program by `name` (found as FindProgram says) with the
// given arguments (after the program name) and the same environment.
// Returns only by throwing RuntimeFailure: 53 when the program is not
// found, 70 when it may not be run, another code when the start fails.
[[noreturn]] void ReplaceProgram(const std::string& name,
                                 const std::vector<std::string>& arguments);

}  // namespace vyndar
