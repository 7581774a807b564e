// A pause does not hold the end of a call whose caller is gone: a hang-up
// signal ends the pause's wait, and what follows it (mostly DoorExit with
// the drop-file write-back) comes at once.

#include <gmock/gmock.h>

#include "tests/door/door_fixture.h"

namespace vyndar {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class CallerGonePauseTest : public DoorTest {};

TEST_F(CallerGonePauseTest, APauseEndsAtOnceWhenTheCallerIsGone) {
  line.carrier = false;
  door.Pause(3);
  door.Pause(4, PauseKeys::LocalKeyEnds);
  EXPECT_THAT(clock.waitLengths, IsEmpty());
}

// The hang-up turns the carrier watch off while it pauses between its steps.
TEST_F(CallerGonePauseTest, APauseWithTheCarrierWatchOffRunsItsLength) {
  line.carrier = false;
  line.SetCarrierWatch(false);
  door.Pause(2);
  EXPECT_THAT(clock.waitLengths, ElementsAre(2000));
}

TEST_F(CallerGonePauseTest, ALocalSessionPausesWhateverTheLineSays) {
  session.localOnly = 1;
  line.carrier = false;
  door.Pause(2);
  EXPECT_THAT(clock.waitLengths, ElementsAre(2000));
}

TEST_F(CallerGonePauseTest, TheKeyboardTimeOutEndsWithoutItsPauseWhenTheCallerIsGone) {
  session.keyboardTimeout = 60;
  clock.At(61, [this] { line.carrier = false; });
  const int exitCode = SessionEndCode([this] { door.GetInput({}); });
  EXPECT_EQ(exitCode, 0);
  EXPECT_NE(Sent().find("Keyboard timeout"), std::string::npos);
  EXPECT_EQ(clock.waitedMs, 61000);  // and not the 3-second pause after the message
}

}  // namespace
}  // namespace vyndar
