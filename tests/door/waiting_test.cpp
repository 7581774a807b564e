// Waiting never spins: an idle input blocks until the next moment one of
// its checks is due (its own time-out, the keyboard time-out, the status
// refresh on the half minutes of the clock), the output of a turn goes out
// in one write before the wait, and a pause is one wait of its whole
// length.

#include <gmock/gmock.h>

#include "tests/door/door_fixture.h"

namespace vyndar {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::Not;

class WaitingTest : public DoorTest {};

TEST_F(WaitingTest, AnIdleInputSleepsUntilItsTimeOut) {
  door.GetInput({.timeoutSecs = 10});
  EXPECT_THAT(clock.waitLengths, ElementsAre(11000));  // more than 10 whole seconds
}

TEST_F(WaitingTest, ALongIdleInputWakesOnTheHalfMinutesForTheStatusLine) {
  clock.AdvanceMilliseconds(400);
  door.GetInput({.timeoutSecs = 60});
  EXPECT_THAT(clock.waitLengths, ElementsAre(29600, 30000, 1000));
}

TEST_F(WaitingTest, AnIdleInputWithoutTimeOutSleepsUntilTheKeyboardTimeOut) {
  session.keyboardTimeout = 100;
  clock.Set({2026, 12, 22, 12, 0, 10});
  SessionEndCode([&] { door.GetInput({}); });
  // Refreshes at 12:00:30, 12:01:00 and 12:01:30; idle past 100 seconds
  // at 12:01:51; then the time-out's own pause.
  EXPECT_THAT(clock.waitLengths, ElementsAre(20000, 30000, 30000, 21000, 3000));
}

TEST_F(WaitingTest, ADeviceLineIsAskedForItsCarrierEverySecond) {
  line.carrierOnlyWhenAsked = true;
  clock.AdvanceMilliseconds(400);
  door.GetInput({.timeoutSecs = 2});
  EXPECT_THAT(clock.waitLengths, ElementsAre(600, 1000, 1000));
}

TEST_F(WaitingTest, KeysThatAreWaitingAreReadWithoutWaiting) {
  line.Type("hello\r");
  door.GetInput({});
  EXPECT_EQ(clock.waits, 0);
}

TEST_F(WaitingTest, ATurnsOutputGoesOutInOneWriteBeforeTheWait) {
  clock.Set({2026, 12, 22, 12, 0, 29});  // the status refresh ends the first wait
  std::vector<std::string> sentAtWait;
  clock.atEachWait = [&] { sentAtWait.push_back(line.sent); };
  line.Type("ab");
  door.GetInput({.timeoutSecs = 1, .prompt = "Name: "});
  ASSERT_EQ(sentAtWait.size(), 2u);
  EXPECT_EQ(sentAtWait[0], Esc("1;1f") + Esc("1;37;40m") + "Name: " + Esc("0m") + Esc("1;7f") +
                               Esc("1;37;40m") + "a" + Esc("0m") + Esc("1;8f") + Esc("1;37;40m") +
                               "b" + Esc("0m"));
  EXPECT_EQ(line.writes, 1);  // the idle turn after it sent nothing
}

TEST_F(WaitingTest, AnInputWaitsForTheCallerAndTheKeyboard) {
  line.waitHandle = 7;
  door.GetInput({.timeoutSecs = 1});
  EXPECT_THAT(clock.waitHandles, Each(::testing::Contains(7)));
}

// With no caller nothing reads the line, so waiting on it could only wake
// the loop for nothing.
TEST_F(WaitingTest, ALocalInputDoesNotWaitOnTheLine) {
  session.localOnly = 1;
  line.waitHandle = 7;
  door.GetInput({.timeoutSecs = 1});
  EXPECT_THAT(clock.waitHandles, Each(Not(::testing::Contains(7))));
}

TEST_F(WaitingTest, APauseIsOneWaitOfItsLength) {
  door.Pause(3);
  EXPECT_THAT(clock.waitLengths, ElementsAre(3000));
}

// A byte from the caller would end a wait on the line at once, and again
// at every wait after it, since a pause does not read it.
TEST_F(WaitingTest, APauseDoesNotWaitOnTheLine) {
  line.waitHandle = 7;
  door.Pause(3);
  door.Pause(3, PauseKeys::LocalKeyEnds);
  EXPECT_THAT(clock.waitHandles, Each(Not(::testing::Contains(7))));
  EXPECT_TRUE(clock.waitHandles.front().empty());
}

TEST_F(WaitingTest, APauseAcrossMidnightEndsOnTime) {
  clock.Set({2026, 12, 22, 23, 59, 59});
  door.Pause(3);
  EXPECT_THAT(clock.waitLengths, ElementsAre(3000));
}

TEST_F(WaitingTest, APauseThatALocalKeyEndsIsOverWhenAKeyIsThere) {
  console.Press("x");
  door.Pause(2, PauseKeys::LocalKeyEnds);
  EXPECT_EQ(clock.waits, 0);
  EXPECT_TRUE(console.keys.empty());
}

TEST_F(WaitingTest, APauseSendsWhatIsPendingBeforeItWaits) {
  door.Display("bye", {.row = 1, .col = 1});
  std::string sentAtWait;
  clock.atEachWait = [&] { sentAtWait = line.sent; };
  door.Pause(1);
  EXPECT_EQ(sentAtWait, Esc("1;1f") + Esc("1;37;40m") + "bye" + Esc("0m"));
}

}  // namespace
}  // namespace vyndar
