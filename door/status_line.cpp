// The sysop's status line, and with it the caller's time: minutes in the
// door, minutes since logon and minutes left are worked out here, whether
// or not the local display is on.

#include <algorithm>
#include <cstdint>

#include "door/door.h"

namespace vyndar {

namespace {
constexpr int MINUTES_PER_DAY = 1440;
}

void Door::StatusLine() {
  const LocalTime time = clock_.Now();
  int now = time.hour * 60 + time.minute;
  if (now < session.doorStartMinute) now += MINUTES_PER_DAY;
  session.minutesInDoor = static_cast<int16_t>(now - session.doorStartMinute);

  int used = now - session.logonMinute;
  if (used < 0) used += MINUTES_PER_DAY;
  session.minutesUsed = static_cast<int16_t>(used);

  const int left = session.minutesAllowed - session.timeAdjust - session.minutesInDoor;
  session.minutesLeft = static_cast<int16_t>(std::clamp(left, 0, int{INT16_MAX}));
}

}  // namespace vyndar
