#pragma once
// A run that could not go on says why in one line on standard error,
// "vyndar10: REASON", besides what it shows and logs: a host keeps the
// door's standard error in its log, and a sysop trying a command line sees
// it in the shell. The line is left out where standard error is the
// caller's own line.

#include <string>
#include <string_view>

#include "door/door_session.h"

namespace vyndar {

// Where the caller is, or may be, as far as the run found out.
struct CallerLineGuess {
  bool standardIo = false;  // standard input and output
  int socket = -1;          // an inherited socket
  std::string device{};     // a serial device
};

// From the session as it ended. Before the drop file told the line, the
// caller may be on standard input and output.
CallerLineGuess GuessCallerLine(const DoorSession& session);

// Whether standard error leads to the caller: it is the caller's socket or
// device, or standard input or output while those may be the caller's and
// are not the sysop's terminal.
bool StandardErrorIsCallersLine(const CallerLineGuess& callerLine, bool sysopTerminal);

// "vyndar10: REASON" and a line end, control bytes replaced.
std::string FailureLine(std::string_view program, std::string_view reason);

void ReportFailure(std::string_view program, std::string_view reason,
                   const CallerLineGuess& callerLine, bool sysopTerminal);

}  // namespace vyndar
