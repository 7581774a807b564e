// Drop files exactly as BBS hosts on Linux write them (tests/fixtures/hosts,
// described in its README): each starts the session a sysop expects, and
// its write-back leaves every line the door does not own as the host wrote
// it, line end included.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "tests/door/dropfile_fixture.h"

namespace vyndar {
namespace {

struct HostFile {
  const char* fixture;     // under tests/fixtures/hosts
  const char* configured;  // the name the sysop configures
  const char* callerName;
  const char* location;
  int32_t securityLevel;
  int16_t minutesAllowed;
  int16_t nodeNumber;
  int16_t colourMode;
  int16_t localOnly;
  int16_t comPort;
};

// Node 1 where the file does not tell its node (DORINFO1.DEF, CALLINFO.BBS
// without line 35). WWIV's PCBOARD.SYS holds the seconds left where the
// minutes belong, and comes without the BBS's user file, so neither the
// location nor the security level is known.
const HostFile HOST_FILES[] = {
    {"mystic/remote-lf/DOOR.SYS", "DOOR.SYS", "Ada Quinn", "Leeds, UK", 50, 45, 3, -1, 0, 1},
    {"mystic/local-lf/DOOR.SYS", "DOOR.SYS", "Ada Quinn", "Leeds, UK", 50, 45, 3, -1, 1, 0},
    {"mystic/remote-lf/DORINFO1.DEF", "DORINFO1.DEF", "AQ", "Leeds, UK", 50, 45, 1, -1, 0, 1},
    {"wwiv/remote-linux/door.sys", "DOOR.SYS", "Ada Quinn", "Leeds, UK", 50, 44, 3, -1, 0, 1},
    {"wwiv/local-linux/door.sys", "DOOR.SYS", "Ada Quinn", "Leeds, UK", 50, 60, 3, -1, 1, 0},
    {"wwiv/remote-linux/callinfo.bbs", "CALLINFO.BBS", "Ada Quinn", "", 50, 44, 1, -1, 0, 1},
    {"wwiv/remote-linux/dorinfo1.def", "DORINFO1.DEF", "AQ", "Leeds, UK", 50, 44, 1, -1, 0, 1},
    {"wwiv/remote-linux/pcboard.sys", "PCBOARD.SYS", "AQ", "", 0, 2700, 3, -1, 0, 1},
};

// The lines each text write-back fills from the session.
const std::set<int> DOOR_SYS_OWNED = {1,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                                      15, 16, 17, 18, 19, 20, 21, 24, 26, 38, 44};
const std::set<int> CALLINFO_OWNED = {1, 2, 3, 4, 5, 6, 7, 8, 9, 17, 22, 23, 25, 26, 29, 31, 35};
const std::set<int> DORINFO_OWNED = {1, 4, 7, 8, 9, 10, 11, 12};
// The PCBOARD.SYS bytes the write-back fills.
const std::set<std::size_t> PCBOARD_SYS_OWNED = {0,  1,  2,  3,  4,  5,  6,  7,  8,   11,
                                                 54, 55, 63, 64, 80, 81, 82, 83, 109, 110};

// The file's lines, each with its line end.
std::vector<std::string> LinesWithEnds(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find('\n', start);
    const std::size_t next = end == std::string::npos ? bytes.size() : end + 1;
    lines.push_back(bytes.substr(start, next - start));
    start = next;
  }
  return lines;
}

class HostDropFileTest : public DropFileTest, public ::testing::WithParamInterface<HostFile> {
 protected:
  std::string PutHostFile() {
    const std::string fixture = std::string("hosts/") + GetParam().fixture;
    PutFixture(fixture);
    original = ReadBytes(FixturePath(fixture));
    hostName = std::filesystem::path(fixture).filename().string();
    return (directory / GetParam().configured).string();
  }

