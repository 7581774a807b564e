// The caller on a socket the host hands over, named in DOOR32.SYS (comm
// type 2, its descriptor number as the handle): the test plays the caller
// on its end of the socket, with telnet commands mixed into its keys and
// CR LF for Enter, and reads the caller's screen through the independent
// terminal emulator. The door sends no telnet negotiation of its own.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/e2e/pty_session.h"
#include "tests/e2e/socket_caller.h"
#include "tests/e2e/walk_to_bridge.h"
#include "tests/support/temp_dir.h"

namespace vyndar::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace std::string_view_literals;

constexpr auto STEP = 10s;
// What a telnet client says as it connects: it will send its window size
// and terminal type, and the window size itself.
constexpr std::string_view NEGOTIATION =
    "\xff\xfb\x1f\xff\xfb\x18\xff\xfa\x1f\x00\x50\x00\x18\xff\xf0"sv;

class SocketLineTest : public ::testing::Test {
 protected:
  SocketLineTest() {
    fs::copy(VYNDAR_GAME_DIR, game_.Path(), fs::copy_options::recursive);
    testing::WriteFileBytes(game_.File("DOOR.CFG"),
                            "DOOR32.SYS\r\nStarbase BBS\r\nJean\r\nLuc\r\n");
    // Comm type 2, the socket's handle, ANSI, node 2; LF line ends as
    // hosts on Linux write them.
    testing::WriteFileBytes(game_.File("DOOR32.SYS"),
                            "2\n" + std::to_string(caller_.ProgramEnd()) +
                                "\n38400\nStarbase BBS\n7\nJames Kirk\nJim\n50\n60\n1\n2\n");
  }

  // The door as a host starts it: standard input/output lead nowhere.
  PtyProgram Host() const {
    return {.path = "/bin/sh",
            .arguments = {"-c", "exec ./vyndar10 DOOR.CFG </dev/null >/dev/null 2>&1"},
            .workingDirectory = game_.Path().string()};
  }

  // Waits for the text, then for the program to wait for a key.
  static void Expect(SocketCaller& caller, const std::string& text) {
    ASSERT_TRUE(caller.WaitForText(text, STEP)) << "waiting for " << text << "\n"
                                                << caller.ScreenText();
    ExpectKeyWait(caller);
  }
  static void ExpectKeyWait(SocketCaller& caller) {
    ASSERT_TRUE(caller.WaitForKeyWait(STEP))
        << "waiting for a key wait: " << caller.ReaderState() << "\n"
        << caller.ScreenText();
  }

  SocketCaller caller_;
  testing::TempDir game_;
};

TEST_F(SocketLineTest, TheCallerPlaysThroughTheSocketWithTelnetCommandsInTheKeys) {
  PtySession host(Host());
  caller_.ProgramStarted();
  caller_.ReadBy(host);
  caller_.Send(NEGOTIATION);

  Expect(caller_, "Press SPACE to report to the bridge");
  caller_.Send("\xff\xf1 ");  // a telnet NOP before the space
  Expect(caller_, "Start simulator");
  // A DO ECHO in the name, CR LF for Enter. The simulator takes the front
  // end's place and opens the same socket again; the ship has its name
  // without the telnet command.
  ASSERT_EQ(ToTheBridge(caller_,
                        "Reli\xff\xfd\x01"
                        "ant\r\n"),
            "");
  EXPECT_NE(caller_.ScreenText().find("U.S.S. Reliant"), std::string::npos) << caller_.ScreenText();
  EXPECT_EQ(caller_.ScreenText().find("HOME=Help"), std::string::npos);  // the sysop's rows

  // Byte 255 only as a glyph, never as a telnet command of the door's.
  for (std::string_view command : {"\xff\xfb", "\xff\xfc", "\xff\xfd", "\xff\xfe", "\xff\xfa"}) {
    EXPECT_EQ(caller_.Received().find(command), std::string::npos);
  }
}

// Here the program's standard input/output is the sysop's terminal.
TEST_F(SocketLineTest, TheSessionEndsOnTheSocketWhenTheCallerQuits) {
  PtySession sysop({.path = game_.File("vyndar10"),
                    .arguments = {"DOOR.CFG"},
                    .workingDirectory = game_.Path().string(),
                    .rows = 25,
                    .charset = Charset::Utf8});
  caller_.ProgramStarted();
  caller_.ReadBy(sysop);
  Expect(caller_, "Press SPACE to report to the bridge");
  caller_.Send(" ");
  Expect(caller_, "Start simulator");
  ASSERT_TRUE(sysop.WaitForText("Start simulator", STEP)) << sysop.ScreenText();
  ASSERT_TRUE(sysop.WaitForText("HOME=Help", STEP)) << sysop.ScreenText();
  EXPECT_EQ(sysop.Text(24, 1, 2), "2 ");  // node 2's status line
  caller_.Send("Q");
  ASSERT_TRUE(caller_.WaitForText("Thank you for using", STEP)) << caller_.ScreenText();
  EXPECT_EQ(sysop.WaitForExit(STEP), 0);
  EXPECT_TRUE(caller_.WaitForEnd(STEP));
}

// With no terminal of the sysop's, the node's console goes to the monitor.
TEST_F(SocketLineTest, TheMonitorWatchesASocketNode) {
  PtySession host(Host());
  caller_.ProgramStarted();
  caller_.ReadBy(host);
  Expect(caller_, "Press SPACE to report to the bridge");
  caller_.Send(" ");
  Expect(caller_, "Start simulator");

  testing::TempDir elsewhere;
  PtySession sysop({.path = game_.File("vyndar-monitor"),
                    .arguments = {"2"},
                    .workingDirectory = elsewhere.Path().string(),
                    .rows = 25,
                    .charset = Charset::Utf8});
  ASSERT_TRUE(sysop.WaitForText("Start simulator", STEP)) << sysop.ScreenText();
  ASSERT_TRUE(sysop.WaitForText("HOME=Help", STEP)) << sysop.ScreenText();
  EXPECT_EQ(sysop.Text(24, 1, 2), "2 ");
  sysop.Send("\x1d");  // detach
  EXPECT_EQ(sysop.WaitForExit(STEP), 0);
  ExpectKeyWait(caller_);
  caller_.Send("Q");
  ASSERT_TRUE(caller_.WaitForText("Thank you for using", STEP)) << caller_.ScreenText();
  EXPECT_TRUE(caller_.WaitForEnd(STEP));
}

}  // namespace
}  // namespace vyndar::e2e
