#pragma once
// One visit, one session: the front end and the simulator take turns on a
// node, each starting the other in its own place, and the caller's session
// goes on across the change. The program that starts the other hands on,
// in one environment variable, what the drop file cannot tell the next
// one: when the visit began (the caller's minutes count from there), the
// sysop's changes (time, security level, the BBS's switches, the local
// display, PCBoard's exit request) and the caller's colour choice. Nothing
// secret is in it: never the password.
//
// The value is bound to the process id, which the change of program keeps:
// a value made for any other process (left in the environment by whatever
// started this one) is not taken, nor is one that does not read exactly as
// written here. The session then starts afresh, as a new visit does.

#include <cstdint>
#include <string>
#include <string_view>

#include "door/door_session.h"

namespace vyndar {

inline constexpr const char* VISIT_VARIABLE = "VYNDAR_VISIT";

// The value that hands `session` on to the program that is to take the
// place of process `processId`.
std::string VisitText(const DoorSession& session, int processId);

// Takes what `text` hands on into `session` (whose drop file has been
// read) and returns true, when the text was made for `processId`, reads
// whole and holds sound values, and the visit began no later than
// `monotonicNowMs`. Otherwise `session` is left as it is.
bool TakeVisit(std::string_view text, int processId, int64_t monotonicNowMs, DoorSession& session);

}  // namespace vyndar
