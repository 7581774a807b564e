// The session log VYNDAR.LOG: a line when a program starts and one when it
// ends, saying how; appended by every node, never holding the password.

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "tests/door/dropfile_fixture.h"

namespace vyndar {
namespace {

class SessionLogTest : public DropFileTest {
 protected:
  SessionLogTest() {
    line.Close();
    // DoorInit writes the log's start line with the program's name in it, so the name is set
    // before a test calls it.
    session.programName = "vyndar10";
    session.doorTitle = "Vyndar Dralhune";
  }

  // A DOOR.SYS caller on standard input/output, started as the BBS does.
  void StartCaller() {
    const std::string dropFile = PutFixture("hosts/mystic/remote-lf/DOOR.SYS");
    system.arguments = {Put("vyndar.cfg", dropFile + "\nNorthern Relay BBS\nMarla\nStone\n"),
                        "/FD"};
    door.DoorInit();
  }

  std::vector<std::string> LogLines() {
    // Splits at LF only, so a CR before it would stay on the line and fail the exact comparisons.
    std::istringstream log(Written("VYNDAR.LOG"));
    std::vector<std::string> lines;
    for (std::string text; std::getline(log, text);) lines.push_back(text);
    return lines;
  }
};

TEST_F(SessionLogTest, StartAndFarewell) {
  StartCaller();
  SessionEndCode([&] { door.DoorExit(CallEnd::Farewell); });
  const auto lines = LogLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "2026-03-21 21:07:33 vyndar10 node 3 start: DOOR.SYS " +
                          (directory / "DOOR.SYS").string() +
                          ", line standard I/O, caller Ada Quinn");
  EXPECT_EQ(lines[1], "2026-03-21 21:07:33 vyndar10 node 3 end: farewell");
  EXPECT_EQ(Written("VYNDAR.LOG").find("S3CR3T"), std::string::npos);
}

TEST_F(SessionLogTest, EachEndSaysHow) {
  const struct {
    const char* how;
    std::function<void(Door&)> end;
  } cases[] = {
      {"carrier loss", [](Door& door) { door.CarrierLost(); }},
      {"hang-up", [](Door& door) { door.DoorExit(CallEnd::HangUp); }},
      {"silent end", [](Door& door) { door.DoorExit(CallEnd::Silent); }},
      {"keyboard time-out",
       [](Door& door) {
         door.session.keyboardTimeout = 180;
         // Key times are kept in seconds, while the clock gives milliseconds. The last key is put
         // 200 seconds back, past the 180 allowed.
         door.session.lastKeyTime = door.PlatformClock().MonotonicMilliseconds() / 1000 - 200;
         door.CheckTime();
       }},
      {"time used up",
       [](Door& door) {
         door.session.minutesLeft = 1;
         door.CheckTime();
       }},
      {"error 53 at 30 (see VOZIZO.ERR)", [](Door& door) { door.ErrorTrap(53, 30); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    // The log is appended to, so without this a later round would find the lines of the rounds
    // before it and the count of two would fail.
    std::filesystem::remove(directory / "VYNDAR.LOG");
    // A fresh session drops the program's name too, so it is set again before StartCaller.
    session = DoorSession{};
    session.programName = "vyndar2";
    StartCaller();
    // ErrorTrap leaves by AbortedByError and DoorExit by SessionEnded, so both are caught as
    // expected ways out; returning normally is the failure.
    try {
      c.end(door);
      ADD_FAILURE() << "the program did not end";
    } catch (const SessionEnded&) {
    } catch (const AbortedByError&) {
    }
    const auto lines = LogLines();
    ASSERT_EQ(lines.size(), 2u);
    // After the date and time, which the end's own pauses move on.
    EXPECT_EQ(lines[1].substr(20), std::string("vyndar2 node 3 end: ") + c.how);
  }
}

TEST_F(SessionLogTest, LocalSessionAndOneLinePerEventWhateverTheNameHolds) {
  system.arguments = {"LOCAL"};
  door.DoorInit();
  // Called directly, this writes its line and returns, so the same session can go on to log
  // another start.
  door.LogSessionEnd("hand-off to vyndar2");
  // CR and LF each become a question mark; written raw, the LF would split the entry and give four
  // lines.
  session.callerName = "Ada\r\nQuinn";
  door.LogSessionStart();
  const auto lines = LogLines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(
      lines[0],
      "2026-03-21 21:07:33 vyndar10 node 1 start: no drop file, line none (local), caller SysOp");
  EXPECT_EQ(lines[1], "2026-03-21 21:07:33 vyndar10 node 1 end: hand-off to vyndar2");
  EXPECT_EQ(lines[2],
            "2026-03-21 21:07:33 vyndar10 node 1 start: no drop file, line none (local), "
            "caller Ada??Quinn");
}

}  // namespace
}  // namespace vyndar
