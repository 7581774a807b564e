// The write-back of the text drop files, byte for byte: each fixture read
// and written back with 33 minutes left must give its ".written" file.

#include <gtest/gtest.h>

#include "door/dropfile_readers.h"
#include "tests/door/dropfile_fixture.h"

namespace vyndar {
namespace {

using DropFileWriteTest = DropFileTest;

TEST_F(DropFileWriteTest, EachKindIsWrittenBackByteForByte) {
  const struct {
    const char* fixture;
    const char* written;
  } cases[] = {
      {"dropfiles/doorsys/DOOR.SYS", "dropfiles/doorsys/DOOR.SYS.written"},
      {"dropfiles/callinfo/CALLINFO.BBS", "dropfiles/callinfo/CALLINFO.BBS.written"},
      {"dropfiles/dorinfo/DORINFO3.DEF", "dropfiles/dorinfo/DORINFO3.DEF.written"},
      {"dropfiles/sfdoors/SFDOORS.DAT", "dropfiles/sfdoors/SFDOORS.DAT.written"},
      {"dropfiles/tribbs/TRIBBS.SYS", "dropfiles/tribbs/TRIBBS.SYS.written"},
  };
  for (const auto& c : cases) {
    session = DoorSession{};
    const std::string path = PutFixture(c.fixture);
    ReadDropFile(path);
    session.minutesLeft = 33;
    session.minutesUsed = 32;
    door.WriteBackDropFile();
    EXPECT_EQ(ReadBytes(path), ReadBytes(FixturePath(c.written))) << c.fixture;
  }
}

TEST_F(DropFileWriteTest, UserInfoRecordsAHangUpInLine16) {
  PutFixture("dropfiles/userinfo/DOOR.SYS");
  const std::string doorSys = ReadBytes(directory / "DOOR.SYS");
  const std::string path = PutFixture("dropfiles/userinfo/USERINFO.DAT");
  ReadDropFile(path);
  session.minutesLeft = 33;
  session.hangUp = 1;
  door.WriteBackDropFile();
  EXPECT_EQ(ReadBytes(path), ReadBytes(FixturePath("dropfiles/userinfo/USERINFO.DAT.hungup")));
  EXPECT_EQ(ReadBytes(directory / "DOOR.SYS"), doorSys);
}

TEST_F(DropFileWriteTest, MinutesLeftAfterTwelveMinutesInTheDoor) {
  ReadDropFile(PutFixture("dropfiles/doorsys/DOOR.SYS"));
  session.minutesLeft = 45 - 12;
  door.WriteBackDropFile();
  EXPECT_NE(Written("DOOR.SYS").find("\r\n02-28-95\r\n1980\r\n33\r\nGR\r\n"), std::string::npos);

  ReadDropFile(PutFixture("dropfiles/dorinfo/DORINFO3.DEF"));
  session.minutesLeft = 45 - 12;
  door.WriteBackDropFile();
  EXPECT_TRUE(Written("DORINFO3.DEF").ends_with("\r\n 30\r\n 33\r\n-1\r\n"));
}

TEST_F(DropFileWriteTest, DoorSysOf31LinesComesBackWith32) {
  std::string lines;
  for (int i = 1; i <= 31; ++i) lines += (i == 1 ? std::string("COM1:") : std::to_string(i)) + "\n";
  ReadDropFile(Put("DOOR.SYS", lines));
  door.WriteBackDropFile();
  const std::string written = Written("DOOR.SYS");
  EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 32);
  EXPECT_TRUE(written.ends_with("\n31\n\n"));
}

TEST_F(DropFileWriteTest, DoorSysEndsAfterLine33WhenLine34IsEmpty) {
  std::string lines;
  for (int i = 1; i <= 33; ++i) lines += std::to_string(i) + "\r\n";
  ReadDropFile(Put("DOOR.SYS", lines + "\r\n35\r\n"));
  door.WriteBackDropFile();
  const std::string written = Written("DOOR.SYS");
  EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 33);
  EXPECT_TRUE(written.ends_with("\r\n32\r\n33\r\n"));
}

TEST_F(DropFileWriteTest, LocalSessionsWriteTheirOwnPortAndRate) {
  ReadDropFile(Put("DORINFO1.DEF", "BBS\nA\nB\nCOM0\n0 BAUD\n0\nMARLA\nSTONE\nHERE\n1\n100\n60\n"));
  door.WriteBackDropFile();
  EXPECT_EQ(Written("DORINFO1.DEF"), "BBS\nA\nB\nCOM0\n0 BAUD\n0\nMARLA\nSTONE\nHERE\n1\n 100\n 0\n");

  ReadDropFile(Put("CALLINFO.BBS", "SYSOP\n5\n"));
  door.WriteBackDropFile();
  EXPECT_TRUE(Written("CALLINFO.BBS").starts_with("SYSOP\n5\n"));
}

TEST_F(DropFileWriteTest, CallInfoRateOutsideTheCodesIsWrittenAsItCame) {
  ReadDropFile(Put("CALLINFO.BBS", "Jo\r\n6\r\n" + std::string(26, '\n') + "COM1:\r\n"));
  door.WriteBackDropFile();
  EXPECT_TRUE(Written("CALLINFO.BBS").starts_with("Jo\r\n6\r\n"));
}

TEST_F(DropFileWriteTest, GtUserAndKind5WriteNothing) {
  const std::string line = "A JO SMITH SY 38400,19200 ANSI 02-28-95 60 45 13:05";
  ReadDropFile(Put("GTUSER.BBS", line));
  door.WriteBackDropFile();
  EXPECT_EQ(Written("GTUSER.BBS"), line);

  session.dropFileKind = 5;
  door.WriteBackDropFile();
  EXPECT_EQ(console.beeps, 0);
}

TEST_F(DropFileWriteTest, NoDropFileReadShowsTheWriteError) {
  session.dropFileKind = 0;
  door.WriteBackDropFile();
  EXPECT_EQ(console.beeps, 1);
  EXPECT_EQ(console.Screen().RowText(20).substr(19, 27), "Error writing System File!!");
  EXPECT_EQ(console.Screen().At(8, 20).ch, '#');
  EXPECT_EQ(clock.waitedMs, 4000);
}

TEST_F(DropFileWriteTest, WriteBackIsAtomicAndLeavesNoTemporaryFile) {
  ReadDropFile(PutFixture("dropfiles/tribbs/TRIBBS.SYS"));
  door.WriteBackDropFile();
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory),
                          std::filesystem::directory_iterator()),
            1);
}

TEST_F(DropFileWriteTest, AWriteBackThatFailsIsARuntimeFailure) {
  ReadDropFile(PutFixture("dropfiles/tribbs/TRIBBS.SYS"));
  session.dropFilePath = (directory / "gone" / "TRIBBS.SYS").string();
  try {
    door.WriteBackDropFile();
    ADD_FAILURE() << "the write-back did not fail";
  } catch (const RuntimeFailure& failure) {
    EXPECT_EQ(failure.location(), LOCATION_TRIBBS);
    EXPECT_EQ(std::string(failure.what()).find("hunter2"), std::string::npos);
  }
}

}  // namespace
}  // namespace vyndar
