#pragma once
// Standard error as the programs see it: a host that starts doors keeps it
// in its log, a sysop's shell shows it; but it may also be the caller's
// own line, where a line of text would land on the caller's screen.

#include <string>
#include <string_view>

namespace vyndar {

// Whether standard error is the same file as the open descriptor `fd`:
// the same terminal, pipe, socket or file.
bool StandardErrorIsSameFileAs(int fd);

// Whether standard error is the terminal device at `path`.
bool StandardErrorIsDevice(const std::string& path);

// Writes the text to standard error in one write; a failure is ignored,
// as there is nowhere else to say it.
void WriteStandardError(std::string_view text);

}  // namespace vyndar
