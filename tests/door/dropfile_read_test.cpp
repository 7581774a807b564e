// Reading each kind of drop file through GetSys: the fields each format
// fills, the values kept for the write-back, and the files that are short,
// missing, garbage or written the way hosts on this system write them.

#include <gtest/gtest.h>

#include "door/dropfile/readers.h"
#include "tests/door/dropfile_fixture.h"

namespace vyndar {
namespace {

using DropFileReadTest = DropFileTest;

// The fixture file passes through ReadDropFile, which sets the path and calls GetSys, so the kind
// is found from the file name alone and the fields are then checked in the session.
TEST_F(DropFileReadTest, DoorSysFillsTheCallerAndConnection) {
  ReadDropFile(PutFixture("dropfiles/doorsys/DOOR.SYS"));
  EXPECT_EQ(session.dropFileKind, KIND_DOOR_SYS);
  EXPECT_EQ(session.comPortText, "COM2:");
  EXPECT_EQ(session.comPort, 2);
  EXPECT_EQ(session.baudText, "19200");
  EXPECT_EQ(session.nodeNumber, 5);
  EXPECT_EQ(session.lockedBaudText, "38400");
  EXPECT_EQ(session.localDisplay, -1);
  EXPECT_EQ(session.printerOn, 0);
  EXPECT_EQ(session.pageBell, -1);
  EXPECT_EQ(session.callerAlarm, 0);
  EXPECT_EQ(session.callerName, "Jo Smith");
  EXPECT_EQ(session.location, "Oslo, NO");
  EXPECT_EQ(session.homePhone, "555-1111");
  EXPECT_EQ(session.dataPhone, "555-2222");
  EXPECT_EQ(session.password, "hunter2");
  EXPECT_EQ(session.securityLevel, 30);
  EXPECT_EQ(session.timesOn, 12);
  EXPECT_EQ(session.lastCallDate, "02-28-95");
  EXPECT_EQ(session.minutesAllowed, 45);
  EXPECT_EQ(session.graphicsText, "GR");
  EXPECT_EQ(session.colourMode, -1);
  EXPECT_EQ(session.pageLength, 25);
  EXPECT_EQ(session.userRecord, 9);
  EXPECT_EQ(session.isSysop, 0);
  // The expected value is 1 here and in the SFDOORS and USERINFO tests, but -1 in the CALLINFO and
  // TRIBBS tests. Code that reads this field has to allow for both.
  EXPECT_EQ(session.errorCorrecting, 1);
  EXPECT_EQ(session.logonTime, "13:05");
  // Logon times are held twice, as text and as minutes since midnight: 13:05 is 13 * 60 + 5 = 785.
  EXPECT_EQ(session.logonMinute, 13 * 60 + 5);
  EXPECT_EQ(session.localOnly, 0);
  ASSERT_EQ(session.kept.lines.size(), 52u);
  // Kept lines are the raw text, not parsed numbers. 4294967295 does not fit a signed 32-bit
  // field, and the blanks before the 7 below would be lost in a number, yet both must survive for
  // the write-back.
  EXPECT_EQ(session.kept.Line(31), "4294967295");
  EXPECT_EQ(session.kept.Line(24), "   7");
}

// The two-line file ends long before the logon time, so the reader falls back on the clock, which
// the fixture's constructor sets to 21:07:33. The seconds are dropped.
TEST_F(DropFileReadTest, DoorSysWithoutLine44TakesTheLogonTimeFromTheClock) {
  ReadDropFile(Put("DOOR.SYS", "COM1:\r\n2400\r\n"));
  EXPECT_EQ(session.logonTime, "21:07");
  EXPECT_EQ(session.logonMinute, 21 * 60 + 7);
}

TEST_F(DropFileReadTest, CallInfoFillsTheCallerAndConnection) {
  ReadDropFile(PutFixture("dropfiles/callinfo/CALLINFO.BBS"));
  EXPECT_EQ(session.dropFileKind, KIND_CALLINFO);
  EXPECT_EQ(session.callerName, "Jo Smith");
  EXPECT_EQ(session.baudText, "9600");
  EXPECT_EQ(session.location, "Oslo, NO");
  EXPECT_EQ(session.securityLevel, 30);
  EXPECT_EQ(session.minutesAllowed, 45);
  EXPECT_EQ(session.graphicsText, "COLOR");
  EXPECT_EQ(session.colourMode, -1);
  EXPECT_EQ(session.password, "hunter2");
  EXPECT_EQ(session.userRecord, 9);
  EXPECT_EQ(session.minutesUsed, 20);
  EXPECT_EQ(session.logonTime, "13:05");
  EXPECT_EQ(session.logonMinute, 785);
  EXPECT_EQ(session.homePhone, "555-1111");
  EXPECT_EQ(session.lastCallDate, "02-28-95");
  EXPECT_EQ(session.timesOn, 12);
  EXPECT_EQ(session.pageLength, 25);
  EXPECT_EQ(session.uploadCount, 2);
  EXPECT_EQ(session.downloadCount, 9);
  EXPECT_EQ(session.comPortText, "COM2:");
  EXPECT_EQ(session.comPort, 2);
  EXPECT_EQ(session.lockedBaudText, "38400");
  EXPECT_EQ(session.errorCorrecting, -1);
  EXPECT_EQ(session.nodeNumber, 4);
  EXPECT_EQ(session.localDisplay, -1);
  EXPECT_EQ(session.localOnly, 0);
}

// Codes 0 to 4 stand for fixed rates and 5 for a local session. An unlisted code such as 7 is
// passed through as the rate text. The port is COM1 in each case, so the 1 in localOnly for code 5
// comes from the rate code and not from the port.
TEST_F(DropFileReadTest, CallInfoRateCodes) {
  const struct {
    const char* code;
    const char* baudText;
    int16_t localOnly;
  } cases[] = {{"0", "2400", 0},  {"1", "300", 0},   {"2", "1200", 0}, {"3", "9600", 0},
               {"4", "19200", 0}, {"5", "LOCAL", 1}, {"7", "7", 0}};
  for (const auto& c : cases) {
    // A fresh session for each case keeps the LOCAL state of code 5 from leaking into the case
    // after it.
    session = DoorSession{};
    ReadDropFile(Put("CALLINFO.BBS", std::string("Jo\r\n") + c.code + "\r\n" +
                                         std::string(26, '\n') + "COM1:\r\n"));
    EXPECT_EQ(session.baudText, c.baudText) << c.code;
    EXPECT_EQ(session.localOnly, c.localOnly) << c.code;
  }
}

TEST_F(DropFileReadTest, CallInfoOf30LinesHasNode1AndNoLockedRate) {
  std::string lines;
  for (int i = 1; i <= 30; ++i) lines += i == 29 ? "COM1:\r\n" : "9\r\n";
  ReadDropFile(Put("CALLINFO.BBS", lines));
  EXPECT_EQ(session.nodeNumber, 1);
  EXPECT_EQ(session.lockedBaudText, "");
}

// The contents are the same in each case, so only the character before the dot can decide the
// node. A digit counts as itself, a letter as 10 plus its place after A (B is 11, Z is 10 + 25 =
// 35), and a name without either means node 1.
TEST_F(DropFileReadTest, DorinfoTakesTheNodeFromItsName) {
  const struct {
    const char* name;
    int16_t node;
  } cases[] = {{"DORINFO1.DEF", 1},
               {"DORINFO3.DEF", 3},
               {"DORINFO.DEF", 1},
               {"dorinfo7.def", 7},
               // Nodes 10 to 35 by a letter, in either case.
               {"DORINFOA.DEF", 10},
               {"dorinfob.def", 11},
               {"DORINFOz.DEF", 35},
               {"dorinfo.def", 1}};
  for (const auto& c : cases) {
    session = DoorSession{};
    ReadDropFile(Put(c.name, "BBS\r\nA\r\nB\r\nCOM1\r\n2400 BAUD,N,8,1\r\n"));
    EXPECT_EQ(session.nodeNumber, c.node) << c.name;
  }
}

TEST_F(DropFileReadTest, DorinfoFillsTheCallerAndConnection) {
  ReadDropFile(PutFixture("dropfiles/dorinfo/DORINFO3.DEF"));
  EXPECT_EQ(session.dropFileKind, KIND_DORINFO);
  EXPECT_EQ(session.comPortText, "COM2");
  EXPECT_EQ(session.comPort, 2);
  EXPECT_EQ(session.baudText, "19200");
  EXPECT_EQ(session.lockedBaudText, "19200");
  EXPECT_EQ(session.firstName, "JO");
  EXPECT_EQ(session.lastName, "SMITH");
  EXPECT_EQ(session.callerName, "JO SMITH");
  EXPECT_EQ(session.location, "Oslo, NO");
  EXPECT_EQ(session.colourMode, -1);
  EXPECT_EQ(session.securityLevel, 30);
  EXPECT_EQ(session.minutesAllowed, 45);
  // The 3 comes from the name DORINFO3.DEF.
  EXPECT_EQ(session.nodeNumber, 3);
  EXPECT_EQ(session.isSysop, 0);
  EXPECT_EQ(session.timesOn, 1);
  EXPECT_EQ(session.lastCallDate, "01-01-80");
  // This is the time on the fixture's clock, 21:07.
  EXPECT_EQ(session.logonTime, "21:07");
}

TEST_F(DropFileReadTest, DorinfoWithoutAPortIsTheSysopAtTheConsole) {
  // COM0 means no port, and that outweighs the 2400 BAUD on the next line: both rate texts become
  // LOCAL and the caller counts as the sysop. The bare line feeds are accepted as line ends too.
  ReadDropFile(Put("DORINFO1.DEF", "BBS\nA\nB\nCOM0\n2400 BAUD,N,8,1\n0\nMARLA\nSTONE\n"));
  EXPECT_EQ(session.baudText, "LOCAL");
  EXPECT_EQ(session.localOnly, 1);
  EXPECT_EQ(session.isSysop, 1);
  EXPECT_EQ(session.lockedBaudText, "LOCAL");
}

TEST_F(DropFileReadTest, SfDoorsFillsTheCallerAndConnection) {
  ReadDropFile(PutFixture("dropfiles/sfdoors/SFDOORS.DAT"));
  EXPECT_EQ(session.dropFileKind, KIND_SFDOORS);
  EXPECT_EQ(session.userRecord, 9);
  EXPECT_EQ(session.callerName, "JO SMITH");
  EXPECT_EQ(session.password, "hunter2");
  EXPECT_EQ(session.firstName, "JO");
  EXPECT_EQ(session.baudText, "19200");
  EXPECT_EQ(session.comPort, 2);
  EXPECT_EQ(session.minutesAllowed, 45);
  EXPECT_EQ(session.ansiMode, -1);
  EXPECT_EQ(session.colourMode, -1);
  EXPECT_EQ(session.securityLevel, 30);
  EXPECT_EQ(session.uploadCount, 2);
  EXPECT_EQ(session.downloadCount, 9);
  EXPECT_EQ(session.logonTime, "12:34");
  EXPECT_EQ(session.logonMinute, 12 * 60 + 34);
  EXPECT_EQ(session.errorCorrecting, 1);
  EXPECT_EQ(session.nodeNumber, 4);
  EXPECT_EQ(session.homePhone, "555-1111");
  EXPECT_EQ(session.location, "Oslo, NO");
  // This matches the date on the fixture's clock, 21 March 2026, written as month, day and
  // two-digit year.
  EXPECT_EQ(session.lastCallDate, "03-21-26");
  EXPECT_EQ(session.timesOn, 1);
}

TEST_F(DropFileReadTest, SfDoorsLogonTimesAreWrittenWithoutLeadingZeros) {
  const struct {
    const char* seconds;
    const char* logonTime;
    int16_t logonMinute;
  } cases[] = {{"45240", "12:34", 754}, {"3600", "1:0", 60}, {"0", "0:0", 0}};
  for (const auto& c : cases) {
    std::string lines = "1\r\nJO\r\npw\r\nJO\r\n0\r\n";
    for (int line = 6; line <= 14; ++line) lines += "0\r\n";
    ReadDropFile(Put("SFDOORS.DAT", lines + c.seconds + "\r\n"));
    EXPECT_EQ(session.logonTime, c.logonTime) << c.seconds;
    EXPECT_EQ(session.logonMinute, c.logonMinute) << c.seconds;
    EXPECT_EQ(session.baudText, "LOCAL");
  }
}

TEST_F(DropFileReadTest, UserInfoCompletesTheDoorSysBesideIt) {
  // The DOOR.SYS must be in place before the read, because the reader opens it first and then lays
  // the USERINFO.DAT values over it.
  PutFixture("dropfiles/userinfo/DOOR.SYS");
  ReadDropFile(PutFixture("dropfiles/userinfo/USERINFO.DAT"));
  EXPECT_EQ(session.dropFileKind, KIND_USERINFO);
  // Reading the DOOR.SYS along the way must not leave its path or kind in the session; both still
  // belong to USERINFO.DAT.
  EXPECT_EQ(session.dropFilePath, (directory / "USERINFO.DAT").string());
  EXPECT_EQ(session.callerName, "JO SMITH");
  EXPECT_EQ(session.baudText, "19200");
  EXPECT_EQ(session.errorCorrecting, 1);
  EXPECT_EQ(session.logonTime, "13:05");
  EXPECT_EQ(session.minutesAllowed, 50);
  EXPECT_EQ(session.aliasName, "JOJO");
  // From the DOOR.SYS:
  EXPECT_EQ(session.location, "Oslo, NO");
  EXPECT_EQ(session.securityLevel, 30);
  EXPECT_EQ(session.nodeNumber, 5);
  EXPECT_EQ(session.kept.lines.size(), 19u);
}

TEST_F(DropFileReadTest, TriBbsFillsTheCallerAndTheSysop) {
  ReadDropFile(PutFixture("dropfiles/tribbs/TRIBBS.SYS"));
  EXPECT_EQ(session.dropFileKind, KIND_TRIBBS);
  EXPECT_EQ(session.userRecord, 9);
  EXPECT_EQ(session.callerName, "Jo Smith");
  EXPECT_EQ(session.firstName, "Jo");
  EXPECT_EQ(session.password, "hunter2");
  EXPECT_EQ(session.securityLevel, 30);
  EXPECT_EQ(session.ansiMode, -1);
  EXPECT_EQ(session.colourMode, 0);
  EXPECT_EQ(session.minutesAllowed, 45);
  EXPECT_EQ(session.nodeNumber, 4);
  EXPECT_EQ(session.comPort, 2);
  EXPECT_EQ(session.baudText, "19200");
  EXPECT_EQ(session.lockedBaudText, "38400");
  EXPECT_EQ(session.errorCorrecting, -1);
  EXPECT_EQ(session.sysopName, "Marla Stone");
  // The first and last names are cut from the full sysop name at the blank.
  EXPECT_EQ(session.sysopFirstName, "Marla");
  EXPECT_EQ(session.sysopLastName, "Stone");
}

TEST_F(DropFileReadTest, GtUserLineIsCutAtItsBlanks) {
  // The clock has to be set before the read, since the minutes left are worked out from it while
  // the line is parsed.
  clock.Set({2026, 3, 21, 13, 20, 0});
  ReadDropFile(PutFixture("dropfiles/gtuser/GTUSER.BBS"));
  EXPECT_EQ(session.dropFileKind, KIND_GTUSER);
  EXPECT_EQ(session.securityLevel, 52);
  EXPECT_EQ(session.firstName, "JO");
  EXPECT_EQ(session.lastName, "SMITH");
  EXPECT_EQ(session.callerName, "JO SMITH");
  EXPECT_EQ(session.isSysop, 1);
  EXPECT_EQ(session.lockedBaudText, "38400");
  EXPECT_EQ(session.baudText, "19200");
  EXPECT_EQ(session.colourMode, -1);
  EXPECT_EQ(session.lastCallDate, "02-28-95");
  EXPECT_EQ(session.logonTime, "13:05");
  // The smaller of 60 and 45, less the 15 minutes since logon.
  EXPECT_EQ(session.minutesAllowed, 30);
}

// The scale runs backwards through each group: z to a give 1 to 26, Z to A 27 to 52, and 9 to 0 53
// to 62. A character outside these groups gives 63.
TEST_F(DropFileReadTest, GtUserSecurityLetters) {
  const struct {
    char letter;
    int32_t level;
  } cases[] = {{'z', 1}, {'a', 26}, {'Z', 27}, {'A', 52}, {'9', 53}, {'0', 62}, {'#', 63}};
  for (const auto& c : cases) {
    ReadDropFile(Put("GTUSER.BBS", std::string(1, c.letter) + " JO SMITH\r\n"));
    EXPECT_EQ(session.securityLevel, c.level) << c.letter;
  }
}

TEST_F(DropFileReadTest, GtUserTimeCountsAcrossMidnight) {
  clock.Set({2026, 3, 21, 0, 5, 0});
  ReadDropFile(Put("GTUSER.BBS", "A JO SMITH SY LOCAL ANSI 02-28-95 60 45 23:50"));
  // From 23:50 to 00:05 is 5 - 1430 = -1425 minutes, which needs a day of 1440 added to become 15.
  // Without that the caller would gain time instead of losing it.
  EXPECT_EQ(session.minutesAllowed, 45 - 15);
  EXPECT_EQ(session.baudText, "LOCAL");
  EXPECT_EQ(session.localOnly, 1);
}

// Ports 1 to 15 are accepted with or without COM and the colon, and with blanks around them. Zero,
// empty text, 16 and words that are no port all become port 0, which makes the session local and
// replaces the 2400 of the file with LOCAL.
TEST_F(DropFileReadTest, PortTexts) {
  const struct {
    const char* text;
    int16_t comPort;
    int16_t localOnly;
  } cases[] = {{"COM1:", 1, 0},  {"COM1", 1, 0}, {"1", 1, 0},  {"COM15:", 15, 0},
               {"COM0:", 0, 1},  {"COM0", 0, 1}, {"0", 0, 1},  {"", 0, 1},
               {"COM16:", 0, 1}, {"junk", 0, 1}, {" 2 ", 2, 0}};
  for (const auto& c : cases) {
    session = DoorSession{};
    ReadDropFile(Put("DOOR.SYS", std::string(c.text) + "\n2400\n"));
    EXPECT_EQ(session.comPort, c.comPort) << '"' << c.text << '"';
    EXPECT_EQ(session.localOnly, c.localOnly) << '"' << c.text << '"';
    EXPECT_EQ(session.baudText, c.localOnly == 1 ? "LOCAL" : "2400") << '"' << c.text << '"';
  }
}

// On a file system that tells case apart, the reader has to look for the name in another case. The
// session still keeps the path as configured, not the one found on disk.
TEST_F(DropFileReadTest, LowerCaseNamesAreFoundAndTheConfiguredNameIsKept) {
  Put("door.sys", "COM1:\n2400\n8\n2\n");
  const std::string configured = (directory / "DOOR.SYS").string();
  ReadDropFile(configured);
  EXPECT_EQ(session.dropFileKind, KIND_DOOR_SYS);
  EXPECT_EQ(session.nodeNumber, 2);
  EXPECT_EQ(session.dropFilePath, configured);
}

// Each case holds the same four lines, so the count of 4 shows that neither a final line end nor a
// lone Ctrl-Z adds a fifth line, and that a last line without an end is not lost.
TEST_F(DropFileReadTest, LineEndsAndCtrlZAreNotPartOfTheLines) {
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"LF", "COM1:\n2400\n8\n3\n"},
      {"CR LF", "COM1:\r\n2400\r\n8\r\n3\r\n"},
      {"mixed", "COM1:\r\n2400\n8\r\n3\n"},
      {"no end on the last line", "COM1:\n2400\n8\n3"},
      {"Ctrl-Z", "COM1:\r\n2400\r\n8\r\n3\r\n\x1a"},
  };
  for (const auto& c : cases) {
    session = DoorSession{};
    ReadDropFile(Put("DOOR.SYS", c.bytes));
    EXPECT_EQ(session.comPortText, "COM1:") << c.name;
    EXPECT_EQ(session.baudText, "2400") << c.name;
    EXPECT_EQ(session.nodeNumber, 3) << c.name;
    EXPECT_EQ(session.kept.lines.size(), 4u) << c.name;
  }
}

