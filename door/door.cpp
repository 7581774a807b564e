#include "door/door.h"

namespace vyndar {

// Rows 24 and 25 of the local screen are the sysop's status line; the
// session scrolls above them.
Door::Door(Line& line, Console& console, Clock& clock, System& system)
    : callerOutput_(line, session, system.Environment(CALLER_COLOURS_VARIABLE)),
      line_(callerOutput_),
      console_(console),
      clock_(clock),
      system_(system) {
  console_.Screen().SetScrollRegion(1, 23);
}

std::vector<std::pair<std::string, std::string>> Door::HandOverCallerScreen() {
  callerOutput_.Flush();
  return {{CALLER_COLOURS_VARIABLE, callerOutput_.CarriedColours()}};
}

}  // namespace vyndar
