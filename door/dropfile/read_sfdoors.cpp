// SFDOORS.DAT: 33 lines. The logon time comes as seconds after midnight.

#include "door/dropfile/readers.h"
#include "door/dropfile/text.h"

namespace vyndar {

void TakeSfDoors(DoorSession& session, const LocalTime& now) {
  const DropFileValues& file = session.kept;
  session.localDisplay = -1;
  session.lastCallDate = TextMmDdYy(now);
  SetLogonTimeNow(session, now);
  session.timesOn = 1;

  session.userRecord = ToInt16(NumberOf(file.Line(1)));
  session.callerName = file.Stripped(2);
  session.password = file.Stripped(3);
  session.firstName = file.Stripped(4);
  session.baudText = NumberOf(file.Line(5)) == 0 ? "LOCAL" : file.Stripped(5);
  session.comPort = ToInt16(NumberOf(file.Line(6)));
  session.minutesAllowed = ToInt16(NumberOf(file.Line(7)));
  if (UpperCase(file.Stripped(10)) == "TRUE") {
    session.ansiMode = -1;
    session.colourMode = -1;
  }
  session.securityLevel = ToInt32(NumberOf(file.Line(11)));
  session.uploadCount = ToInt32(NumberOf(file.Line(12)));
  session.downloadCount = ToInt32(NumberOf(file.Line(13)));
  // The logon time as hours and minutes without leading zeros ("1:0"); the
  // logon minute comes straight from the seconds, so that the minutes used
  // count from the real logon.
  const int32_t seconds = ToInt32(NumberOf(file.Line(15)));
  session.logonTime = std::to_string(seconds / 3600) + ":" + std::to_string(seconds % 3600 / 60);
  session.logonMinute = ToInt16(seconds / 60);
  if (UpperCase(file.Stripped(21)) == "TRUE") session.errorCorrecting = 1;
  session.nodeNumber = ToInt16(NumberOf(file.Line(24)));
  session.homePhone = file.Stripped(31);
  session.location = file.Stripped(32);
}

}  // namespace vyndar
