#include "platform/linux/terminal_console.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <termios.h>

#include <string>

#include "tests/platform/pty_pair.h"

namespace vyndar {
namespace {

using testing::PtyPair;

class TerminalConsoleTest : public ::testing::Test {
 protected:
  TerminalConsoleTest() { pty_.SetSize(25, 80); }

  bool SlaveIsRaw() {
    termios mode{};
    tcgetattr(pty_.Slave(), &mode);
    return (mode.c_lflag & (ICANON | ECHO)) == 0;
  }

  // Typed bytes reach the slave a moment after they are written.
  void WaitForTheTypedBytes() {
    pollfd input{pty_.Slave(), POLLIN, 0};
    poll(&input, 1, 2000);
  }

  PtyPair pty_;
};

TEST_F(TerminalConsoleTest, TakesTheTerminalAndGivesItBack) {
  {
    TerminalConsole console(pty_.Slave(), pty_.Slave());
    EXPECT_TRUE(SlaveIsRaw());
    EXPECT_EQ(console.KeyboardHandle(), pty_.Slave());
    EXPECT_EQ(pty_.Received(), "\x1b[?1049h\x1b[?7l");
  }
  EXPECT_FALSE(SlaveIsRaw());
  EXPECT_EQ(pty_.Received(), "\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l");
}

TEST_F(TerminalConsoleTest, PresentShowsTheModel) {
  TerminalConsole console(pty_.Slave(), pty_.Slave());
  console.Present();
  pty_.Received();
  console.Write("\x1b[2;3H\x1b[1;37;41mHi");
  console.Present();
  EXPECT_EQ(pty_.Received(), "\x1b[2;3H\x1b[0;1;37;41mHi");
}

TEST_F(TerminalConsoleTest, ASmallTerminalIsToldSo) {
  pty_.SetSize(20, 70);
  TerminalConsole console(pty_.Slave(), pty_.Slave());
  console.Present();
  EXPECT_NE(pty_.Received().find("Terminal 70x20 is smaller than 80x25"), std::string::npos);
}

TEST_F(TerminalConsoleTest, KeysAreDecoded) {
  TerminalConsole console(pty_.Slave(), pty_.Slave());
  EXPECT_EQ(console.ReadKey(), std::nullopt);
  pty_.Type("a\x1b[A\x1b[21~\x7f");
  WaitForTheTypedBytes();
  EXPECT_EQ(console.ReadKey(), Key::Character('a'));
  EXPECT_EQ(console.ReadKey(), Key::Extended(SCAN_UP));
  EXPECT_EQ(console.ReadKey(), Key::Extended(SCAN_F10));
  EXPECT_EQ(console.ReadKey(), Key::Character('\b'));
  EXPECT_EQ(console.ReadKey(), std::nullopt);
}

TEST_F(TerminalConsoleTest, ALoneEscapeIsTheEscapeKey) {
  TerminalConsole console(pty_.Slave(), pty_.Slave());
  pty_.Type("\x1b");
  WaitForTheTypedBytes();
  EXPECT_EQ(console.ReadKey(), Key::Character('\x1b'));
}

TEST_F(TerminalConsoleTest, DiscardKeysForgetsWhatWasTyped) {
  TerminalConsole console(pty_.Slave(), pty_.Slave());
  pty_.Type("abc");
  WaitForTheTypedBytes();
  console.DiscardKeys();
  EXPECT_EQ(console.ReadKey(), std::nullopt);
}

TEST_F(TerminalConsoleTest, TheShellGetsTheTerminalInItsOwnMode) {
  TerminalConsole console(pty_.Slave(), pty_.Slave());
  console.Write("kept");
  console.Present();
  pty_.Received();
  console.ReleaseTerminal();
  EXPECT_FALSE(SlaveIsRaw());
  EXPECT_EQ(console.KeyboardHandle(), -1);
  EXPECT_EQ(pty_.Received(), "\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l");
  console.ReclaimTerminal();
  EXPECT_TRUE(SlaveIsRaw());
  const std::string redraw = pty_.Received();
  EXPECT_EQ(redraw.substr(0, 21), "\x1b[?1049h\x1b[?7l\x1b[0m\x1b[2J");
  EXPECT_NE(redraw.find("kept"), std::string::npos);
}

TEST_F(TerminalConsoleTest, AClosedTerminalEndsTheKeyboard) {
  TerminalConsole console(pty_.Slave(), pty_.Slave());
  pty_.CloseMaster();
  EXPECT_EQ(console.ReadKey(), std::nullopt);
  EXPECT_EQ(console.KeyboardHandle(), -1);
}

TEST_F(TerminalConsoleTest, BeepGoesToTheTerminal) {
  TerminalConsole console(pty_.Slave(), pty_.Slave());
  pty_.Received();
  console.Beep();
  EXPECT_EQ(pty_.Received(), "\a");
}

}  // namespace
}  // namespace vyndar
