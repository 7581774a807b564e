// SFDOORS.DAT written back: 32 lines, 33 when line 33 was there.

#include "door/dropfile/writers.h"

namespace vyndar {

// Fills the session's values into the kept lines by number. Lines without a SetLine, such as 8 to
// 10 and 14 to 20, keep what the BBS wrote. The highest number set is 32, so even the shorter
// length takes every value.
std::vector<std::string> SfDoorsLines(const DoorSession& session) {
  const DropFileValues& kept = session.kept;
  std::vector<std::string> lines = KeptLines(kept, kept.Stripped(33).empty() ? 32 : 33);
  SetLine(lines, 1, std::to_string(session.userRecord));
  SetLine(lines, 2, session.callerName);
  SetLine(lines, 3, session.password);
  SetLine(lines, 4, session.firstName);
  // The session marks a local call with the word LOCAL, which this file carries as rate 0; another
  // rate passes unchanged.
  SetLine(lines, 5, session.baudText == "LOCAL" ? "0" : session.baudText);
  SetLine(lines, 6, std::to_string(session.comPort));
  SetLine(lines, 7, std::to_string(session.minutesLeft));
  SetLine(lines, 11, std::to_string(session.securityLevel));
  SetLine(lines, 12, std::to_string(session.uploadCount));
  SetLine(lines, 13, std::to_string(session.downloadCount));
  SetLine(lines, 21, session.errorCorrecting == 1 ? "TRUE" : "FALSE");
  SetLine(lines, 24, std::to_string(session.nodeNumber));
  SetLine(lines, 31, session.homePhone);
  SetLine(lines, 32, session.location);
  return lines;
}

}  // namespace vyndar
