/*
 * Decides whether a failure may be reported on standard error. The session is first turned into a
 * guess of where the caller is, and that guess is then compared with where standard error leads. A
 * match drops the report, so the caller does not see it.
 */
#include "door/failure_report.h"

#include <unistd.h>

#include "door/caller_line.h"
#include "door/printable_text.h"
#include "platform/linux/real_line.h"
#include "platform/linux/standard_error.h"

namespace vyndar {

CallerLineGuess GuessCallerLine(const DoorSession& session) {
  // LOCAL on the command line is tested first, so such a run has no caller even when no drop file
  // was read.
  if (session.commandLine.find("LOCAL") != std::string::npos) return {};
  if (session.dropFileKind == 0) return {.standardIo = true};
  if (session.baudText == "LOCAL") return {};
  const LineOptions options = CallerLineOptions(session);
  // A socket handle that is none puts the caller on standard I/O.
  if (options.socketHandle >= 0) return {.standardIo = true, .socket = options.socketHandle};
  if (options.fossil) return {.standardIo = true};
  return {.device = RealLine::DevicePath(options.comPort)};
}

bool StandardErrorIsCallersLine(const CallerLineGuess& callerLine, bool sysopTerminal) {
  if (StandardErrorIsSameFileAs(callerLine.socket)) return true;
  if (StandardErrorIsDevice(callerLine.device)) return true;
  // The sysop's terminal lifts only this last test; a match with the socket or device above still
  // counts.
  return callerLine.standardIo && !sysopTerminal &&
         (StandardErrorIsSameFileAs(STDIN_FILENO) || StandardErrorIsSameFileAs(STDOUT_FILENO));
}

std::string FailureLine(std::string_view program, std::string_view reason) {
  // The line end is added after PrintableText, which would otherwise replace it too.
  return PrintableText(std::string(program) + ": " + std::string(reason)) + "\n";
}

void ReportFailure(std::string_view program, std::string_view reason,
                   const CallerLineGuess& callerLine, bool sysopTerminal) {
  if (StandardErrorIsCallersLine(callerLine, sysopTerminal)) return;
  WriteStandardError(FailureLine(program, reason));
}

}  // namespace vyndar
