// The PCBoard drop files: PCBOARD.SYS with PCBOARD.DAT and the BBS's user
// file (kind 1), USERS.SYS beside PCBOARD.SYS (kind 2), read into the
// session and written back record by record, with the caller log after a
// hang-up. The records are built here byte by byte.

#include <gtest/gtest.h>

#include "door/dropfile/readers.h"
#include "tests/door/dropfile_fixture.h"

namespace vyndar {
namespace {

// Little-endian 16-bit bytes.
std::string Le16(int value) {
  // The low byte comes first: 785 is 0x0311 and gives 0x11, 0x03. The braces build the string from
  // two characters, so a zero byte is kept and the result is two bytes long even for small values.
  return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}

// Overwrites as many bytes as it is given, at an offset counted from 0. The record keeps its
// length only while the bytes end inside it; a longer text would make it grow.
void Place(std::string& record, std::size_t offset, const std::string& bytes) {
  record.replace(offset, bytes.size(), bytes);
}

// A text cut or padded with `pad` to `length`.
std::string Padded(const std::string& text, std::size_t length, char pad = ' ') {
  // substr cuts a long text, resize fills a short one, so the field has exactly the wanted length
  // and cannot spill into its neighbour.
  std::string field = text.substr(0, length);
  field.resize(length, pad);
  return field;
}

// Builds the 128-byte record over blanks, so a field that is not placed reads as blank. The
// connect rate is a parameter because the reader treats a local and an empty one differently.
std::string PcboardSys(const std::string& connectRate = "19200") {
  std::string record(128, ' ');
  // Four flags of two characters each: "-1", " 0", "-1", " 0". Offset 8 after them stays blank and
  // is read as an empty exit flag.
  Place(record, 0, "-1 0-1 0");
  Place(record, 9, "-1Y");
  Place(record, 13, Padded("38400", 5));
  Place(record, 18, Padded(connectRate, 5));
  Place(record, 23, Le16(2));
  Place(record, 25, Padded("JO", 15));
  Place(record, 40, Padded("HUNTER2", 12));
  // 785 minutes after midnight is 13 x 60 + 5, the same moment as the text 13:05 at offset 56.
  Place(record, 52, Le16(785));
  Place(record, 54, Le16(10));
  Place(record, 56, "13:05");
  Place(record, 61, Le16(60));
  Place(record, 63, Le16(100));
  // The text stands at the right of its four characters here; the write-back is expected to move
  // it to the left.
  Place(record, 80, "  EN");
  Place(record, 84, Padded("JO SMITH", 25));
  Place(record, 109, Le16(45));
  // The node number is one binary byte, whereas the port at offset 125 is the digit as text.
  Place(record, 111, std::string(1, '\x04'));
  Place(record, 125, "2");
  return record;
}

// The filler dots make a stray write visible: the write-back tests compare the whole record, so a
// changed byte outside the expected fields fails them.
std::string UserFileRecord() {
  std::string record(400, '.');
  Place(record, 25, Padded("Oslo, NO", 24));
  Place(record, 61, Padded("555-2222", 13));
  Place(record, 74, Padded("555-1111", 13));
  Place(record, 87, "950228");
  Place(record, 98, "NY");
  Place(record, 107, std::string(1, '\x1e'));  // security level 30
  Place(record, 108, Le16(12));
  Place(record, 110, std::string(1, '\x19'));  // page length 25
  Place(record, 111, Le16(2));
  Place(record, 113, Le16(9));
  Place(record, 123, Padded("USER COMMENT", 30));
  Place(record, 185, "950301");
  return record;
}

// The version and the file length vary independently, so a test can combine a version with a file
// too short for it.
std::string UsersSys(int version = 1500, std::size_t length = 285) {
  std::string record(285, '\0');
  Place(record, 0, Le16(version));
  Place(record, 40, Padded("JO SMITH", 26, '\0'));
  Place(record, 66, Padded("Oslo, NO", 25, '\0'));
  Place(record, 91, Padded("hunter2", 13, '\0'));
  Place(record, 104, Padded("555-2222", 14));
  Place(record, 118, Padded("555-1111", 14));
  Place(record, 134, "00:00 ");
  Place(record, 140, "\x01Z");
  Place(record, 145, Le16(30));
  Place(record, 147, Le16(12));
  Place(record, 149, std::string(1, '\x19'));
  Place(record, 150, Le16(2));
  Place(record, 152, Le16(9));
  Place(record, 158, Padded("COMMENT", 31, '\0'));
  Place(record, 220, Le16(7));
  Place(record, 258, "1");
  // The alias takes the last 26 bytes, offsets 259 to 284, so a file of 258 bytes has none of it.
  Place(record, 259, Padded("JOJO", 26, '\0'));
  // Cut only after every field is placed, because replace throws when its offset lies beyond the
  // end of the string.
  record.resize(length);
  return record;
}

class PcboardTest : public DropFileTest {
 protected:
  // PCBOARD.DAT of 119 lines naming the user file and the caller log.
  void PutPcboardDat(int lines = 119) {
    std::string text;
    for (int line = 1; line <= lines; ++line) {
      text += line == 29   ? (directory / "USERS").string()
              : line == 30 ? (directory / "CALLER").string()
                           : "line " + std::to_string(line);
      text += "\r\n";
    }
    Put("PCBOARD.DAT", text);
  }

