// CALLINFO.BBS written back: always 36 lines, the rate as its code.

#include "door/dropfile/callinfo_rates.h"
#include "door/dropfile/writers.h"

namespace vyndar {

std::vector<std::string> CallInfoLines(const DoorSession& session) {
  std::vector<std::string> lines = KeptLines(session.kept, 36);
  SetLine(lines, 1, session.callerName);
  SetLine(lines, 2, CallInfoCodeOfRate(session.baudText));
  SetLine(lines, 3, session.location);
  SetLine(lines, 4, std::to_string(session.securityLevel));
  SetLine(lines, 5, std::to_string(session.minutesLeft));
  SetLine(lines, 6, session.graphicsText);
  SetLine(lines, 7, session.password);
  SetLine(lines, 8, std::to_string(session.userRecord));
  SetLine(lines, 9, std::to_string(session.minutesUsed));
  SetLine(lines, 17, session.homePhone);
  SetLine(lines, 22, std::to_string(session.timesOn));
  SetLine(lines, 23, std::to_string(session.pageLength));
  SetLine(lines, 25, std::to_string(session.uploadCount));
  SetLine(lines, 26, std::to_string(session.downloadCount));
  SetLine(lines, 29, session.comPortText);
  SetLine(lines, 31, session.lockedBaudText);
  SetLine(lines, 35, std::to_string(session.nodeNumber));
  return lines;
}

}  // namespace vyndar
