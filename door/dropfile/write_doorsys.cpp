// DOOR.SYS written back with as many lines as the host wrote (31, 32, 33,
// 52 or any other count, blank lines included): the door fills its own
// lines among them and adds none.

#include <algorithm>

#include "door/dropfile/writers.h"

namespace vyndar {

std::vector<std::string> DoorSysLines(const DoorSession& session) {
  const DropFileValues& kept = session.kept;
  std::vector<std::string> lines = KeptLines(kept, static_cast<int>(kept.lines.size()));
  SetLine(lines, 1, session.comPortText);
  SetLine(lines, 4, std::to_string(session.nodeNumber));
  SetLine(lines, 5, session.lockedBaudText);
  SetLine(lines, 6, YesNo(session.localDisplay == -1));
  SetLine(lines, 7, YesNo(session.printerOn == -1));
  SetLine(lines, 8, YesNo(session.pageBell == -1));
  SetLine(lines, 9, YesNo(session.callerAlarm == -1));
  SetLine(lines, 10, session.callerName);
  SetLine(lines, 11, session.location);
  SetLine(lines, 12, session.homePhone);
  SetLine(lines, 13, session.dataPhone);
  SetLine(lines, 14, session.password);
  SetLine(lines, 15, std::to_string(session.securityLevel));
  SetLine(lines, 16, std::to_string(session.timesOn));
  SetLine(lines, 17, session.lastCallDate);
  // Seconds and minutes left agree: the BBS may read either.
  SetLine(lines, 18, std::to_string(int{session.minutesLeft} * 60));
  SetLine(lines, 19, std::to_string(session.minutesLeft));
  SetLine(lines, 20, session.graphicsText);
  SetLine(lines, 21, std::to_string(session.pageLength));
  const std::string& line24 = kept.Line(24);
  SetLine(lines, 24, line24.substr(std::min(line24.find_first_not_of(' '), line24.size())));
  SetLine(lines, 26, std::to_string(session.userRecord));
  // Line 36, the caller's alias, stays as the BBS wrote it.
  SetLine(lines, 38, YesNo(session.errorCorrecting == 1));
  SetLine(lines, 44, session.logonTime);
  return lines;
}

}  // namespace vyndar