TEST_F(DropFileReadTest, LinesBeyondTheFormatAreNotKept) {
  std::string lines;
  for (int i = 1; i <= 60; ++i) lines += std::to_string(i) + "\r\n";
  ReadDropFile(Put("DORINFO1.DEF", lines));
  EXPECT_EQ(session.kept.lines.size(), 13u);
}

TEST_F(DropFileReadTest, ShortEmptyAndGarbageFilesGiveEmptyFields) {
  // The explicit length is needed because the text starts with a zero byte, at which a constructor
  // taking a plain C string would stop and give an empty string.
  const std::string garbage("\x00\xff\x1b[2J\r\r\n\xfe\x01 9999999999999999999999 -\n\n\xff", 34);
  for (const char* name :
       {"DOOR.SYS", "CALLINFO.BBS", "DORINFO1.DEF", "SFDOORS.DAT", "TRIBBS.SYS", "GTUSER.BBS"}) {
    for (const std::string& bytes : {std::string(), std::string("\r\n"), garbage}) {
      // Without the reset, values from the previous file could hide a field that a short file
      // leaves unset.
      session = DoorSession{};
      EXPECT_NO_THROW(ReadDropFile(Put(name, bytes))) << name;
      EXPECT_LE(session.minutesAllowed, 32767) << name;
    }
  }
  session = DoorSession{};
  ReadDropFile(Put("DOOR.SYS", ""));
  EXPECT_EQ(session.callerName, "");
  EXPECT_EQ(session.securityLevel, 0);
  // An empty file has no port text, which counts as no port and so as a local session.
  EXPECT_EQ(session.localOnly, 1);
}

