// Who may use the keys that give power (the shell, the caller's time and
// level): the sysop at his own keyboard. In a session the drop file calls
// local (COM0) the one at the door's terminal is the caller, and only the
// command line's /SYSOP says otherwise.

#include <gtest/gtest.h>

#include "platform/key.h"
#include "tests/door/dropfile_fixture.h"

namespace vyndar {
namespace {

struct Start {
  const char* name;
  const char* portLine;  // line 1 of DOOR.SYS; empty: a LOCAL session
  std::vector<std::string> words;
  bool keysWork;
};

const Start STARTS[] = {
    {"a caller the drop file calls local", "COM0:", {}, false},
    {"a local caller and the sysop's word", "COM0:", {"/SYSOP"}, true},
    {"a caller on standard I/O", "COM1:", {"/FD"}, true},
    {"a caller on the serial line", "COM1:", {}, true},
    {"the sysop's own LOCAL session", "", {"LOCAL"}, true},
};

void PrintTo(const Start& start, std::ostream* out) { *out << start.name; }

class SysopRightsTest : public DropFileTest, public ::testing::WithParamInterface<Start> {
 protected:
  void StartDoor(const Start& start) {
    if (*start.portLine != '\0') {
      std::string doorSys = ReadBytes(FixturePath("hosts/mystic/remote-lf/DOOR.SYS"));
      doorSys.replace(0, doorSys.find('\n'), start.portLine);
      Put("DOOR.SYS", doorSys);
      const std::string config = (directory / "DOOR.SYS").string() + "\nBBS\nMarla\nStone\n";
      system.arguments = {Put("node.cfg", config)};
    }
    system.arguments.insert(system.arguments.end(), start.words.begin(), start.words.end());
    door.DoorInit();
  }
};

TEST_P(SysopRightsTest, TheShellAndTheTimeAndLevelKeysWorkOnlyForTheSysop) {
  const Start& start = GetParam();
  StartDoor(start);
  const int16_t timeAdjust = session.timeAdjust;
  const int32_t level = session.securityLevel;

  console.PressExtended(SCAN_UP);
  console.PressExtended(SCAN_RIGHT);
  console.PressExtended(SCAN_F1 + 4);  // F5
  console.Press("\r\r");               // Enter after the shell, then the end of the input
  door.GetInput({});

  EXPECT_EQ(system.shellsRun, start.keysWork ? 1 : 0) << start.name;
  EXPECT_EQ(session.timeAdjust, start.keysWork ? timeAdjust - 5 : timeAdjust) << start.name;
  EXPECT_EQ(session.securityLevel, start.keysWork ? level + 1 : level) << start.name;
}

TEST_P(SysopRightsTest, TheOtherSysopKeysWorkForEveryone) {
  StartDoor(GetParam());
  console.PressExtended(SCAN_F1 + 2);  // F3, the printer switch
  console.Press("\r");
  const int16_t printer = session.printerOn;
  door.GetInput({});
  EXPECT_NE(session.printerOn, printer) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Starts, SysopRightsTest, ::testing::ValuesIn(STARTS));

}  // namespace
}  // namespace vyndar
