// DOOR32.SYS: 11 lines, read only (hosts do not read it back). Line 1 the
// comm type, line 2 its handle, then the rate, the host, the caller and
// the node. Which line the caller is on is decided when the line opens
// (door/caller_line.h): a caller here is never a local session.

#include <algorithm>

#include "door/dropfile/readers.h"
#include "door/dropfile/text.h"
#include "platform/fixed_width.h"
#include "platform/text.h"

namespace vyndar {

namespace {

// Line 10: 0 ASCII, 1 ANSI, 2 AVATAR, 3 RIP, 4 the most the host can do.
constexpr int EMULATION_ANSI = 1;
constexpr int EMULATION_AVATAR = 2;

constexpr int16_t COMM_SERIAL = 1;

}  // namespace

void TakeDoor32(DoorSession& session, const LocalTime& now) {
  const DropFileValues& file = session.kept;
  session.commType = RoundToInt16(LeadingValue(file.Line(1)));
  session.commHandle = RoundToInt32(LeadingValue(file.Line(2)));
  session.baudText = file.Stripped(3);
  session.lockedBaudText = session.baudText;
  session.userRecord = RoundToInt16(LeadingValue(file.Line(5)));
  session.isSysop = session.userRecord == 1 ? 1 : 0;
  session.aliasName = file.Stripped(7);
  session.callerName = file.Stripped(6);
  if (session.callerName.empty()) session.callerName = session.aliasName;
  session.securityLevel = RoundToInt32(LeadingValue(file.Line(8)));
  session.minutesAllowed = RoundToInt16(LeadingValue(file.Line(9)));

  session.graphicsText = file.Stripped(10);
  const int emulation = RoundToInt16(LeadingValue(session.graphicsText));
  session.colourMode = emulation >= EMULATION_ANSI ? -1 : 0;
  // An AVATAR terminal may or may not know ANSI: DetectTerminal finds out.
  session.ansiMode = emulation >= EMULATION_ANSI && emulation != EMULATION_AVATAR ? -1 : 0;
  session.nodeNumber = std::max<int16_t>(1, RoundToInt16(LeadingValue(file.Line(11))));

  // The handle of a serial line is the port number where it is one; the
  // device itself is found as in direct mode.
  if (session.commType == COMM_SERIAL) {
    const bool isPort = session.commHandle >= 1 && session.commHandle <= 15;
    session.comPort = isPort ? static_cast<int16_t>(session.commHandle) : int16_t{1};
    session.comPortText = "COM" + std::to_string(session.comPort);
  }

  session.localDisplay = -1;
  SetLogonTimeNow(session, now);
  session.timesOn = 1;
  session.lastCallDate = "01-01-80";
}

}  // namespace vyndar
