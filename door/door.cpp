#include "door/door.h"

namespace vyndar {

// Rows 24 and 25 of the local screen are the sysop's status line; the
// session scrolls above them.
Door::Door(Line& line, Console& console, Clock& clock, System& system)
    : callerOutput_(line, session), line_(callerOutput_), console_(console), clock_(clock), system_(system) {
  console_.Screen().SetScrollRegion(1, 23);
}

}  // namespace vyndar
