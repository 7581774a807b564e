// The write-back of the text drop files, byte for byte: each fixture read
// and written back with 33 minutes left must give its ".written" file.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "door/dropfile/readers.h"
#include "tests/door/dropfile_fixture.h"
#include "tests/support/test_users.h"

namespace vyndar {
namespace {

using DropFileWriteTest = DropFileTest;

// The fixture copy is read, then overwritten by the write-back at the same path, so the comparison
// is between that path and the stored ".written" file.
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
    // One session object serves all five cases. Without a fresh one, a field that a reader leaves
    // alone would still hold the previous file's value and reach the next write-back.
    session = DoorSession{};
    const std::string path = PutFixture(c.fixture);
    ReadDropFile(path);
    // The minutes are set after the read, so the write-back sees 33 and 32 whatever the reader
    // stored.
    session.minutesLeft = 33;
    session.minutesUsed = 32;
    door.WriteBackDropFile();
    EXPECT_EQ(ReadBytes(path), ReadBytes(FixturePath(c.written))) << c.fixture;
  }
}

// A DOOR.SYS of mode 0600 (it holds the caller's password on several
// hosts) once came back 0644, and a link came back as a file of its own.
// Run by an unprivileged user, in a host's directory that takes no new
// file: the file is rewritten in place, the error log says so.
TEST_F(DropFileWriteTest, TheWriteBackKeepsTheHostsModeAndLinkAndSaysWhenItRewritesInPlace) {
  // The test needs an unprivileged user because root is not held back by permission bits: the 0555
  // directory below would still accept a new file.
  VYNDAR_TEST_USER_OR_SKIP(doorUser, testing::DOOR_USER);
  // The user must own the directory to create node1, links and the files in them.
  ASSERT_EQ(::chown(directory.c_str(), doorUser->uid, doorUser->gid), 0);
  const std::string real = (directory / "node1/DOOR.SYS").string();
  const std::string link = (directory / "links/DOOR.SYS").string();
  // The body returns an int, and gtest's ASSERT macros need a function returning void. So it only
  // acts, and the checks follow on what is left on disk.
  const int answer = testing::RunAs(*doorUser, [&]() -> int {
    Put("node1/DOOR.SYS", ReadBytes(FixturePath("dropfiles/doorsys/DOOR.SYS")));
    ::chmod(real.c_str(), 0600);
    std::filesystem::create_directory(directory / "links");
    // A relative target is resolved from the directory that holds the link, so from links/ it
    // leads to node1/DOOR.SYS.
    std::filesystem::create_symlink("../node1/DOOR.SYS", link);
    ::chmod((directory / "node1").c_str(), 0555);
    // The session is started through the link. By now node1 has mode 0555: no entry can be added
    // or renamed in it, but its owner can still open the existing 0600 file for writing.
    ReadDropFile(link);
    session.minutesLeft = 33;
    session.minutesUsed = 32;
    door.WriteBackDropFile();
    ::chmod((directory / "node1").c_str(), 0755);
    // node1 is writable again by this point, since a user without privileges cannot remove entries
    // from a 0555 directory.
    return 0;
  });
  ASSERT_EQ(answer, 0);
  EXPECT_EQ(ReadBytes(real), ReadBytes(FixturePath("dropfiles/doorsys/DOOR.SYS.written")));
  struct stat status {};
  ASSERT_EQ(::stat(real.c_str(), &status), 0);
  // The mask drops the file-type bits: a regular file's 0100600 becomes 0600.
  EXPECT_EQ(status.st_mode & 07777, 0600u);
  // is_symlink looks at the link itself, not its target. A new file renamed over this path would
  // have replaced the link.
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  // The note names the path the session was given, which is the link and not the file behind it.
  EXPECT_NE(ReadBytes(directory / "VOZIZO.ERR")
                .find("VedeDerav: NOTE " + link +
                      " rewritten in place: its directory takes no new file (Permission denied)"),
            std::string::npos);
}

