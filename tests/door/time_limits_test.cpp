// The checks GetInput runs on every turn: the keyboard time-out, the
// caller's time running out, the carrier and the 30-second status refresh.

#include <gmock/gmock.h>

#include "tests/door/door_fixture.h"

namespace vyndar {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class TimeLimitsTest : public DoorTest {
 protected:
  void SetUp() override {
    DoorTest::SetUp();
    session.doorTitle = "Vyndar";
    session.bbsName = "Dark Star";
  }
};

TEST_F(TimeLimitsTest, IdlePastTheLimitEndsTheCallWithTheTimeOutMessage) {
  EXPECT_EQ(SessionEndCode([&] { door.GetInput({}); }), 0);
  const std::string sent = Sent();
  EXPECT_THAT(sent, HasSubstr("\r\n\r\n" + Esc("3;20f") + Esc("1;31;40m") +
                              "Keyboard timeout after 3.0 minutes . . ." + Esc("0m") + "\a\r\n"));
  EXPECT_THAT(sent, HasSubstr("Thank you for using "));  // the farewell
  // Idle 181 seconds ends it, then a 3-second wait before the farewell.
  EXPECT_EQ(clock.waitedMs, (181 + 3) * 1000);
}

TEST_F(TimeLimitsTest, AnInputTimeOutAsLongAsTheLimitReturnsInsteadOfEndingTheCall) {
  EXPECT_EQ(door.GetInput({.timeoutSecs = 180}), "-1");
  EXPECT_EQ(clock.waitedMs, 181 * 1000);
}

TEST_F(TimeLimitsTest, AnInputTimeOutLongerThanTheLimitEndsTheCall) {
  EXPECT_EQ(SessionEndCode([&] { door.GetInput({.timeoutSecs = 181}); }), 0);
  EXPECT_THAT(Sent(), HasSubstr("Keyboard timeout after 3.0 minutes"));
}

TEST_F(TimeLimitsTest, TimeOutMessageShowsTheLimitInMinutesAndHundredths) {
  const std::pair<int16_t, std::string> cases[] = {
      {90, "Keyboard timeout after 1.50 minutes"},
      {30, "Keyboard timeout after 5.0 minutes"},  // below 60: 300 seconds
      {59, "Keyboard timeout after 5.0 minutes"},
      {60, "Keyboard timeout after 1.0 minutes"}};
  for (const auto& [limit, message] : cases) {
    session.keyboardTimeout = limit;
    clock.waitedMs = 0;
    SessionEndCode([&] { door.GetInput({}); });
    EXPECT_THAT(Sent(), HasSubstr(message)) << limit;
    const int effective = limit < 60 ? 300 : limit;
    EXPECT_EQ(clock.waitedMs, (effective + 1 + 3) * 1000) << limit;
  }
}

TEST_F(TimeLimitsTest, EveryTypedKeyRestartsTheIdleClock) {
  clock.At(100, [&] { line.Type("a"); });
  SessionEndCode([&] { door.GetInput({}); });
  EXPECT_EQ(clock.waitedMs, (100 + 181 + 3) * 1000);
}

TEST_F(TimeLimitsTest, RemoteBackspaceDoesNotRestartTheIdleClock) {
  clock.At(100, [&] { line.Type("\b"); });
  SessionEndCode([&] { door.GetInput({}); });
  EXPECT_EQ(clock.waitedMs, (181 + 3) * 1000);
}

TEST_F(TimeLimitsTest, IdleTimeCountsAcrossMidnight) {
  clock.Set({2026, 12, 22, 23, 59, 0});
  session.doorStartMinute = 23 * 60 + 59;
  session.logonMinute = 23 * 60 + 59;
  SessionEndCode([&] { door.GetInput({}); });
  EXPECT_EQ(clock.waitedMs, (181 + 3) * 1000);
}

TEST_F(TimeLimitsTest, InputTimeOutCountsAcrossMidnight) {
  clock.Set({2026, 12, 22, 23, 59, 58});
  session.doorStartMinute = 23 * 60 + 59;
  EXPECT_EQ(door.GetInput({.timeoutSecs = 5}), "-1");
  EXPECT_EQ(clock.waitedMs, 6000);
}

TEST_F(TimeLimitsTest, UnderTwoMinutesLeftEndsTheCallAtTheNextTurn) {
  session.minutesAllowed = 1;
  session.minutesLeft = 1;
  line.Type("abc\r");
  EXPECT_EQ(SessionEndCode([&] { door.GetInput({}); }), 0);
  const std::string sent = Sent();
  EXPECT_THAT(sent, HasSubstr("\r\n" + Esc("2;23f") + Esc("1;31;40m") +
                              "Sorry, but your time has expired!" + Esc("0m") + "\a\r\n"));
  EXPECT_THAT(sent, Not(HasSubstr("abc")));
  EXPECT_EQ(clock.waitedMs, 0);
}

TEST_F(TimeLimitsTest, StatusLineRecomputesTheTimeLeftEveryThirtySeconds) {
  session.minutesLeft = 99;  // not what StatusLine would compute
  door.GetInput({.timeoutSecs = 20});
  EXPECT_EQ(session.minutesLeft, 60);  // recomputed at 12:00:00

  clock.At(75, [&] { session.minutesAllowed = 50; });  // noticed at 12:01:30
  door.GetInput({.timeoutSecs = 80});
  EXPECT_EQ(session.minutesLeft, 50 - 1);
}

TEST_F(TimeLimitsTest, CarrierLossEndsTheCallWithoutFarewell) {
  clock.At(10, [&] { line.carrier = false; });
  EXPECT_EQ(SessionEndCode([&] { door.GetInput({}); }), 0);
  EXPECT_THAT(Sent(), Not(HasSubstr("Thank you")));
  const ScreenModel& screen = console.Screen();
  EXPECT_EQ(screen.RowText(10).substr(19, 35), "Carrier lost ... Loading Dark Star ");
  EXPECT_EQ(screen.At(10, 20).attr, MakeAttribute(12, 0));
  EXPECT_EQ(screen.At(10, 37).attr, MakeAttribute(11, 0));
  EXPECT_EQ(line.closes, 1);
  EXPECT_EQ(clock.waitedMs, 10000);
}

// Before every wait the line learns how long a write may wait for a caller
// who has stopped reading: the keyboard time-out, and never past the
// caller's time, which shrinks as the minutes go.
TEST_F(TimeLimitsTest, WritesWaitNoLongerThanTheKeyboardTimeOutNorPastTheCallersTime) {
  session.minutesAllowed = 3;
  session.minutesLeft = 3;
  door.GetInput({.timeoutSecs = 70});
  ASSERT_FALSE(line.writeLimits.empty());
  EXPECT_EQ(line.writeLimits.front(), (FakeLine::WriteLimits{180, 180}));
  EXPECT_EQ(line.writeLimits.back(), (FakeLine::WriteLimits{180, 120}));
}

// A write the caller does not take within those limits is a lost carrier
// to the door: the call ends without farewell and the drop file goes back.
TEST_F(TimeLimitsTest, ACallerWhoStoppedReadingEndsTheCallAsALostCarrier) {
  session.dropFileKind = 3;
  session.dropFilePath = (directory / "DOOR.SYS").string();
  session.kept.lines = std::vector<std::string>(52, "x");
  session.kept.lineEnds = std::vector<std::string>(52, "\r\n");
  clock.At(5, [&] { line.carrier = false; });  // as the real line says after its limit
  EXPECT_EQ(SessionEndCode([&] { door.GetInput({}); }), 0);
  EXPECT_THAT(Sent(), Not(HasSubstr("Thank you")));
  EXPECT_TRUE(line.lastScreens.empty());
  EXPECT_TRUE(std::filesystem::exists(directory / "DOOR.SYS"));
}

TEST_F(TimeLimitsTest, CarrierLossWithTheLocalDisplayOffShowsNothing) {
  session.localDisplay = 0;
  line.carrier = false;
  SessionEndCode([&] { door.GetInput({}); });
  EXPECT_EQ(console.Screen().RowText(10), std::string(80, ' '));
}

TEST_F(TimeLimitsTest, ALocalSessionDoesNotWatchTheLine) {
  session.localOnly = 1;
  line.carrier = false;
  console.Press("ok\r");
  EXPECT_EQ(door.GetInput({}), "ok");
}

// A long wait never closes and opens the line again: DTR is never dropped
// and nothing typed is lost.
TEST_F(TimeLimitsTest, ALongWaitKeepsADeviceLineOpen) {
  session.fossilMode = 0;
  clock.At(52, [&] { line.Type("x"); });
  clock.At(112 + 52, [&] { line.Type("y\r"); });
  EXPECT_EQ(door.GetInput({}), "xy");
  EXPECT_EQ(line.opens, 1);
  EXPECT_EQ(line.closes, 0);
  EXPECT_THAT(line.events, Not(::testing::Contains(HasSubstr("DTR off"))));
  EXPECT_EQ(clock.waitedMs, (112 + 52) * 1000);  // no pauses of its own
}

TEST_F(TimeLimitsTest, TheCarrierIsWatchedThroughAWaitOnTheStandardLine) {
  session.fossilMode = 1;
  clock.At(53, [&] { line.carrier = false; });
  EXPECT_EQ(SessionEndCode([&] { door.GetInput({}); }), 0);
  EXPECT_EQ(line.opens, 1);
  EXPECT_EQ(clock.waitedMs, 53000);
  EXPECT_EQ(console.Screen().RowText(10).substr(19, 12), "Carrier lost");
}

}  // namespace
}  // namespace vyndar
