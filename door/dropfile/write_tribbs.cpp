// TRIBBS.SYS written back: 18 lines.

#include "door/dropfile/writers.h"

namespace vyndar {

std::vector<std::string> TriBbsLines(const DoorSession& session) {
  const DropFileValues& kept = session.kept;
  std::vector<std::string> lines = KeptLines(kept, 18);
  SetLine(lines, 1, std::to_string(session.userRecord));
  SetLine(lines, 2, session.callerName);
  SetLine(lines, 3, session.password);
  SetLine(lines, 4, std::to_string(session.securityLevel));
  SetLine(lines, 5, kept.Stripped(5));
  // Only -1 gives Y; a mode of 1 would be written as N.
  SetLine(lines, 6, YesNo(session.ansiMode == -1));
  SetLine(lines, 7, std::to_string(session.minutesLeft));
  SetLine(lines, 8, session.homePhone);
  SetLine(lines, 9, session.location);
  SetLine(lines, 11, std::to_string(session.nodeNumber));
  SetLine(lines, 12, std::to_string(session.comPort));
  SetLine(lines, 13, session.baudText == "LOCAL" ? "0" : session.baudText);
  SetLine(lines, 14, session.lockedBaudText == "LOCAL" ? "0" : session.lockedBaudText);
  SetLine(lines, 16, YesNo(session.errorCorrecting == -1));
  SetLine(lines, 18, session.sysopName);
  return lines;
}

}  // namespace vyndar