  std::string original;
  std::string hostName;
};

TEST_P(HostDropFileTest, StartsTheSessionTheHostDescribes) {
  const HostFile& host = GetParam();
  ReadDropFile(PutHostFile());
  EXPECT_EQ(session.callerName, host.callerName);
  EXPECT_EQ(session.location, host.location);
  EXPECT_EQ(session.securityLevel, host.securityLevel);
  EXPECT_EQ(session.minutesAllowed, host.minutesAllowed);
  EXPECT_EQ(session.nodeNumber, host.nodeNumber);
  EXPECT_EQ(session.colourMode, host.colourMode);
  EXPECT_EQ(session.localOnly, host.localOnly);
  EXPECT_EQ(session.baudText == "LOCAL", host.localOnly == 1);
  EXPECT_EQ(session.comPort, host.comPort);
}

TEST_P(HostDropFileTest, WriteBackKeepsWhatTheDoorDoesNotOwn) {
  ReadDropFile(PutHostFile());
  session.minutesLeft = 40;
  session.minutesUsed = 30;
  door.WriteBackDropFile();
  const std::string written = Written(hostName);

  if (session.dropFileKind == 1) {
    ASSERT_EQ(written.size(), original.size());
    for (std::size_t i = 0; i < original.size(); ++i) {
      if (!PCBOARD_SYS_OWNED.contains(i)) {
        EXPECT_EQ(written[i], original[i]) << "offset " << i;
      }
    }
    return;
  }
  const std::set<int>& owned = session.dropFileKind == 3   ? DOOR_SYS_OWNED
                               : session.dropFileKind == 4 ? CALLINFO_OWNED
                                                           : DORINFO_OWNED;
  const auto before = LinesWithEnds(original);
  const auto after = LinesWithEnds(written);
  // DOOR.SYS keeps its length; CALLINFO.BBS always has 36 lines.
  if (session.dropFileKind == 3) {
    ASSERT_EQ(after.size(), before.size());
  } else {
    ASSERT_GE(after.size(), before.size());
  }
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (!owned.contains(static_cast<int>(i) + 1)) {
      EXPECT_EQ(after[i], before[i]) << "line " << i + 1;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Hosts, HostDropFileTest, ::testing::ValuesIn(HOST_FILES),
                         [](const auto& info) {
                           std::string name = info.param.fixture;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

using HostWriteBackTest = DropFileTest;

TEST_F(HostWriteBackTest, DoorSysKeepsTheAliasAndTheMinutesGoToLine19) {
  PutFixture("hosts/mystic/remote-lf/DOOR.SYS");
  ReadDropFile((directory / "DOOR.SYS").string());
  session.minutesLeft = 33;
  door.WriteBackDropFile();
  const auto lines = LinesWithEnds(Written("DOOR.SYS"));
  ASSERT_EQ(lines.size(), 52u);
  EXPECT_EQ(lines[18], "33\n");
  EXPECT_EQ(lines[35], "AQ\n");
  EXPECT_EQ(lines[13], "S3CR3T\n");
}

// Mystic's DOOR.SYS with its data path (line 33) left blank, as hosts
// leave optional lines: lines 34 to 52 come back as they were.
TEST_F(HostWriteBackTest, DoorSysWithABlankLine33KeepsItsLast19Lines) {
  std::string original = ReadBytes(FixturePath("hosts/mystic/remote-lf/DOOR.SYS"));
  auto lines = LinesWithEnds(original);
  lines.at(32) = "\n";
  original.clear();
  for (const std::string& line : lines) original += line;
  ReadDropFile(Put("DOOR.SYS", original));
  session.minutesLeft = 33;
  door.WriteBackDropFile();
  const auto written = LinesWithEnds(Written("DOOR.SYS"));
  ASSERT_EQ(written.size(), 52u);
  EXPECT_EQ(written[18], "33\n");
  for (std::size_t i = 32; i < 52; ++i) {
    if (!DOOR_SYS_OWNED.contains(static_cast<int>(i) + 1)) {
      EXPECT_EQ(written[i], lines[i]) << "line " << i + 1;
    }
  }
}

TEST_F(HostWriteBackTest, CallInfoOf31LinesComesBackWith36AndItsMixedLineEnds) {
  PutFixture("hosts/wwiv/remote-linux/callinfo.bbs");
  ReadDropFile((directory / "CALLINFO.BBS").string());
  session.minutesLeft = 33;
  door.WriteBackDropFile();
  const auto lines = LinesWithEnds(Written("callinfo.bbs"));
  ASSERT_EQ(lines.size(), 36u);
  EXPECT_EQ(lines[4], "33\r\n");
  EXPECT_EQ(lines[16], "555-0100\n");
  EXPECT_EQ(lines[28], "1\n");
  EXPECT_EQ(lines[30], "38400\r\n");
  EXPECT_EQ(lines[34], "1\r\n");
}

TEST_F(HostWriteBackTest, PcboardSysAloneIsTheOnlyFileWritten) {
  PutFixture("hosts/wwiv/remote-linux/pcboard.sys");
  ReadDropFile((directory / "PCBOARD.SYS").string());
  EXPECT_TRUE(session.kept.userFileRecord.empty());
  session.minutesLeft = 33;
  door.WriteBackDropFile();
  const std::string written = Written("pcboard.sys");
  EXPECT_EQ(written.substr(109, 2), std::string("\x21\x00", 2));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory),
                          std::filesystem::directory_iterator()),
            1);
}

}  // namespace
}  // namespace vyndar
