// USERINFO.DAT: 19 lines that complete the DOOR.SYS of the same directory,
// which GetSys reads first.

#include "door/dropfile/readers.h"
#include "door/dropfile/text.h"
#include "platform/fixed_width.h"
#include "platform/text.h"

namespace vyndar {

void TakeUserInfo(DoorSession& session, const LocalTime&) {
  const DropFileValues& file = session.kept;
  session.callerName = file.Stripped(1);
  session.baudText = file.Stripped(2);
  session.errorCorrecting = file.Stripped(5) == "Y" ? 1 : 0;
  session.logonTime = StripBlanks(file.Stripped(6).substr(0, 5));
  session.logonMinute = MinutesOfHhMm(session.logonTime);
  session.minutesAllowed = RoundToInt16(LeadingValue(file.Line(8)));
  session.aliasName = file.Stripped(15);
}

}  // namespace vyndar
