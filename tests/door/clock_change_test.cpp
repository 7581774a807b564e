// The system clock set back or forward during a session (daylight saving,
// NTP, a sysop's correction): the caller's minutes, the idle time and the
// time-outs are counted on the monotonic clock and change not at all; only
// what shows the time of day follows the new setting. The drop file's
// seconds and minutes left agree.

#include <gtest/gtest.h>

#include <string>

#include "tests/door/session_fixture.h"

namespace vyndar {
namespace {

class ClockChangeTest : public SessionTest {
 protected:
  // The wall clock moved by `seconds`, the monotonic one not at all.
  void SetClockBy(int seconds) {
    const LocalTime now = clock.Now();
    const int moved = now.hour * 3600 + now.minute * 60 + now.second + seconds;
    clock.Set({now.year, now.month, now.day, moved / 3600, moved / 60 % 60, moved % 60});
  }
};

TEST_F(ClockChangeTest, AnHourBackOrForwardChangesNothingOfTheCallersTime) {
  for (const int hour : {-3600, 3600}) {
    SCOPED_TRACE(hour);
    session = DoorSession{};
    clock.Set({2026, 3, 21, 21, 7, 33});
    PutFixture("dropfiles/doorsys/DOOR.SYS");
    StartSession();  // 45 minutes left
    clock.AdvanceSeconds(10 * 60);
    SetClockBy(hour);
    door.StatusLine();
    EXPECT_EQ(session.minutesLeft, 35);
    EXPECT_EQ(session.minutesUsed, (21 * 60 + 7) - (13 * 60 + 5) + 10);

    // A minute and a half later the caller answers: no idle time-out, no
    // time used up, and the answer's own time-out has not passed either.
    clock.At(static_cast<int>(clock.waitedMs / 1000) + 90, [&] { line.Type("ok\r"); });
    EXPECT_EQ(door.GetInput({.timeoutSecs = 120}), "ok");
    EXPECT_EQ(session.minutesLeft, 34);

    EXPECT_THROW(door.DoorExit(CallEnd::Silent), SessionEnded);
    EXPECT_EQ(DoorSysLine(18), "2040");
    EXPECT_EQ(DoorSysLine(19), "34");
  }
}

// The clock is set as the pause begins (its first wait is woken at once).
TEST_F(ClockChangeTest, APauseLastsItsOwnLengthWhateverTheClockIsSetTo) {
  StartSession();
  for (const int hour : {-3600, 3600}) {
    SCOPED_TRACE(hour);
    bool set = false;
    clock.onWait = [&] {
      if (set) return false;
      set = true;
      SetClockBy(hour);
      return true;
    };
    const int64_t before = clock.waitedMs;
    door.Pause(5);
    EXPECT_EQ(clock.waitedMs - before, 5000);
  }
}

}  // namespace
}  // namespace vyndar
