#pragma once
// The reading rules that every text drop file shares: lines end in CR LF
// or LF alike, a trailing Ctrl-Z is ignored, and at most the format's
// number of lines is read. Also the field rules the formats have in
// common: Y flags, the port text, HH:MM times and the logon time.

#include <cstdint>
#include <string>
#include <string_view>

#include "door/door_session.h"
#include "door/dropfile/values.h"
#include "platform/clock.h"

namespace vyndar {

// Reads the first `maxLines` lines of the file at `path` into `into.lines`
// and `into.lineEnds`. Throws RuntimeFailure with `location` when the file
// cannot be read.
void ReadDropFileLines(const std::string& path, int maxLines, int location, DropFileValues& into);

// -1 when the text is "Y", else 0.
int16_t YesFlag(std::string_view text);

// The port that a port text names: "COM1:", "COM1" and a bare "1" all name
// port 1. When it is not 1 to 15 the session is local: comPort 0,
// localOnly 1, baudText "LOCAL". Returns whether a port was found.
bool TakePortFromText(DoorSession& session, std::string_view portText);

// 60 x (the first two characters) + (the last two characters) of an HH:MM
// text.
int16_t MinutesOfHhMm(std::string_view time);

// First and last name joined by a blank; a one-word name (hosts often give
// the caller's handle alone) gets no blank after it.
std::string JoinName(const std::string& firstName, const std::string& lastName);

// logonTime := now, and logonMinute from it.
void SetLogonTimeNow(DoorSession& session, const LocalTime& now);

}  // namespace vyndar
