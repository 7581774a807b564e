// Waiting never spins: an idle input blocks until the next whole second,
// the output of a turn goes out in one write before the wait, and a pause
// is one wait of its whole length.

#include <gmock/gmock.h>

#include "tests/door/door_fixture.h"

namespace vyndar {
namespace {

using ::testing::ElementsAre;
using ::testing::Each;
using ::testing::Not;

class WaitingTest : public DoorTest {};

TEST_F(WaitingTest, AnIdleInputWaitsOneSecondAtATime) {
  door.GetInput({.timeoutSecs = 10});
  EXPECT_EQ(clock.waitLengths, std::vector<int>(11, 1000));
}

TEST_F(WaitingTest, TheFirstWaitEndsOnTheNextWholeSecond) {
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
  door.Pause(3, true);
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
  door.Pause(2, true);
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