TEST_F(DropFileReadTest, NumbersTooLargeForTheirFieldStopAtItsEnd) {
  ReadDropFile(
      Put("DORINFO1.DEF", "B\nA\nB\nCOM1\n2400 BAUD\n0\nJO\nX\nY\n1\n4294967295\n99999\n"));
  EXPECT_EQ(session.securityLevel, 2147483647);
  EXPECT_EQ(session.minutesAllowed, 32767);
}

// Error 53 is the same for each format, so the location is what tells which reader failed.
TEST_F(DropFileReadTest, MissingDropFileIsError53WithTheFormatsLocation) {
  const struct {
    const char* name;
    int location;
  } cases[] = {{"CALLINFO.BBS", 20},
               {"DOOR.SYS", 30},
               {"DORINFO1.DEF", 40},
               {"GTUSER.BBS", 45},
               {"TRIBBS.SYS", 73},
               {"SFDOORS.DAT", 120},
               {"PCBOARD.SYS", 50},
               {"DOOR32.SYS", 32},
               // USERINFO.DAT completes the DOOR.SYS beside it, which is read first.
               {"userinfo/USERINFO.DAT", 75}};
  // With this file present the first read succeeds, and the failure comes from USERINFO.DAT with
  // location 75 rather than from DOOR.SYS with 30. It lies in a subdirectory, so the DOOR.SYS case
  // above still finds nothing.
  Put("userinfo/DOOR.SYS", "COM1:\r\n");
  for (const auto& c : cases) {
    session = DoorSession{};
    try {
      ReadDropFile((directory / c.name).string());
      // Reached only if the read returns normally; without it a case that raised no error would
      // pass unnoticed.
      ADD_FAILURE() << c.name << " did not fail";
    } catch (const AbortedByError& error) {
      EXPECT_EQ(error.code, 53) << c.name;
      EXPECT_EQ(error.location, c.location) << c.name;
    }
  }
}

