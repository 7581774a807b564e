// DOOR.SYS: up to 52 lines; the port in line 1, the caller in lines 10 to
// 26, the logon time in line 44 of the longer files.

#include "door/dropfile/readers.h"
#include "door/dropfile/text.h"
#include "platform/fixed_width.h"
#include "platform/text.h"
#include "platform/time_text.h"

namespace vyndar {

namespace {

// MM/DD/YY becomes MM-DD-YY.
std::string DashedDate(const std::string& date) {
  // The parts are cut by position, so the separator itself is not checked: "12/31/99" gives
  // "12-31-99", and so does "12/31/1999", as the year is the last two characters. An empty text
  // gives "--".
  const std::string_view text(date);
  const std::string_view year = text.size() >= 2 ? text.substr(text.size() - 2) : text;
  return std::string(text.substr(0, 2)) + "-" +
         std::string(text.size() > 3 ? text.substr(3, 2) : std::string_view()) + "-" +
         std::string(year);
}

}  // namespace

// Missing lines read as empty, so a shorter file leaves its texts empty instead of failing.
void TakeDoorSys(DoorSession& session, const LocalTime& now) {
  const DropFileValues& file = session.kept;
  session.comPortText = file.Stripped(1);
  session.baudText = file.Stripped(2);
  TakePortFromText(session, session.comPortText);
  session.nodeNumber = RoundToInt16(LeadingValue(file.Line(4)));
  session.lockedBaudText = file.Stripped(5);
  session.localDisplay = YesFlag(file.Stripped(6));
  session.printerOn = YesFlag(file.Stripped(7));
  session.pageBell = YesFlag(file.Stripped(8));
  session.callerAlarm = YesFlag(file.Stripped(9));
  session.callerName = file.Stripped(10);
  session.location = file.Stripped(11);
  session.homePhone = file.Stripped(12);
  session.dataPhone = file.Stripped(13);
  session.password = file.Stripped(14);
  session.securityLevel = RoundToInt32(LeadingValue(file.Line(15)));
  session.timesOn = RoundToInt16(LeadingValue(file.Line(16)));
  session.lastCallDate = DashedDate(file.Stripped(17));
  session.minutesAllowed = RoundToInt16(LeadingValue(file.Line(19)));
  session.graphicsText = UpperCase(file.Stripped(20));
  session.colourMode = session.graphicsText == "GR" || session.graphicsText == "RIP" ? -1 : 0;
  session.pageLength = RoundToInt16(LeadingValue(file.Line(21)));
  session.userRecord = RoundToInt16(LeadingValue(file.Line(26)));
  session.isSysop = session.userRecord == 1 ? 1 : 0;
  session.errorCorrecting = file.Stripped(38) == "Y" ? 1 : 0;
  session.logonTime = file.Stripped(44);
  if (session.logonTime.empty()) session.logonTime = TextHhMm(now);
  session.logonMinute = MinutesOfHhMm(session.logonTime);
}

}  // namespace vyndar
