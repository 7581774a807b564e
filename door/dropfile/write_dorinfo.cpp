// DORINFOx.DEF written back: 12 lines, 13 when line 13 was there.

#include "door/dropfile/writers.h"
#include "platform/text.h"

namespace vyndar {

std::vector<std::string> DorinfoLines(const DoorSession& session) {
  const DropFileValues& kept = session.kept;
  std::vector<std::string> lines = KeptLines(kept, kept.Stripped(13).empty() ? 12 : 13);
  SetLine(lines, 1, kept.Stripped(1));
  // A local session writes COM0 whatever port text was read.
  SetLine(lines, 4, session.localOnly == 1 ? "COM0" : session.comPortText);
  SetLine(lines, 7, session.firstName);
  SetLine(lines, 8, session.lastName);
  SetLine(lines, 9, session.location);
  SetLine(lines, 10, session.graphicsText);
  SetLine(lines, 11, WithSignPosition(session.securityLevel));
  SetLine(lines, 12, WithSignPosition(session.minutesLeft));
  return lines;
}

}  // namespace vyndar
