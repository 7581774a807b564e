/*
 * Settles the caller's line from the session's drop file data and command line. The same rule
 * serves twice: for the line that is really opened, and for an early look at the drop file before
 * the console exists, so both must go on sharing it.
 */
#include "door/caller_line.h"

#include "door/command_line.h"
#include "door/config_file.h"
#include "door/dropfile/readers.h"
#include "door/dropfile/text.h"
#include "platform/find_file_any_case.h"
#include "platform/outcome.h"
#include "platform/text.h"

namespace vyndar {

namespace {

constexpr int16_t COMM_SERIAL = 1;
constexpr int16_t COMM_TELNET = 2;

}  // namespace

LineOptions CallerLineOptions(const DoorSession& session) {
  LineOptions options;
  options.comPort = session.comPort;
  options.fossil = session.fossilMode == 1;
  options.charset = session.callerCharset;
  // Only a DOOR32.SYS without a request for standard I/O gets here. Comm type 2 with handle 7
  // gives socket 7; with handle 0 it gives standard I/O.
  if (session.dropFileKind == KIND_DOOR32 && !options.fossil && session.commType != COMM_SERIAL) {
    if (session.commType == COMM_TELNET && session.commHandle > 0) {
      options.socketHandle = session.commHandle;
    } else {
      options.fossil = true;
    }
  }
  return options;
}

LineOptions WithoutSocket(LineOptions options) {
  options.socketHandle = -1;
  options.fossil = true;
  return options;
}

std::string LineName(const LineOptions& options) {
  // The socket is tested first because the serial port number is filled in for every kind of line.
  if (options.socketHandle >= 0) return "socket " + std::to_string(options.socketHandle);
  if (options.fossil) return "standard I/O";
  return "serial port " + std::to_string(options.comPort);
}

bool CallerOnStandardIo(System& system, const std::function<bool(int)>& isConnectedSocket) {
  const CommandLine commandLine = ParseArguments(system.Arguments(), "");
  // Local is tested before the request for standard I/O, so it wins when both are given.
  if (commandLine.local) return false;
  if (commandLine.fossilMode == 1) return true;
  if (commandLine.configPath.empty()) return false;
  try {
    const Configuration configuration =
        ReadConfiguration(commandLine.configPath,
                          [&system](const std::string& name) { return system.Environment(name); });
    if (!EndsWith(UpperCase(configuration.dropFilePath), "DOOR32.SYS")) return false;
    const auto found = FindFileAnyCase(configuration.dropFilePath);
    if (!found) return false;
    // A throwaway session, filled just far enough to choose the line.
    DoorSession session;
    session.dropFileKind = KIND_DOOR32;
    ReadDropFileLines(*found, DOOR32_LINES, LOCATION_DOOR32, session.kept);
    TakeDoor32(session, LocalTime{});
    const LineOptions options = CallerLineOptions(session);
    // A handle that is no connected socket counts as standard I/O, the same result WithoutSocket
    // gives.
    return options.fossil ||
           (options.socketHandle >= 0 && !isConnectedSocket(options.socketHandle));
  } catch (const RuntimeFailure&) {
    return false;
  }
}

}  // namespace vyndar
