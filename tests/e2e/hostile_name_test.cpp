// A caller whose name, as the BBS wrote it into DOOR.SYS, carries escape
// codes: an operating-system command that sets the terminal's title and a
// sequence that clears the screen. The caller flies a mission, abandons
// ship and so enters the hall of fame; then another caller looks at it.
// Nothing of the codes reaches the score files or the other caller's
// terminal: the name is shown and stored with '?' in place of each control
// byte.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/expect.h"
#include "tests/e2e/pty_session.h"
#include "tests/e2e/walk_to_bridge.h"
#include "tests/support/temp_dir.h"

namespace vyndar::e2e {
namespace {

namespace fs = std::filesystem;

const std::string HOSTILE_NAME = "Mal\x1b]0;owned\x07\x1b[2JOry";

bool HasControlByteOtherThanLineEnds(const std::string& bytes) {
  for (const char c : bytes) {
    const auto code = static_cast<unsigned char>(c);
    if ((code < 32 && c != '\r' && c != '\n') || code == 127) return true;
  }
  return false;
}

class HostileNameTest : public ::testing::Test {
 protected:
  HostileNameTest() {
    fs::copy(VYNDAR_GAME_DIR, game_.Path(), fs::copy_options::recursive);
    // Place 10 is below 0, so that a ship abandoned at once enters the table.
    std::string table =
        "\"HISCORES.LST\"\r\n500,\"Captain Jo Smith\",\"U.S.S. Osprey\",\"Yes\"\r\n";
    for (int i = 0; i < 9; ++i) table += "-10,\"Ensign Ro\",\"U.S.S. Sutherland\",\"No \"\r\n";
    testing::WriteFileBytes(game_.File("Mscore.dat"), table);
    testing::WriteFileBytes(game_.File("DOOR.CFG"), "DOOR.SYS\r\nStarbase BBS\r\nJean\r\nLuc\r\n");
  }

  // The sample DOOR.SYS of node 1 for a remote caller of this name.
  void WriteDoorSys(const std::string& name) {
    std::vector<std::string> lines =
        TextLines(testing::ReadFileBytes(VYNDAR_SOURCE_DIR "/data/samples/doorsys/DOOR.SYS"));
    lines.at(0) = "COM1:";
    lines.at(9) = name;
    testing::WriteFileBytes(game_.File("DOOR.SYS"), JoinedLines(lines));
  }

  PtyProgram Program(const std::string& name) const {
    return {.path = game_.File(name),
            .arguments = {"DOOR.CFG", "/FD"},
            .workingDirectory = game_.Path().string(),
            .environment = {"VYNDAR_SEED=7"}};
  }

  testing::TempDir game_;
};

TEST_F(HostileNameTest, EscapeCodesInACallersNameReachNoFileAndNoOtherCaller) {
  WriteDoorSys(HOSTILE_NAME);
  {
    PtySession hostile(Program("vyndar10"));
    Expect(hostile, "Press SPACE to report to the bridge");
    hostile.Send(" ");
    Expect(hostile, "Start simulator");
    ASSERT_EQ(ToTheBridge(hostile), "");
    SendAndSettle(hostile, " ");  // the report read
    hostile.Send("Q");            // abandoning ship enters the result too
    Expect(hostile, "G  A  M  E         O  V  E  R");
    EXPECT_EQ(hostile.Received().find("\x1b]"), std::string::npos);
    EXPECT_EQ(hostile.Received().find('\a'), std::string::npos);
  }

  const std::string table = testing::ReadFileBytes(game_.File("Mscore.dat"));
  const std::string list = testing::ReadFileBytes(game_.File("HISCORES.LST"));
  EXPECT_NE(table.find("?]0;"), std::string::npos) << table;
  EXPECT_FALSE(HasControlByteOtherThanLineEnds(table)) << table;
  EXPECT_NE(list.find("?]0;"), std::string::npos) << list;
  EXPECT_EQ(list.find("\x1b]"), std::string::npos);
  EXPECT_EQ(list.find('\a'), std::string::npos);
  EXPECT_EQ(list.find("\x1b[2J"), std::string::npos);

  WriteDoorSys("JAMES KIRK");
  PtySession other(Program("vyndar10"));
  Expect(other, "Press SPACE to report to the bridge");
  other.Send(" ");
  Expect(other, "Start simulator");
  other.ResetReceived();
  other.Send("H");
  Expect(other, "to Continue");
  EXPECT_NE(other.ScreenText().find("Cadet Mal?]0;"), std::string::npos) << other.ScreenText();
  EXPECT_NE(other.ScreenText().find("Captain Jo Smith"), std::string::npos) << other.ScreenText();
  EXPECT_EQ(other.Received().find("\x1b]"), std::string::npos);
  EXPECT_EQ(other.Received().find('\a'), std::string::npos);
  EXPECT_EQ(other.Received().find("\x1b[2JOry"), std::string::npos);
}

}  // namespace
}  // namespace vyndar::e2e