TEST_F(DropFileWriteTest, UserInfoRecordsAHangUpInLine16) {
  PutFixture("dropfiles/userinfo/DOOR.SYS");
  // DOOR.SYS lies beside USERINFO.DAT during the read. Its bytes are kept to show that the
  // write-back changes USERINFO.DAT alone.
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
  // Another file has been read into the session since the first write-back, so the minutes are set
  // again.
  session.minutesLeft = 45 - 12;
  door.WriteBackDropFile();
  // A number that is not negative has a blank where the minus sign would stand: " 30" and " 33",
  // but "-1".
  EXPECT_TRUE(Written("DORINFO3.DEF").ends_with("\r\n 30\r\n 33\r\n-1\r\n"));
}

// The lines the DOOR.SYS write-back fills from the session.
const std::set<int> DOOR_SYS_OWNED = {1,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                                      15, 16, 17, 18, 19, 20, 21, 24, 26, 38, 44};

// A DOOR.SYS of `count` lines, each holding its number, except the lines
// left blank; line 1 names the port.
std::vector<std::string> DoorSysOf(int count, const std::set<int>& blank) {
  std::vector<std::string> lines;
  for (int number = 1; number <= count; ++number) {
    lines.push_back(number == 1 ? "COM1:" : blank.contains(number) ? "" : std::to_string(number));
  }
  return lines;
}

// Splits at CR LF. A final line end adds no extra empty line, but a blank last line counts:
// "a\r\n\r\n" gives "a" and "".
std::vector<std::string> LinesOf(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    // When no line end is left, npos - start is still at least as long as the rest, and substr
    // cuts it to what is there.
    lines.push_back(bytes.substr(start, end - start));
    start = end == std::string::npos ? bytes.size() : end + 2;
  }
  return lines;
}

// Hosts leave optional lines blank, and some write more lines than the
// format has: the file comes back with every line the host wrote.
TEST_F(DropFileWriteTest, DoorSysComesBackWithAsManyLinesAsTheHostWrote) {
  const struct {
    int count;
    std::set<int> blank;
  } cases[] = {
      {31, {}},   {32, {}},   {33, {}}, {52, {}}, {52, {33}},         {52, {33, 34}},
      {35, {34}}, {40, {33}}, {60, {}}, {20, {}}, {32, {30, 31, 32}},
  };
  for (const auto& c : cases) {
    session = DoorSession{};
    const std::vector<std::string> before = DoorSysOf(c.count, c.blank);
    std::string bytes;
    for (const std::string& line : before) bytes += line + "\r\n";
    ReadDropFile(Put("DOOR.SYS", bytes));
    session.minutesLeft = 7;
    door.WriteBackDropFile();

    const std::vector<std::string> after = LinesOf(Written("DOOR.SYS"));
    // This has to be an ASSERT: the loop below indexes `after` up to the host's line count.
    ASSERT_EQ(after.size(), before.size()) << c.count << " lines";
    for (int number = 1; number <= c.count; ++number) {
      const auto i = static_cast<std::size_t>(number) - 1;
      if (number == 18) {
        EXPECT_EQ(after[i], "420") << c.count << " lines";  // the seconds left
      } else if (number == 19) {
        EXPECT_EQ(after[i], "7") << c.count << " lines";
      } else if (!DOOR_SYS_OWNED.contains(number)) {
        EXPECT_EQ(after[i], before[i]) << "line " << number << " of " << c.count;
      }
    }
  }
}

TEST_F(DropFileWriteTest, LocalSessionsWriteTheirOwnPortAndRate) {
  // The last line goes from 60 to " 0" because it is filled from session.minutesLeft, which this
  // test does not set, and not from the minutes that were read.
  ReadDropFile(Put("DORINFO1.DEF", "BBS\nA\nB\nCOM0\n0 BAUD\n0\nMARLA\nSTONE\nHERE\n1\n100\n60\n"));
  door.WriteBackDropFile();
  EXPECT_EQ(Written("DORINFO1.DEF"),
            "BBS\nA\nB\nCOM0\n0 BAUD\n0\nMARLA\nSTONE\nHERE\n1\n 100\n 0\n");

  ReadDropFile(Put("CALLINFO.BBS", "SYSOP\n5\n"));
  door.WriteBackDropFile();
  // Just the start is compared, since a CALLINFO.BBS of two lines comes back longer than it was.
  EXPECT_TRUE(Written("CALLINFO.BBS").starts_with("SYSOP\n5\n"));
}

