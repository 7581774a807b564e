// How a session ends when something else ends it first: the last action a
// program asked for (the simulator's unfinished mission) runs once, before
// the end, and cannot end the call a second time; the error trap still
// writes the drop file back, logs the failure's own text, and the session
// log has one end line.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/outcome.h"
#include "tests/door/session_fixture.h"

namespace vyndar {
namespace {

using SessionEndTest = SessionTest;

TEST_F(SessionEndTest, TheLastActionRunsOnceBeforeTheFarewellAndTheWriteBack) {
  StartSession();
  std::vector<std::string> seen;
  door.BeforeCallEnds([&] {
    seen.push_back(line.sent.find("Thank you for using") == std::string::npos ? "before farewell"
                                                                              : "after farewell");
    seen.push_back(DoorSysLine(16) == "12" ? "drop file as read" : "drop file written");
  });
  EXPECT_THROW(door.DoorExit(CallEnd::Farewell), SessionEnded);
  EXPECT_EQ(seen, (std::vector<std::string>{"before farewell", "drop file as read"}));
}

TEST_F(SessionEndTest, ATakenBackLastActionDoesNotRun) {
  StartSession();
  int runs = 0;
  door.BeforeCallEnds([&] { ++runs; });
  door.BeforeCallEnds({});
  EXPECT_THROW(door.DoorExit(CallEnd::Silent), SessionEnded);
  EXPECT_EQ(runs, 0);
}

// The carrier is gone as the call ends: the action's own check of it ends
// nothing a second time; what the action had done stays done, and the
// first end goes on with one farewell, one write-back and one log line.
TEST_F(SessionEndTest, ACallEndInsideTheLastActionBreaksOnlyTheActionOff) {
  StartSession();
  int reachedAfterTheCheck = 0;
  door.BeforeCallEnds([&] {
    line.carrier = false;
    door.CarrierLost();
    ++reachedAfterTheCheck;
  });
  EXPECT_THROW(door.DoorExit(CallEnd::Farewell, "the sysop ended the call (F8)"), SessionEnded);
  EXPECT_EQ(reachedAfterTheCheck, 0);
  EXPECT_EQ(DoorSysLine(16), "12");  // written back
  const auto log = LinesOf("VYNDAR.LOG");
  ASSERT_EQ(log.size(), 2u);
  EXPECT_TRUE(log[1].ends_with("end: the sysop ended the call (F8)")) << log[1];
}

TEST_F(SessionEndTest, AFailureOfTheLastActionIsLoggedAndTheCallStillEnds) {
  StartSession();
  door.BeforeCallEnds([] {
    throw RuntimeFailure(ERR_PERMISSION_DENIED, 190, "cannot open Mscore.dat: Permission denied");
  });
  clock.AdvanceSeconds(5 * 60);
  EXPECT_THROW(door.DoorExit(CallEnd::Silent), SessionEnded);
  EXPECT_EQ(DoorSysLine(19), "40");
  EXPECT_EQ(Written("VOZIZO.ERR"),
            "VedeDerav: ERROR #  70  AT LINE  190  ON 03-21-2026 AT 21:12:33 - "
            "cannot open Mscore.dat: Permission denied\r\n");
}

// A failure after the start: the notice, the line in the error log with the
// failure's text, the drop file back with the time really left, and the
// error's end line as the session's only one.
TEST_F(SessionEndTest, TheErrorTrapWritesTheDropFileBackAndTheFailuresText) {
  StartSession();
  door.HandleSysopKey(Key::Extended(SCAN_UP));  // Up: five minutes more
  clock.AdvanceSeconds(12 * 60);
  EXPECT_THROW(
      door.ErrorTrap(ERR_PERMISSION_DENIED, 190, "cannot open Mscore.dat: Permission denied"),
      AbortedByError);
  EXPECT_EQ(DoorSysLine(18), std::to_string((45 + 5 - 12) * 60));
  EXPECT_EQ(DoorSysLine(19), "38");
  const std::string errors = Written("VOZIZO.ERR");
  EXPECT_TRUE(errors.starts_with("VedeDerav: ERROR #  70  in Line 190  ON 03-21-2026 AT "))
      << errors;
  EXPECT_TRUE(errors.ends_with(" - cannot open Mscore.dat: Permission denied\r\n")) << errors;
  const auto log = LinesOf("VYNDAR.LOG");
  ASSERT_EQ(log.size(), 2u);
  EXPECT_TRUE(log[1].ends_with("end: error 70 at 190 (see VOZIZO.ERR)")) << log[1];
}

TEST_F(SessionEndTest, TheErrorTrapLeavesADropFileItNeverReadWholeAsTheBbsWroteIt) {
  const std::string asWritten = Written("DOOR.SYS");
  EXPECT_THROW(door.ErrorTrap(ERR_INPUT_PAST_END, 10), AbortedByError);  // before DoorInit
  EXPECT_EQ(Written("DOOR.SYS"), asWritten);

  system.arguments.push_back("LOCAL");  // the sysop's own session has no drop file
  StartSession();
  EXPECT_THROW(door.ErrorTrap(ERR_INPUT_PAST_END, 10), AbortedByError);
  EXPECT_EQ(Written("DOOR.SYS"), asWritten);
}

// The write-back itself fails (its directory is gone): the error trap's
// line is the one end line, and the write-back is not tried again.
TEST_F(SessionEndTest, AWriteBackThatFailsGivesOneEndLine) {
  StartSession();
  session.dropFilePath = (directory / "gone" / "DOOR.SYS").string();
  try {
    door.DoorExit(CallEnd::Farewell);
    ADD_FAILURE() << "the write-back did not fail";
  } catch (const RuntimeFailure& failure) {
    EXPECT_THROW(door.ErrorTrap(failure.code(), failure.location(), failure.text()),
                 AbortedByError);
  }
  const auto log = LinesOf("VYNDAR.LOG");
  ASSERT_EQ(log.size(), 2u);
  EXPECT_NE(log[1].find("end: error "), std::string::npos) << log[1];
  EXPECT_EQ(LinesOf("VOZIZO.ERR").size(), 1u);
}

}  // namespace
}  // namespace vyndar
