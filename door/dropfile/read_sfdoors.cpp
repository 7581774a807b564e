// SFDOORS.DAT: 33 lines. The logon time comes as seconds after midnight.

#include "door/dropfile/readers.h"
#include "door/dropfile/text.h"
#include "platform/fixed_width.h"
#include "platform/text.h"
#include "platform/time_text.h"

namespace vyndar {

void TakeSfDoors(DoorSession& session, const LocalTime& now) {
  const DropFileValues& file = session.kept;
  session.localDisplay = -1;
  session.lastCallDate = TextMmDdYy(now);
  SetLogonTimeNow(session, now);
  session.timesOn = 1;

  session.userRecord = RoundToInt16(LeadingValue(file.Line(1)));
  session.callerName = file.Stripped(2);
  session.password = file.Stripped(3);
  session.firstName = file.Stripped(4);
  session.baudText = LeadingValue(file.Line(5)) == 0 ? "LOCAL" : file.Stripped(5);
  session.comPort = RoundToInt16(LeadingValue(file.Line(6)));
  session.minutesAllowed = RoundToInt16(LeadingValue(file.Line(7)));
  if (UpperCase(file.Stripped(10)) == "TRUE") {
    session.ansiMode = -1;
    session.colourMode = -1;
  }
  session.securityLevel = RoundToInt32(LeadingValue(file.Line(11)));
  session.uploadCount = RoundToInt32(LeadingValue(file.Line(12)));
  session.downloadCount = RoundToInt32(LeadingValue(file.Line(13)));
  // The logon time as hours and minutes without leading zeros ("1:0"); the
  // logon minute comes straight from the seconds, so that the minutes used
  // count from the real logon.
  const int32_t seconds = RoundToInt32(LeadingValue(file.Line(15)));
  session.logonTime = std::to_string(seconds / 3600) + ":" + std::to_string(seconds % 3600 / 60);
  session.logonMinute = SaturateToInt16(seconds / 60);
  if (UpperCase(file.Stripped(21)) == "TRUE") session.errorCorrecting = 1;
  session.nodeNumber = RoundToInt16(LeadingValue(file.Line(24)));
  session.homePhone = file.Stripped(31);
  session.location = file.Stripped(32);
}

}  // namespace vyndar
