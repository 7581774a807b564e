// DORINFOx.DEF: 13 lines. The node is the x in the file's name
// (DORINFO3.DEF is node 3, DORINFOB.DEF node 11); the caller's name comes
// in two lines.

#include <algorithm>

#include "door/dropfile/readers.h"
#include "door/dropfile/text.h"
#include "platform/fixed_width.h"
#include "platform/text.h"

namespace vyndar {

namespace {

// The x of DORINFOx.DEF: the eighth of the last twelve characters. A
// digit is nodes 1 to 9; hosts name nodes 10 to 35 by a letter, A to Z in
// either case (DORINFOA.DEF is node 10). A letter counts only in a name of
// that shape, so the O of a path ending in /DORINFO.DEF is no node.
int16_t NodeOfName(const std::string& path) {
  const std::string name =
      UpperCase(std::string_view(path).substr(path.size() > 12 ? path.size() - 12 : 0));
  if (name.size() < 8) return 1;
  const char x = name[7];
  if (x >= 'A' && x <= 'Z' && name.starts_with("DORINFO")) {
    return static_cast<int16_t>(10 + (x - 'A'));
  }
  return std::max<int16_t>(1, RoundToInt16(LeadingValue(name.substr(7, 1))));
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
  session.securityLevel = RoundToInt32(LeadingValue(file.Line(11)));
  session.minutesAllowed = RoundToInt16(LeadingValue(file.Line(12)));

  session.nodeNumber = NodeOfName(session.dropFilePath);
  session.localDisplay = -1;
  session.lockedBaudText = session.baudText;
  SetLogonTimeNow(session, now);
  session.timesOn = 1;
  session.lastCallDate = "01-01-80";
}

}  // namespace vyndar
