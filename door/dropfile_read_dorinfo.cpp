// DORINFOx.DEF: 13 lines. The node is the digit in the file's name
// (DORINFO3.DEF is node 3); the caller's name comes in two lines.

#include <algorithm>

#include "door/dropfile_readers.h"
#include "door/dropfile_text.h"

namespace vyndar {

namespace {

// The x of DORINFOx.DEF: the eighth of the last twelve characters.
int16_t NodeOfName(const std::string& path) {
  const std::string_view name =
      std::string_view(path).substr(path.size() > 12 ? path.size() - 12 : 0);
  const double node = name.size() >= 8 ? NumberOf(name.substr(7, 1)) : 0;
  return std::max<int16_t>(1, ToInt16(node));
}

}  // namespace

void TakeDorinfo(DoorSession& session, const LocalTime& now) {
  const DropFileValues& file = session.kept;
  session.comPortText = file.Stripped(4);
  const std::string rate = file.Stripped(5);
  if (const auto blank = rate.find(' '); blank != std::string::npos) {
    session.baudText = rate.substr(0, blank);
  }
  if (TakePortFromText(session, session.comPortText)) {
    session.localOnly = 0;
  } else {
    session.isSysop = 1;
  }
  session.firstName = file.Stripped(7);
  session.lastName = file.Stripped(8);
  session.callerName = JoinName(session.firstName, session.lastName);
  session.location = file.Stripped(9);
  session.graphicsText = file.Stripped(10);
  session.colourMode = session.graphicsText == "0" ? 0 : -1;
  session.securityLevel = ToInt32(NumberOf(file.Line(11)));
  session.minutesAllowed = ToInt16(NumberOf(file.Line(12)));

  session.nodeNumber = NodeOfName(session.dropFilePath);
  session.localDisplay = -1;
  session.lockedBaudText = session.baudText;
  SetLogonTimeNow(session, now);
  session.timesOn = 1;
  session.lastCallDate = "01-01-80";
}

}  // namespace vyndar
