// A screen file that waits for the caller's stop key at its end (the intro,
// a briefing) keeps the time limits of every input: a caller who presses
// nothing is sent back after the keyboard time-out, one whose time is up
// at once; the node is never held for good.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/door/door_fixture.h"

namespace vyndar {
namespace {

class ShowFileTimeLimitsTest : public DoorTest {
 protected:
  void SetUp() override {
    DoorTest::SetUp();
    std::ofstream("screen.dat", std::ios::binary) << "a briefing\x1a";
    // Should the wait not end by itself, the caller hangs up at last.
    clock.At(600, [this] { line.carrier = false; });
  }
  int ShowUntilStopKey() {
    return SessionEndCode(
        [&] { door.ShowFile("screen.dat", FilePause::StopKey, FileStop::OnStopKey); });
  }
};

TEST_F(ShowFileTimeLimitsTest, TheStopKeyWaitEndsTheCallAfterTheKeyboardTimeOut) {
  EXPECT_EQ(ShowUntilStopKey(), 0);
  EXPECT_NE(Sent().find("Keyboard timeout after 3.0 minutes"), std::string::npos);
  EXPECT_GE(clock.waitedMs, 180 * 1000);
  EXPECT_LT(clock.waitedMs, 190 * 1000);
}

TEST_F(ShowFileTimeLimitsTest, TheStopKeyWaitEndsTheCallWhenTheTimeIsUp) {
  session.minutesLeft = 1;
  EXPECT_EQ(ShowUntilStopKey(), 0);
  EXPECT_NE(Sent().find("Sorry, but your time has expired!"), std::string::npos);
}

}  // namespace
}  // namespace vyndar
