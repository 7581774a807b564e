// USERINFO.DAT written back: 19 lines; a hang-up is recorded in line 16.

#include "door/dropfile/writers.h"

namespace vyndar {

std::vector<std::string> UserInfoLines(const DoorSession& session) {
  const DropFileValues& kept = session.kept;
  std::vector<std::string> lines = KeptLines(kept, 19);
  SetLine(lines, 1, session.callerName);
  SetLine(lines, 2, session.baudText);
  SetLine(lines, 5, YesNo(session.errorCorrecting == 1));
  SetLine(lines, 8, std::to_string(session.minutesLeft));
  if (session.hangUp == 1) SetLine(lines, 16, "Y");
  SetLine(lines, 19, kept.Stripped(19));
  return lines;
}

}  // namespace vyndar
