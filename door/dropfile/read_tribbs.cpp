// TRIBBS.SYS: 18 lines, taken as written (not stripped) unless a line says
// otherwise; it also names the sysop.

#include "door/dropfile/readers.h"
#include "door/dropfile/text.h"
#include "platform/fixed_width.h"
#include "platform/text.h"

namespace vyndar {

// Texts come through Line and keep their blanks; the Y flags and the sysop's name come through
// Stripped.
void TakeTriBbs(DoorSession& session, const LocalTime& now) {
  const DropFileValues& file = session.kept;
  session.userRecord = RoundToInt16(LeadingValue(file.Line(1)));
  session.isSysop = session.userRecord == 1 ? 1 : 0;
  session.callerName = file.Line(2);
  // A name without a blank leaves firstName as it was.
  if (const auto blank = session.callerName.find(' '); blank != std::string::npos) {
    session.firstName = session.callerName.substr(0, blank);
  }
  session.password = file.Line(3);
  session.securityLevel = RoundToInt32(LeadingValue(file.Line(4)));
  session.ansiMode = file.Stripped(6) == "Y" ? -1 : 0;
  session.minutesAllowed = RoundToInt16(LeadingValue(file.Line(7)));
  session.homePhone = file.Line(8);
  session.location = file.Line(9);
  session.nodeNumber = RoundToInt16(LeadingValue(file.Line(11)));
  session.comPort = RoundToInt16(LeadingValue(file.Line(12)));
  session.baudText = file.Line(13) == "0" ? "LOCAL" : file.Line(13);
  session.lockedBaudText = file.Line(14) == "0" ? session.baudText : file.Line(14);
  session.errorCorrecting = file.Stripped(16) == "Y" ? -1 : 0;
  session.sysopName = file.Stripped(18);
  // The split is at the first blank, so "A B C" gives the first name "A" and the last name "B C".
  if (const auto blank = session.sysopName.find(' '); blank != std::string::npos) {
    session.sysopFirstName = session.sysopName.substr(0, blank);
    session.sysopLastName = session.sysopName.substr(blank + 1);
  }

  session.localDisplay = -1;
  // No logon time is taken from this format, so the minutes used count from the moment of reading.
  SetLogonTimeNow(session, now);
  session.timesOn = 1;
  session.lastCallDate = "01-01-80";
}

}  // namespace vyndar