TEST_F(DropFileWriteTest, CallInfoRateOutsideTheCodesIsWrittenAsItCame) {
  ReadDropFile(Put("CALLINFO.BBS", "Jo\r\n6\r\n" + std::string(26, '\n') + "COM1:\r\n"));
  door.WriteBackDropFile();
  EXPECT_TRUE(Written("CALLINFO.BBS").starts_with("Jo\r\n6\r\n"));
}

TEST_F(DropFileWriteTest, CallInfoRateCodesAreWrittenBackAsTheyCame) {
  for (const std::string code : {"0", "1", "2", "3", "4", "5"}) {
    session = DoorSession{};
    const std::string start = "Jo\r\n" + code + "\r\n";
    ReadDropFile(Put("CALLINFO.BBS", start + std::string(26, '\n') + "COM1:\r\n"));
    door.WriteBackDropFile();
    EXPECT_TRUE(Written("CALLINFO.BBS").starts_with(start)) << code;
  }
}

TEST_F(DropFileWriteTest, GtUserAndKind5WriteNothing) {
  const std::string line = "A JO SMITH SY 38400,19200 ANSI 02-28-95 60 45 13:05";
  ReadDropFile(Put("GTUSER.BBS", line));
  door.WriteBackDropFile();
  // The fixture line has no line end, so even an added one would fail the comparison.
  EXPECT_EQ(Written("GTUSER.BBS"), line);

  // The kind is set by hand, without a read. No beep means that kind 5 is passed over silently,
  // unlike kind 0 in the next test, which counts as an error.
  session.dropFileKind = 5;
  door.WriteBackDropFile();
  EXPECT_EQ(console.beeps, 0);
}

TEST_F(DropFileWriteTest, NoDropFileReadShowsTheWriteError) {
  session.dropFileKind = 0;
  door.WriteBackDropFile();
  EXPECT_EQ(console.beeps, 1);
  // RowText is indexed from 0 and At from 1, so offset 19 is column 20.
  EXPECT_EQ(console.Screen().RowText(20).substr(19, 27), "Error writing System File!!");
  EXPECT_EQ(console.Screen().At(8, 20).ch, '#');
  EXPECT_EQ(clock.waitedMs, 4000);
}

TEST_F(DropFileWriteTest, WriteBackIsAtomicAndLeavesNoTemporaryFile) {
  ReadDropFile(PutFixture("dropfiles/tribbs/TRIBBS.SYS"));
  door.WriteBackDropFile();
  // The one entry is the drop file itself; a temporary file left behind would make it two.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory),
                          std::filesystem::directory_iterator()),
            1);
}

TEST_F(DropFileWriteTest, AWriteBackThatFailsIsARuntimeFailure) {
  ReadDropFile(PutFixture("dropfiles/tribbs/TRIBBS.SYS"));
  // The path is changed after the read, so the read succeeds and the write-back meets a directory
  // that does not exist.
  session.dropFilePath = (directory / "gone" / "TRIBBS.SYS").string();
  try {
    door.WriteBackDropFile();
    // Without this line the test would pass when nothing is thrown, because the checks stand in
    // the handler.
    ADD_FAILURE() << "the write-back did not fail";
  } catch (const RuntimeFailure& failure) {
    EXPECT_EQ(failure.location(), LOCATION_TRIBBS);
    EXPECT_EQ(std::string(failure.what()).find("hunter2"), std::string::npos);
  }
}

}  // namespace
}  // namespace vyndar
