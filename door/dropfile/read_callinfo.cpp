// CALLINFO.BBS: 36 lines. The connect rate comes as a one-digit code, the
// port as a text such as COM1:, the node in line 35 of the longer files.

#include <algorithm>

#include "door/dropfile/callinfo_rates.h"
#include "door/dropfile/readers.h"
#include "door/dropfile/text.h"
#include "platform/fixed_width.h"
#include "platform/text.h"

namespace vyndar {

// Reads the lines that GetSys has put in session.kept; the time argument is there only to fit the
// signature shared by the text formats.
void TakeCallInfo(DoorSession& session, const LocalTime&) {
  const DropFileValues& file = session.kept;
  session.callerName = file.Stripped(1);
  // Code "3" gives "9600" and code "5" gives "LOCAL", which also marks the session as local.
  session.baudText = RateOfCallInfoCode(file.Stripped(2));
  if (session.baudText == "LOCAL") session.localOnly = 1;
  session.location = file.Stripped(3);
  session.securityLevel = RoundToInt32(LeadingValue(file.Line(4)));
  session.minutesAllowed = RoundToInt16(LeadingValue(file.Line(5)));
  session.graphicsText = file.Stripped(6);
  session.colourMode = session.graphicsText == "COLOR" ? -1 : 0;
  session.password = file.Stripped(7);
  session.userRecord = RoundToInt16(LeadingValue(file.Line(8)));
  session.isSysop = session.userRecord == 1 ? 1 : 0;
  session.minutesUsed = RoundToInt16(LeadingValue(file.Line(9)));
  // "14:05:33" is cut to "14:05". The second strip removes a blank the cut can leave at the end,
  // as in "9:05 PM".
  session.logonTime = StripBlanks(file.Stripped(11).substr(0, 5));
  session.logonMinute = MinutesOfHhMm(session.logonTime);
  session.homePhone = file.Stripped(17);
  session.lastCallDate = file.Stripped(18).substr(0, 8);
  // "07/23/95" becomes "07-23-95", the session's date form.
  std::replace(session.lastCallDate.begin(), session.lastCallDate.end(), '/', '-');
  session.timesOn = RoundToInt16(LeadingValue(file.Line(22)));
  session.pageLength = RoundToInt16(LeadingValue(file.Line(23)));
  session.uploadCount = RoundToInt32(LeadingValue(file.Line(25)));
  session.downloadCount = RoundToInt32(LeadingValue(file.Line(26)));
  // This line can make the session local whatever the rate code said, so it must come after the
  // code is read.
  if (UpperCase(file.Stripped(28)) == "LOCAL") {
    session.baudText = "LOCAL";
    session.localOnly = 1;
  }
  session.comPortText = file.Stripped(29);
  TakePortFromText(session, session.comPortText);
  // An empty line leaves the locked rate as it was.
  if (!file.Stripped(31).empty()) session.lockedBaudText = file.Stripped(31);
  if (file.Stripped(33).find("MNP") != std::string::npos) session.errorCorrecting = -1;
  session.nodeNumber = 1;
  if (!file.Stripped(35).empty()) {
    session.nodeNumber = std::max<int16_t>(1, RoundToInt16(LeadingValue(file.Line(35))));
  }
  session.localDisplay = -1;
}

}  // namespace vyndar
