// One visit, one session: what a program hands on to the one that takes
// its place (VYNDAR_VISIT), and what is refused; the caller's minutes and
// the sysop's changes going on across the change of program.

#include <gtest/gtest.h>

#include <string>

#include "door/visit.h"
#include "platform/key.h"
#include "tests/door/session_fixture.h"

namespace vyndar {
namespace {

constexpr int PID = 4242;  // FakeSystem's process id

Key SysopKey(int scanCode) { return Key::Extended(static_cast<uint8_t>(scanCode)); }

// A session as the sysop and the caller left it in the front end.
DoorSession Changed() {
  DoorSession session;
  session.doorStartMonotonicMs = 1'000'000;
  session.doorStartMinute = 23 * 60 + 58;
  session.timeAdjust = -15;
  session.securityLevel = 52;
  session.printerOn = -1;
  session.pageBell = 0;
  session.callerAlarm = -1;
  session.localDisplay = 0;
  session.pcbExitFlag = "X";
  session.callerChoseColour = 1;
  session.password = "hunter2";
  return session;
}

TEST(VisitTextTest, WhatIsHandedOnComesBackWholeAndNeverHoldsThePassword) {
  const std::string text = VisitText(Changed(), PID);
  EXPECT_EQ(text,
            "pid=4242 start=1000000 minute=1438 adjust=-15 level=52 printer=-1 page=0 alarm=-1 "
            "display=0 exit=X colour=1");
  EXPECT_EQ(text.find("hunter2"), std::string::npos);

  DoorSession next;  // as the next program has it from the drop file
  next.securityLevel = 30;
  next.printerOn = 0;
  next.pageBell = -1;
  next.localDisplay = -1;
  next.colourMode = 0;
  ASSERT_TRUE(TakeVisit(text, PID, 1'000'000 + 60'000, next));
  EXPECT_EQ(next.doorStartMonotonicMs, 1'000'000);
  EXPECT_EQ(next.doorStartMinute, 23 * 60 + 58);
  EXPECT_EQ(next.timeAdjust, -15);
  EXPECT_EQ(next.securityLevel, 52);
  EXPECT_EQ(next.printerOn, -1);
  EXPECT_EQ(next.pageBell, 0);
  EXPECT_EQ(next.callerAlarm, -1);
  EXPECT_EQ(next.localDisplay, 0);
  EXPECT_EQ(next.pcbExitFlag, "X");
  EXPECT_EQ(next.callerChoseColour, 1);
  EXPECT_EQ(next.colourMode, -1);
}

TEST(VisitTextTest, PcboardsExitRequestTakenBackOrNeverMadeStaysTheDropFilesOwn) {
  const struct {
    const char* flag;      // as the sysop left it
    const char* dropFile;  // as the next program reads it
    const char* taken;
  } cases[] = {{" ", "X", " "}, {"N", " ", "N"}, {"", "", ""}, {"?", "?", "?"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.flag + "\"");
    DoorSession left = Changed();
    left.pcbExitFlag = c.flag;
    DoorSession next;
    next.pcbExitFlag = c.dropFile;
    ASSERT_TRUE(TakeVisit(VisitText(left, PID), PID, 1'000'000, next));
    EXPECT_EQ(next.pcbExitFlag, c.taken);
  }
}

// Anything not made for this process, or not read whole and sound, leaves
// the session as the drop file started it.
TEST(VisitTextTest, AValueNotMadeForThisProcessOrNotSoundIsNotTaken) {
  const std::string good = VisitText(Changed(), PID);
  const auto with = [&good](const std::string& from, const std::string& to) {
    std::string text = good;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  const std::string cases[] = {
      "",
      with("pid=4242", "pid=4243"),  // another process left it in the environment
      with("pid=4242", "pid=04242x"),
      with(" level=52", ""),
      good + " extra=1",
      with("level=52 printer=-1", "printer=-1 level=52"),
      with("adjust=-15", "adjust=+15"),
      with("adjust=-15", "adjust=-40000"),
      with("adjust=-15", "adjust=1.5"),
      with("adjust=-15", "adjust="),
      with("minute=1438", "minute=1440"),
      with("level=52", "level=99999999999"),
      with("printer=-1", "printer=1"),
      with("display=0", "display=Y"),
      with("exit=X", "exit=Q"),
      with("colour=1", "colour=2"),
      with("start=1000000", "start=1060001"),      // begun after now
      with("start=1000000", "start=-2000000000"),  // longer ago than minutes count
      with("pid=4242 ", "pid=4242  "),
      with("pid=", "PID="),
      good + std::string(300, ' '),
      with("exit=X", std::string("exit=\x1b")),
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    DoorSession session;
    session.securityLevel = 30;
    session.timeAdjust = 0;
    const std::string before = VisitText(session, PID);
    EXPECT_FALSE(TakeVisit(text, PID, 1'060'000, session));
    EXPECT_EQ(VisitText(session, PID), before);
  }
}

using VisitTest = SessionTest;

// Ten minutes in the front end, with three presses of Up, two of Right and
// F3 there; then the simulator, five minutes: the caller had 45 minutes,
// has used 15 of them and been given 15 more.
TEST_F(VisitTest, TheProgramThatTakesThePlaceGoesOnWithTheVisit) {
  StartSession();
  for (int press = 0; press < 3; ++press) door.HandleSysopKey(SysopKey(SCAN_UP));
  door.HandleSysopKey(SysopKey(SCAN_RIGHT));
  door.HandleSysopKey(SysopKey(SCAN_RIGHT));
  door.HandleSysopKey(SysopKey(SCAN_F1 + 2));  // F3: the printer log on
  clock.AdvanceSeconds(10 * 60);
  system.environment[VISIT_VARIABLE] = VisitText(door.session, PID);

  Door simulator{line, console, clock, system};
  StartSession(simulator);
  EXPECT_EQ(simulator.session.minutesLeft, 45 + 15 - 10);
  EXPECT_EQ(simulator.session.securityLevel, 32);
  EXPECT_EQ(simulator.session.printerOn, -1);
  EXPECT_EQ(simulator.session.doorStartMinute, 21 * 60 + 7);
  clock.AdvanceSeconds(5 * 60);
  simulator.StatusLine();
  EXPECT_EQ(simulator.session.minutesLeft, 45 + 15 - 15);
  EXPECT_EQ(simulator.session.minutesUsed, (21 * 60 + 7) - (13 * 60 + 5) + 15);

  EXPECT_THROW(simulator.DoorExit(CallEnd::Silent), SessionEnded);
  EXPECT_EQ(DoorSysLine(7), "Y");  // printer
  EXPECT_EQ(DoorSysLine(15), "32");
  EXPECT_EQ(DoorSysLine(18), "2700");
  EXPECT_EQ(DoorSysLine(19), "45");
  const auto log = LinesOf("VYNDAR.LOG");
  ASSERT_EQ(log.size(), 3u);  // two starts, one end
  EXPECT_NE(log[1].find("start: DOOR.SYS"), std::string::npos) << log[1];
  EXPECT_TRUE(log[1].ends_with(", the visit goes on")) << log[1];
  EXPECT_TRUE(log[2].ends_with("end: silent end")) << log[2];
}

TEST_F(VisitTest, AValueLeftByAnotherProcessStartsTheSessionAfresh) {
  DoorSession elsewhere = Changed();
  elsewhere.doorStartMonotonicMs = clock.MonotonicMilliseconds();
  system.environment[VISIT_VARIABLE] = VisitText(elsewhere, PID + 1);
  clock.AdvanceSeconds(10 * 60);
  StartSession();
  EXPECT_EQ(session.timeAdjust, 0);
  EXPECT_EQ(session.securityLevel, 30);
  EXPECT_EQ(session.minutesLeft, 45);
  EXPECT_EQ(session.doorStartMonotonicMs, 10 * 60'000);
  EXPECT_FALSE(LinesOf("VYNDAR.LOG").back().ends_with("the visit goes on"));
}

}  // namespace
}  // namespace vyndar
