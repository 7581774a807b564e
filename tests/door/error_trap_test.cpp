// ErrorTrap: the notice on the local console, the line in VOZIZO.ERR and
// the end of the run.

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/door/door_fixture.h"

namespace vyndar {
namespace {

// ErrorTrap ends by throwing AbortedByError, so Trap catches it and hands it back, and a test can
// go on to check the screen, the clock and the log. ErrorLog opens the log by a relative name, so
// it depends on the working directory of the test.
class ErrorTrapTest : public DoorTest {
 protected:
  // Runs ErrorTrap and returns what it threw.
  AbortedByError Trap(int code, int location) {
    try {
      door.ErrorTrap(code, location);
    } catch (const AbortedByError& aborted) {
      return aborted;
    }
    // Reached only when ErrorTrap returns normally. The failure is recorded, and the empty value
    // lets the test run on.
    ADD_FAILURE() << "ErrorTrap did not throw AbortedByError";
    return {};
  }
  static std::string ErrorLog() {
    // Binary mode keeps the CR LF line ends as they are. A log that cannot be opened gives an
    // empty string.
    std::ifstream log("VOZIZO.ERR", std::ios::binary);
    std::ostringstream bytes;
    bytes << log.rdbuf();
    return bytes.str();
  }
};

TEST_F(ErrorTrapTest, ShowsTheErrorAndLogsItAfterTheTwoSecondPause) {
  clock.Set({1994, 12, 21, 11, 23, 43});
  const AbortedByError aborted = Trap(53, 30);
  EXPECT_EQ(aborted.code, 53);
  EXPECT_EQ(aborted.location, 30);
  // The stamp is taken after the pause: 11:23:43 plus two seconds is 11:23:45.
  EXPECT_EQ(ErrorLog(), "VedeDerav: ERROR #  53  in Line 30  ON 12-21-1994 AT 11:23:45\r\n");

  const ScreenModel& screen = console.Screen();
  EXPECT_EQ(screen.RowText(20).substr(19, 31), "File not found  Aborting.......");
  EXPECT_EQ(screen.At(20, 20).attr, MakeAttribute(12, 0, true));
  // "File not found" fills columns 20 to 33 and two blanks follow, so column 36 is the A of
  // "Aborting", which has its own colour.
  EXPECT_EQ(screen.At(20, 36).attr, MakeAttribute(15, 0));
  EXPECT_EQ(console.beeps, 1);
  // The notice is for the local console; the caller is sent nothing.
  EXPECT_EQ(Sent(), "");
}

TEST_F(ErrorTrapTest, TheNoticeReplacesTheWholeLocalScreen) {
  console.Screen().Put(3, 3, "old text", 7);
  Trap(9, 0);
  EXPECT_EQ(console.Screen().RowText(3), std::string(80, ' '));
  EXPECT_EQ(console.Screen().At(8, 20).ch, '#');  // the top of the large E
  EXPECT_EQ(console.Screen().At(8, 20).attr, MakeAttribute(15, 4, true));
}

TEST_F(ErrorTrapTest, TextsOfTheCodes) {
  const std::pair<int, const char*> cases[] = {
      {9, "Subscript out of range"}, {61, "Disk Full"},       {62, "Input Past End"},
      {76, "Path not found"},        {99, "Undefined error"}, {0, "Undefined error"}};
  for (const auto& [code, text] : cases) {
    Trap(code, 0);
    // The comparison stops at the length of the expected text, because "Aborting" follows it at a
    // column that varies with that length.
    EXPECT_EQ(console.Screen().RowText(20).substr(19, std::string(text).size()), text) << code;
  }
}

TEST_F(ErrorTrapTest, AnUndefinedCodeIsLoggedAsItIs) {
  Trap(99, -4);
  EXPECT_EQ(ErrorLog(), "VedeDerav: ERROR #  99  in Line-4  ON 12-22-2026 AT 12:00:02\r\n");
}

TEST_F(ErrorTrapTest, LinesAreAppendedOldestFirst) {
  Trap(53, 30);
  Trap(62, 7);
  // The test clock runs on between the two calls, so their pauses end at 12:00:02 and 12:00:04.
  EXPECT_EQ(ErrorLog(),
            "VedeDerav: ERROR #  53  in Line 30  ON 12-22-2026 AT 12:00:02\r\n"
            "VedeDerav: ERROR #  62  in Line 7  ON 12-22-2026 AT 12:00:04\r\n");
}

TEST_F(ErrorTrapTest, ALocalKeyEndsThePauseEarly) {
  // The key is waiting before the trap starts, so no time passes and the stamp stays at 12:00:00.
  console.Press(" ");
  Trap(53, 30);
  EXPECT_EQ(clock.waitedMs, 0);
  EXPECT_THAT(ErrorLog(), ::testing::EndsWith("AT 12:00:00\r\n"));
}

TEST_F(ErrorTrapTest, TheLogIsWrittenWithTheLocalDisplayOff) {
  session.localDisplay = 0;
  Trap(53, 30);
  EXPECT_FALSE(ErrorLog().empty());
}

TEST_F(ErrorTrapTest, ALogThatCannotBeWrittenStillEndsTheRun) {
  // A directory of the log's name makes opening the log for writing fail. The code that comes back
  // must still be the 61 passed in, not one for the failed log.
  std::filesystem::create_directory("VOZIZO.ERR");
  const AbortedByError aborted = Trap(61, 12);
  EXPECT_EQ(aborted.code, 61);
}

}  // namespace
}  // namespace vyndar
