// The time part of StatusLine: minutes in the door, used and left.

#include "tests/door/door_fixture.h"

namespace vyndar {
namespace {

class StatusLineTest : public DoorTest {};

TEST_F(StatusLineTest, MinutesCountAcrossMidnight) {
  session.logonMinute = 23 * 60 + 50;
  session.doorStartMinute = 23 * 60 + 55;
  session.minutesAllowed = 45;
  clock.Set({2026, 12, 23, 0, 5, 0});
  door.StatusLine();
  EXPECT_EQ(session.minutesInDoor, 10);
  EXPECT_EQ(session.minutesUsed, 15);
  EXPECT_EQ(session.minutesLeft, 35);
}

TEST_F(StatusLineTest, TheSysopsAdjustmentCounts) {
  session.minutesAllowed = 30;
  clock.Set({2026, 12, 22, 12, 10, 0});
  door.StatusLine();
  EXPECT_EQ(session.minutesLeft, 20);
  session.timeAdjust = -15;  // three presses of Up
  door.StatusLine();
  EXPECT_EQ(session.minutesLeft, 35);
}

TEST_F(StatusLineTest, TimeLeftNeverGoesBelowZero) {
  session.minutesAllowed = 5;
  clock.Set({2026, 12, 22, 12, 30, 0});
  door.StatusLine();
  EXPECT_EQ(session.minutesLeft, 0);
}

TEST_F(StatusLineTest, ClearScreenRecomputesTheTime) {
  clock.Set({2026, 12, 22, 12, 25, 0});
  door.ClearScreen(0);
  EXPECT_EQ(session.minutesLeft, 35);
}

}  // namespace
}  // namespace vyndar