TEST_F(DropFileReadTest, MissingDropFileIsShownBeforeTheErrorTrap) {
  // The notice stays on the screen for the 4 seconds before the error trap
  // takes it over.
  std::string screenDuringWait;
  // The hook runs during waits and keeps only the first non-empty copy of row 19, since the error
  // trap later draws over the screen.
  clock.onWait = [&] {
    if (screenDuringWait.empty()) screenDuringWait = console.Screen().RowText(19);
    return false;
  };
  EXPECT_THROW(ReadDropFile((directory / "DOOR.SYS").string()), AbortedByError);
  // The notice is 27 characters long and starts at offset 19 of the row. If no wait had filled the
  // string, substr would throw and the test would fail.
  EXPECT_EQ(screenDuringWait.substr(19, 27), "Error reading System File!!");
  EXPECT_GE(console.beeps, 1);
}

TEST_F(DropFileReadTest, UnknownDropFileNameEndsTheProgramWithTheList) {
  // The file is never created: the name alone is rejected, before an open could raise error 53.
  // The read ends the program, so it runs inside SessionEndCode, which returns the exit code.
  const int code = SessionEndCode([&] { ReadDropFile((directory / "EXITINFO.BBS").string()); });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(console.beeps, 1);
  const ScreenModel& screen = console.Screen();
  std::string text;
  // The rows are joined with line ends, so a message may stand on any row, but each searched piece
  // must lie within a single row.
  for (int row = 1; row <= 25; ++row) text += screen.RowText(row) + "\n";
  EXPECT_NE(text.find("Configuration error!  You must specify the path to one of the following:"),
            std::string::npos);
  EXPECT_NE(text.find("USERS.SYS, PCBOARD.SYS, DOOR.SYS, CALLINFO.BBS, USERINFO.DAT,"),
            std::string::npos);
  EXPECT_NE(text.find("DORINFOx.DEF, SFDOORS.DAT, GTUSER.BBS, TRIBBS.SYS or DOOR32.SYS"),
            std::string::npos);
  // The list stays up for 3 seconds in total before the program ends, measured on the test clock.
  EXPECT_EQ(clock.waitedMs, 3000);
}

}  // namespace
}  // namespace vyndar
