#pragma once
// Which line the caller is on. "/FD" on the command line asks for standard
// input/output. A DOOR32.SYS names the connection itself, and hosts on
// Linux fill it in loosely (comm type 0 for every caller, a handle of 0 or
// one the door never inherits), so its line is chosen from the evidence:
//   comm type 2 with a handle that is a connected socket: that socket;
//   comm type 2 with any other handle, or comm type 0: standard input and
//     output, a remote caller all the same (only LOCAL on the command line
//     makes a local session);
//   comm type 1: the serial device, found as in direct mode.
// Whether the handle is a connected socket the line finds out as it opens:
// when Line::Open refuses it, the caller is on standard input/output.

#include <functional>
#include <string>

#include "door/door_session.h"
#include "platform/line.h"
#include "platform/system.h"

namespace vyndar {

// The line to open for the session, a socket handle not yet checked.
LineOptions CallerLineOptions(const DoorSession& session);

// The same line on standard input/output, for a socket handle that is none.
LineOptions WithoutSocket(LineOptions options);

// How the session log names the line: "serial port 2", "standard I/O",
// "socket 7".
std::string LineName(const LineOptions& options);

// Whether the caller will be on standard input/output, known before the
// program builds its console, as the sysop's screen must never be drawn on
// the caller's terminal: from the command line, and for a DOOR32.SYS from
// the file itself. `isConnectedSocket` tells whether a descriptor is a
// connected socket. A file that cannot be read counts as no: DoorInit
// reports it afterwards.
bool CallerOnStandardIo(System& system, const std::function<bool(int)>& isConnectedSocket);

}  // namespace vyndar