  // PCBOARD.SYS names user record 2, counted from 1, so a first record of 400 filler bytes stands
  // before the caller's.
  void PutUserFile() { Put("USERS", std::string(400, 'x') + UserFileRecord()); }

  void PutKind1(const std::string& connectRate = "19200") {
    Put("PCBOARD.SYS", PcboardSys(connectRate));
    PutPcboardDat();
    PutUserFile();
  }

  // USERS.SYS is read together with the kind 1 files, so these are needed as well.
  void PutKind2(const std::string& usersSys = UsersSys()) {
    PutKind1();
    Put("USERS.SYS", usersSys);
  }

  // Skips the first record, which belongs to another user.
  std::string UserRecordWritten() { return Written("USERS").substr(400); }
};

TEST_F(PcboardTest, PcboardSysFillsTheSessionWithTheUserRecord) {
  PutKind1();
  ReadDropFile((directory / "PCBOARD.SYS").string());
  EXPECT_EQ(session.dropFileKind, KIND_PCBOARD_SYS);
  EXPECT_EQ(session.localDisplay, -1);
  EXPECT_EQ(session.printerOn, 0);
  EXPECT_EQ(session.pageBell, -1);
  EXPECT_EQ(session.callerAlarm, 0);
  EXPECT_EQ(session.pcbExitFlag, "");
  EXPECT_EQ(session.errorCorrecting, 1);
  EXPECT_EQ(session.graphicsText, "Y");
  EXPECT_EQ(session.colourMode, -1);
  EXPECT_EQ(session.lockedBaudText, "38400");
  EXPECT_EQ(session.baudText, "19200");
  EXPECT_EQ(session.userRecord, 2);
  EXPECT_EQ(session.isSysop, 0);
  EXPECT_EQ(session.firstName, "JO");
  EXPECT_EQ(session.password, "HUNTER2");
  EXPECT_EQ(session.logonMinute, 785);
  EXPECT_EQ(session.minutesUsed, 10);
  EXPECT_EQ(session.logonTime, "13:05");
  // The record holds 100; the session keeps the limit multiplied by 1024.
  EXPECT_EQ(session.downloadLimit, 100 * 1024);
  EXPECT_EQ(session.callerName, "JO SMITH");
  EXPECT_EQ(session.minutesAllowed, 45);
  EXPECT_EQ(session.nodeNumber, 4);
  EXPECT_EQ(session.comPort, 2);
  EXPECT_EQ(session.usersFilePath, (directory / "USERS").string());
  EXPECT_EQ(session.callerLogPath, (directory / "CALLER").string());
  // From the user file:
  EXPECT_EQ(session.location, "Oslo, NO");
  EXPECT_EQ(session.dataPhone, "555-2222");
  EXPECT_EQ(session.homePhone, "555-1111");
  // The user file stores year, month, day: 950228 becomes 02-28-95.
  EXPECT_EQ(session.lastCallDate, "02-28-95");
  EXPECT_EQ(session.securityLevel, 30);
  EXPECT_EQ(session.timesOn, 12);
  EXPECT_EQ(session.pageLength, 25);
  EXPECT_EQ(session.uploadCount, 2);
  EXPECT_EQ(session.downloadCount, 9);
}

TEST_F(PcboardTest, LocalConnectRateIsALocalSession) {
  PutKind1("Local");
  ReadDropFile((directory / "PCBOARD.SYS").string());
  EXPECT_EQ(session.baudText, "LOCAL");
}

TEST_F(PcboardTest, EmptyConnectRateEndsTheProgramSilently) {
  // The empty rate becomes five blanks in the record. The program ends with code 0, without a beep
  // and with the local screen as a new one.
  PutKind1("");
  EXPECT_EQ(SessionEndCode([&] { ReadDropFile((directory / "PCBOARD.SYS").string()); }), 0);
  EXPECT_EQ(console.beeps, 0);
  EXPECT_EQ(console.Screen(), ScreenModel());
}

TEST_F(PcboardTest, PcboardDatThatEndsEarlyIsInputPastEnd) {
  PutKind1();
  PutPcboardDat(118);
  try {
    ReadDropFile((directory / "PCBOARD.SYS").string());
    // Without this line the test would pass when nothing is thrown.
    ADD_FAILURE() << "PCBOARD.DAT of 118 lines was taken";
  } catch (const RuntimeFailure& failure) {
    EXPECT_EQ(failure.code(), ERR_INPUT_PAST_END);
  }
}

TEST_F(PcboardTest, PcboardSysWriteBackChangesOnlyItsFields) {
  PutKind1();
  ReadDropFile((directory / "PCBOARD.SYS").string());
  session.minutesLeft = 33;
  session.minutesUsed = 22;
  session.printerOn = -1;
  door.WriteBackDropFile();

  std::string expected = PcboardSys();
  Place(expected, 0, "-1-1-1 0 ");  // the printer switched on, the blank exit flag
  Place(expected, 54, Le16(22));
  Place(expected, 80, "EN  ");
  // The field read as the minutes allowed, 45, is written back with the minutes left.
  Place(expected, 109, Le16(33));
  EXPECT_EQ(Written("PCBOARD.SYS"), expected);
}

TEST_F(PcboardTest, UserRecordWriteBackStoresLargeLevelsAs255) {
  PutKind1();
  ReadDropFile((directory / "PCBOARD.SYS").string());
  // 300 does not fit in the single byte at offset 107; its low byte alone would be 44, a much
  // lower level.
  session.securityLevel = 300;
  session.timesOn = 13;
  door.WriteBackDropFile();

  std::string expected = UserFileRecord();
  Place(expected, 107, "\xff");
  Place(expected, 108, Le16(13));
  EXPECT_EQ(UserRecordWritten(), expected);
  EXPECT_EQ(Written("USERS").substr(0, 400), std::string(400, 'x'));
}

TEST_F(PcboardTest, HangUpWritesANewPcboardSysAndTheCallerLog) {
  PutKind1();
  // The file has 138 bytes: two whole records of 64 and ten bytes of a third. The new records must
  // start at byte 128, so the log stays aligned to 64.
  Put("CALLER4", std::string(64 * 2 + 10, '-'));  // a torn last record is written over
  ReadDropFile((directory / "PCBOARD.SYS").string());
  session.doorTitle = "Vyndar Dralhune";
  session.minutesUsed = 22;
  session.pcbExitFlag = "X";
  session.hangUp = 1;
  door.WriteBackDropFile();

  // After a hang-up the old fields are gone: nine characters of flags, the exit flag last, then
  // 119 blanks make up the 128 bytes.
  EXPECT_EQ(Written("PCBOARD.SYS"), "-1 0-1 0X" + std::string(119, ' '));
  // 62 characters and CR LF make one log record of 64 bytes.
  const auto record = [](const std::string& text) { return Padded(text, 62) + "\r\n"; };
  EXPECT_EQ(Written("CALLER4"), std::string(128, '-') +
                                    record("      Logged off from (Vyndar Dralhune)") +
                                    record("      Minutes Used: 22") +
                                    record("03-21-26 (21:07) (4) JO SMITH Off Normally") +
                                    std::string(62, '*') + "\r\n");
}

TEST_F(PcboardTest, UsersSysFillsTheCallerWithItsAlias) {
  PutKind2();
  ReadDropFile((directory / "USERS.SYS").string());
  EXPECT_EQ(session.dropFileKind, KIND_USERS_SYS);
  EXPECT_EQ(session.usersSysVersion, 1500);
  EXPECT_EQ(session.callerName, "JO SMITH");
  EXPECT_EQ(session.location, "Oslo, NO");
  // PCBOARD.SYS has this in capitals, so the lower case shows that the value of USERS.SYS wins.
  EXPECT_EQ(session.password, "hunter2");
  EXPECT_EQ(session.dataPhone, "555-2222");
  EXPECT_EQ(session.homePhone, "555-1111");
  EXPECT_EQ(session.securityLevel, 30);
  EXPECT_EQ(session.timesOn, 12);
  EXPECT_EQ(session.pageLength, 25);
  EXPECT_EQ(session.aliasName, "JOJO");
  // From PCBOARD.SYS and the user file:
  EXPECT_EQ(session.firstName, "JO");
  EXPECT_EQ(session.minutesAllowed, 45);
  EXPECT_EQ(session.lastCallDate, "02-28-95");
  // The record is kept whole for the write-back, which must return the bytes it does not change.
  EXPECT_EQ(session.kept.usersSysRecord.size(), 285u);
}

TEST_F(PcboardTest, UsersSysHangUpWriteBack) {
  PutKind2();
  ReadDropFile((directory / "USERS.SYS").string());
  session.timeAdjust = -5;
  session.minutesUsed = 20;
  session.securityLevel = 31;
  session.hangUp = 1;
  door.WriteBackDropFile();

  std::string expected = UsersSys();
  Place(expected, 39, "\x01");
  // Today, 21 March 2026: (126 x 36525) \ 100 + 21 + 59.
  Place(expected, 132, Le16(46021 + 21 + 59));
  Place(expected, 134, "21:07 ");
  Place(expected, 145, Le16(31));
  // The adjustment and the minutes used are added to the 7 already in the record: -5 + 7 + 20 =
  // 22.
  Place(expected, 220, Le16(-5 + 7 + 20));
  // The user file's date at offset 185, 1 March 1995: (95 x 36525) \ 100 + 1 + 59.
  Place(expected, 222, Le16(34698 + 1 + 59));
  // The alias was read with zero bytes behind it and goes back padded with blanks.
  Place(expected, 259, Padded("JOJO", 26));
  EXPECT_EQ(Written("USERS.SYS"), expected);

  std::string userRecord = UserFileRecord();
  // The bytes 1 and Z at offset 140 of USERS.SYS arrive here as Y and Z, in place of the N and Y
  // the user file had.
  Place(userRecord, 98, "YZ");
  Place(userRecord, 107, "\x1f");
  // The user file's own comment is replaced by the one from USERS.SYS, cut from 31 to 30
  // characters.
  Place(userRecord, 123, Padded("COMMENT", 30));
  EXPECT_EQ(UserRecordWritten(), userRecord);
}

TEST_F(PcboardTest, LocalHangUpOnUsersSysWritesNoCallerLog) {
  PutKind2();
  ReadDropFile((directory / "USERS.SYS").string());
  session.localOnly = 1;
  session.hangUp = 1;
  door.WriteBackDropFile();
  EXPECT_FALSE(std::filesystem::exists(directory / "CALLER4"));
}

TEST_F(PcboardTest, UsersSysLayouts) {
  const struct {
    const char* name;
    std::string bytes;
    const char* alias;
  } cases[] = {
      {"long layout", UsersSys(1500, 285), "JOJO"},
      {"short layout", UsersSys(1400, 285), ""},
      {"long version, short file", UsersSys(1500, 258), ""},
      {"a file shorter than any layout", UsersSys(1500, 100), ""},
  };
  for (const auto& c : cases) {
    // A fresh session for each case, so that the alias of the first cannot carry over into those
    // that must have none.
    session = DoorSession{};
    PutKind2(c.bytes);
    ReadDropFile((directory / "USERS.SYS").string());
    EXPECT_EQ(session.aliasName, c.alias) << c.name;
    door.WriteBackDropFile();
    // The file goes back at the length it was read with, neither filled up nor cut, whatever the
    // version says.
    EXPECT_EQ(Written("USERS.SYS").size(), c.bytes.size()) << c.name;
  }
}

TEST_F(PcboardTest, UsersSysWithoutAWholePcboardSysIsRefused) {
  for (const std::string& pcboardSys : {std::string(), PcboardSys().substr(0, 100)}) {
    // Removes the file of the previous round, so the first case really has no PCBOARD.SYS; the
    // second has one of 100 bytes instead of 128.
    std::filesystem::remove(directory / "PCBOARD.SYS");
    if (!pcboardSys.empty()) Put("PCBOARD.SYS", pcboardSys);
    Put("USERS.SYS", UsersSys());
    std::string screenDuringWait;
    // The message is copied during the wait, while it is still on the screen; the checks run only
    // after the session has ended.
    clock.onWait = [&] {
      screenDuringWait = console.Screen().RowText(console.Screen().CursorRow());
      return false;
    };
    EXPECT_EQ(SessionEndCode([&] { ReadDropFile((directory / "USERS.SYS").string()); }), 0);
    EXPECT_TRUE(screenDuringWait.starts_with("Error reading PCBOARD.SYS"));
  }
}

TEST_F(PcboardTest, PcboardSysOfAnotherHostRunsWithoutTheBbsFiles) {
  // Sixteen bytes more than the 128 of the usual record, and neither PCBOARD.DAT nor a user file
  // beside it. The session then starts with the user file's fields at their empty values.
  Put("PCBOARD.SYS", PcboardSys() + std::string(16, '\0'));
  ReadDropFile((directory / "PCBOARD.SYS").string());
  EXPECT_EQ(session.callerName, "JO SMITH");
  EXPECT_EQ(session.location, "");
  EXPECT_EQ(session.securityLevel, 0);
  session.minutesLeft = 33;
  door.WriteBackDropFile();
  const std::string written = Written("PCBOARD.SYS");
  EXPECT_EQ(written.size(), 144u);
  // The extra bytes must survive the write-back unchanged.
  EXPECT_EQ(written.substr(128), std::string(16, '\0'));
}

}  // namespace
}  // namespace vyndar
