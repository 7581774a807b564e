// DOOR32.SYS: the caller from the file as hosts on Linux write it, the line
// chosen from the comm type and from what the handle really is, and no
// write-back (hosts do not read the file again).

#include <gtest/gtest.h>

#include "door/dropfile/readers.h"
#include "tests/door/dropfile_fixture.h"

namespace vyndar {
namespace {

using Door32ReadTest = DropFileTest;

TEST_F(Door32ReadTest, HostFilesStartTheSessionTheyDescribe) {
  const struct {
    const char* fixture;
    int16_t commType;
    int32_t commHandle;
    int16_t minutesAllowed;
  } cases[] = {
      // Mystic on Unix: comm type 2 with the handle 0 it always writes there.
      {"hosts/mystic/remote-lf/door32.sys", 2, 0, 45},
      // WWIV: comm type 0 for every caller, and the seconds left in line 9.
      {"hosts/wwiv/remote-linux/door32.sys", 0, 11, 2640},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fixture);
    session = DoorSession{};
    PutFixture(c.fixture);  // door32.sys, found under the name the sysop configures
    ReadDropFile((directory / "DOOR32.SYS").string());
    EXPECT_EQ(session.dropFileKind, KIND_DOOR32);
    EXPECT_EQ(session.commType, c.commType);
    EXPECT_EQ(session.commHandle, c.commHandle);
    EXPECT_EQ(session.baudText, "38400");
    EXPECT_EQ(session.userRecord, 7);
    EXPECT_EQ(session.isSysop, 0);
    EXPECT_EQ(session.callerName, "Ada Quinn");
    EXPECT_EQ(session.aliasName, "AQ");
    EXPECT_EQ(session.securityLevel, 50);
    EXPECT_EQ(session.minutesAllowed, c.minutesAllowed);
    EXPECT_EQ(session.nodeNumber, 3);
    EXPECT_EQ(session.ansiMode, -1);
    EXPECT_EQ(session.colourMode, -1);
    EXPECT_EQ(session.logonTime, "21:07");
  }
}

TEST_F(Door32ReadTest, EmulationGivesAnsiAndColour) {
  const struct {
    const char* emulation;
    int16_t ansiMode;
    int16_t colourMode;
  } cases[] = {{"0", 0, 0}, {"1", -1, -1}, {"2", 0, -1}, {"3", -1, -1}, {"4", -1, -1}, {"", 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.emulation);
    session = DoorSession{};
    ReadDropFile(Put("DOOR32.SYS", std::string("0\r\n0\r\n0\r\nHost\r\n1\r\nMarla Stone\r\nMS\r\n"
                                               "255\r\n999\r\n") +
                                       c.emulation + "\r\n0\r\n"));
    EXPECT_EQ(session.ansiMode, c.ansiMode);
    EXPECT_EQ(session.colourMode, c.colourMode);
    EXPECT_EQ(session.isSysop, 1);
    EXPECT_EQ(session.nodeNumber, 1);  // node 0 is no node
  }
}

TEST_F(Door32ReadTest, AnEmptyRealNameGivesTheAlias) {
  ReadDropFile(Put("door32.sys", "2\n5\n115200\nHost\n3\n\nNightOwl\n20\n30\n1\n2\n"));
  EXPECT_EQ(session.callerName, "NightOwl");
  EXPECT_EQ(session.nodeNumber, 2);
}

TEST_F(Door32ReadTest, NothingIsWrittenBack) {
  const std::string original = "0\n0\n38400\nHost\n7\nAda Quinn\nAQ\n50\n45\n1\n3\n";
  ReadDropFile(Put("DOOR32.SYS", original));
  session.minutesLeft = 10;
  door.WriteBackDropFile();
  EXPECT_EQ(Written("DOOR32.SYS"), original);
  EXPECT_EQ(console.Screen().RowText(20).find("Error writing System File!!"), std::string::npos);
  EXPECT_EQ(clock.waitedMs, 0);
}

class Door32LineTest : public DropFileTest {
 protected:
  Door32LineTest() {
    line.Close();
    line.opens = 0;
  }

  void StartWith(const std::string& commType, const std::string& handle,
                 const std::string& option = "") {
    Put("door32.sys", commType + "\n" + handle + "\n38400\nHost\n7\nAda Quinn\nAQ\n50\n45\n1\n3\n");
    const std::string config = Put(
        "vyndar.cfg", (directory / "DOOR32.SYS").string() + "\nNorthern Relay BBS\nMarla\nStone\n");
    system.arguments = {config};
    if (!option.empty()) system.arguments.push_back(option);
    door.DoorInit();
  }
};

TEST_F(Door32LineTest, TheLineComesFromTheCommTypeAndTheHandle) {
  const struct {
    const char* commType;
    const char* handle;
    const char* option;
    bool handleIsASocket;
    int opens;
    int socketHandle;
    bool standardIo;
    int comPort;
    const char* lineName;
  } cases[] = {
      {"0", "0", "", true, 1, -1, true, 0, "standard I/O"},
      {"0", "11", "", true, 1, -1, true, 0, "standard I/O"},  // WWIV: 0 whatever the handle
      {"2", "0", "", true, 1, -1, true, 0, "standard I/O"},   // Mystic on Unix
      {"2", "-1", "", true, 1, -1, true, 0, "standard I/O"},
      {"2", "7", "", true, 1, 7, false, 0, "socket 7"},
      // A handle the door did not inherit, or one that is no socket.
      {"2", "7", "", false, 2, -1, true, 0, "standard I/O"},
      {"2", "7", "/FD", true, 1, -1, true, 0, "standard I/O"},  // the sysop's /FD holds
      {"1", "2", "", true, 1, -1, false, 2, "serial port 2"},
      {"1", "420", "", true, 1, -1, false, 1, "serial port 1"},  // a handle of another system
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.commType) + " " + c.handle + " " + c.option);
    session = DoorSession{};
    line.Close();
    line.opens = 0;
    line.refuseSockets = !c.handleIsASocket;
    StartWith(c.commType, c.handle, c.option);
    EXPECT_EQ(line.opens, c.opens);
    EXPECT_TRUE(line.IsOpen());
    EXPECT_EQ(line.lastOptions.socketHandle, c.socketHandle);
    EXPECT_EQ(line.lastOptions.fossil, c.standardIo);
    if (!c.standardIo && c.socketHandle < 0) {
      EXPECT_EQ(line.lastOptions.comPort, c.comPort);
    }
    EXPECT_EQ(session.callerLineName, c.lineName);
    EXPECT_EQ(session.localOnly, 0) << "a caller here is never a local session";
  }
}

TEST_F(Door32LineTest, LocalOnTheCommandLineOpensNoLine) {
  StartWith("2", "7", "LOCAL");
  EXPECT_EQ(line.opens, 0);
  EXPECT_EQ(session.localOnly, 1);
  EXPECT_EQ(session.callerName, "SysOp");
}

}  // namespace
}  // namespace vyndar
