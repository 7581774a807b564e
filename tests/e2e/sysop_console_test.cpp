// The sysop's side of a call, with the caller on a line of their own (the
// device VYNDAR_LINE names) and the sysop at the front end's own terminal:
// the status line on the sysop's rows 24 and 25 only, the time added at
// once, the chat on both screens with the caller's screen painted back
// after it, the call ended with the drop file written back, and the shell
// on the sysop's terminal. With the caller on standard I/O instead, none
// of it is within the caller's reach.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/expect.h"
#include "tests/e2e/pty_session.h"
#include "tests/support/temp_dir.h"

namespace vyndar::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

constexpr auto STEP = 10s;

// Notes whether the terminal is in its normal mode ("icanon echo") and
// waits for the sysop to leave it.
const std::string SYSOP_SHELL =
    "#!/bin/sh\n"
    "stty -a | tr ' ;' '\\n\\n' | grep -x -e icanon -e -icanon -e echo -e -echo | tr '\\n' ' '"
    " > shell-mode.txt\n"
    "printf 'sysop shell> '\n"
    "read answer\n";

// Rows 1 to 23, the caller's part of a screen.
std::string CallerRows(const PtySession& screen) {
  std::string rows;
  for (int row = 1; row <= 23; ++row) rows += screen.Row(row) + "\n";
  return rows;
}

class SysopConsoleTest : public ::testing::Test {
 protected:
  SysopConsoleTest() {
    fs::copy(VYNDAR_GAME_DIR, game_.Path(), fs::copy_options::recursive);
    testing::WriteFileBytes(game_.File("DOOR.CFG"), "DOOR.SYS\r\nStarbase BBS\r\nJean\r\nLuc\r\n");
    std::vector<std::string> lines =
        TextLines(testing::ReadFileBytes(VYNDAR_SOURCE_DIR "/data/samples/doorsys/DOOR.SYS"));
    lines.at(0) = "COM1:";
    lines.at(9) = "JAMES KIRK";
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    testing::WriteFileBytes(game_.File("DOOR.SYS"), bytes);
    testing::WriteFileBytes(game_.File("sysop-shell"), SYSOP_SHELL);
    fs::permissions(game_.File("sysop-shell"), fs::perms::owner_all);
  }

  // The front end with the caller on a line of their own and the sysop at
  // its terminal; the caller has the title menu in front of them.
  void StartAtTheTitleMenu() {
    caller_.emplace(PtyTerminal{});
    sysop_.emplace(FrontEnd(*caller_));
    caller_->ReadBy(*sysop_);
    ASSERT_TRUE(Shows(*caller_, "Press SPACE to report to the bridge")) << caller_->ScreenText();
    Press(*caller_, " ");
    ASSERT_TRUE(BothShow("Start simulator")) << caller_->ScreenText() << sysop_->ScreenText();
    Settle();
  }

  // The sysop's shell is a script that notes the terminal's mode.
  PtyProgram FrontEnd(const PtySession& callerLine) const {
    return {.path = game_.File("vyndar10"),
            .arguments = {"DOOR.CFG"},
            .workingDirectory = game_.Path().string(),
            .environment = {"VYNDAR_SEED=7", "VYNDAR_LINE=" + callerLine.DeviceName(),
                            "PATH=/usr/bin:/bin", "SHELL=" + game_.File("sysop-shell")},
            .rows = 25,
            .charset = Charset::Utf8};
  }

  // Waits until `done` holds, reading both screens meanwhile: the program
  // writes to both, and neither may hold it up.
  template <typename Done>
  bool Until(Done done) {
    const auto deadline = SteadyClock::now() + STEP;
    while (!done()) {
      if (SteadyClock::now() >= deadline) return false;
      std::this_thread::sleep_for(10ms);
      caller_->ReadPending();
      sysop_->ReadPending();
    }
    return true;
  }
  bool Shows(PtySession& screen, const std::string& text) {
    return Until([&] { return screen.ScreenText().find(text) != std::string::npos; });
  }
  bool BothShow(const std::string& text) { return Shows(*caller_, text) && Shows(*sysop_, text); }
  // Until the program waits for a key, with both screens read.
  void Settle() {
    ASSERT_TRUE(sysop_->WaitForKeyWait(STEP)) << sysop_->ReaderState() << "\n"
                                              << sysop_->ScreenText();
  }
  // The keys on the caller's line or the sysop's keyboard, once the program
  // waits for a key: it waits for both at once.
  void Press(PtySession& side, std::string_view keys) {
    Settle();
    side.Send(keys);
  }

  // Minutes used (row 24) and left (row 25) on the sysop's status line:
  // their sum stays the same as the clock goes on, and grows by what the
  // sysop gives.
  int UsedPlusLeft() const {
    return std::stoi(sysop_->Text(24, 70, 4)) + std::stoi(sysop_->Text(25, 70, 4));
  }

  std::vector<std::string> DoorSysLines() const {
    return TextLines(testing::ReadFileBytes(game_.File("DOOR.SYS")));
  }

  testing::TempDir game_;
  std::optional<PtySession> caller_;
  std::optional<PtySession> sysop_;
};

TEST_F(SysopConsoleTest, SysopWatchesAddsTimeChatsAndEndsTheCall) {
  ASSERT_NO_FATAL_FAILURE(StartAtTheTitleMenu());

  // The status line: the node in yellow on red, the caller, the time.
  EXPECT_EQ(sysop_->Text(24, 1, 2), "1 ");
  EXPECT_EQ(sysop_->Cell(24, 1).fg, 14);
  EXPECT_EQ(sysop_->Cell(24, 1).bg, 4);
  EXPECT_NE(sysop_->Row(24).find("(38400E) JAMES KIRK"), std::string::npos) << sysop_->Row(24);
  EXPECT_EQ(sysop_->Text(25, 60, 9), "HOME=Help");
  EXPECT_EQ(sysop_->Cell(25, 60).fg, 0);
  EXPECT_EQ(sysop_->Cell(25, 60).bg, 7);
  EXPECT_EQ(CallerRows(*sysop_), CallerRows(*caller_));

  // Up: five minutes more, shown at once; Right: one level up.
  const int before = UsedPlusLeft();
  Press(*sysop_, "\x1b[A");
  EXPECT_TRUE(Until([&] { return UsedPlusLeft() == before + 5; })) << sysop_->Row(25);
  Press(*sysop_, "\x1b[C");
  EXPECT_TRUE(Shows(*sysop_, "Sec(0)=11")) << sysop_->Row(25);

  // F10: the chat on both screens; each side's text shows on both.
  const std::string callerMenu = CallerRows(*caller_);
  Press(*sysop_, "\x1b[21~");
  ASSERT_TRUE(BothShow("Sysop CHAT active at")) << caller_->ScreenText();
  Press(*caller_, "Hello from Kirk\r");
  EXPECT_TRUE(BothShow("Hello from Kirk")) << sysop_->ScreenText();
  Press(*sysop_, "Hello from Luc\r");
  EXPECT_TRUE(BothShow("Hello from Luc")) << caller_->ScreenText();
  // The caller's ESC is just a byte: the chat goes on.
  Press(*caller_, "\x1b");
  caller_->Send("Still here\r");
  EXPECT_TRUE(BothShow("Still here")) << sysop_->ScreenText();
  EXPECT_EQ(caller_->ScreenText().find("Sysop CHAT ended"), std::string::npos);

  // The sysop's ESC ends it; after Enter the caller has the menu back.
  Press(*sysop_, "\x1b");
  ASSERT_TRUE(BothShow("Sysop CHAT ended at")) << caller_->ScreenText();
  ASSERT_TRUE(Shows(*caller_, "Press (ENTER) to Continue")) << caller_->ScreenText();
  Press(*caller_, "\r");
  EXPECT_TRUE(Until([&] { return CallerRows(*caller_) == callerMenu; })) << caller_->ScreenText();
  Settle();
  EXPECT_EQ(CallerRows(*sysop_), callerMenu);

  // F8: the farewell, and the drop file written back with the sysop's changes.
  Settle();
  const std::string minutesLeft = sysop_->Text(25, 70, 4);
  sysop_->Send("\x1b[19~");
  EXPECT_TRUE(Shows(*caller_, "Thank you for using")) << caller_->ScreenText();
  EXPECT_EQ(sysop_->WaitForExit(STEP), 0);
  const std::vector<std::string> doorSys = DoorSysLines();
  ASSERT_GE(doorSys.size(), 19u);
  EXPECT_EQ(doorSys[14], "11");                                    // the security level
  EXPECT_EQ(doorSys[18], std::to_string(std::stoi(minutesLeft)));  // the minutes left

  // Nothing of the sysop's rows ever reached the caller.
  caller_->ReadPending();
  EXPECT_EQ(caller_->Received().find("HOME=Help"), std::string::npos);
  EXPECT_EQ(caller_->Received().find("Sec(0)="), std::string::npos);
}

TEST_F(SysopConsoleTest, SysopShellsOutOnHisTerminalAndTheCallerGetsTheMenuBack) {
  ASSERT_NO_FATAL_FAILURE(StartAtTheTitleMenu());
  const std::string callerMenu = CallerRows(*caller_);

  Press(*sysop_, "\x1b[15~");  // F5
  ASSERT_TRUE(Shows(*sysop_, "sysop shell>")) << sysop_->ScreenText();
  EXPECT_TRUE(Shows(*caller_, "Sysop has exited to DOS ...")) << caller_->ScreenText();
  EXPECT_EQ(testing::ReadFileBytes(game_.File("shell-mode.txt")), "icanon echo ");
  sysop_->Send("exit\r");

  ASSERT_TRUE(Shows(*caller_, "I'm back. Thanks for waiting!")) << caller_->ScreenText();
  ASSERT_TRUE(Shows(*caller_, "Press (ENTER) to Continue")) << caller_->ScreenText();
  // The sysop's terminal is the door's again: its screen and status line.
  EXPECT_TRUE(Shows(*sysop_, "HOME=Help")) << sysop_->ScreenText();
  EXPECT_EQ(sysop_->ScreenText().find("sysop shell>"), std::string::npos);
  Press(*caller_, "\r");
  EXPECT_TRUE(Until([&] { return CallerRows(*caller_) == callerMenu; })) << caller_->ScreenText();
  Settle();
  EXPECT_EQ(CallerRows(*sysop_), callerMenu);
  // Raw again: one key of the sysop's goes through without an Enter.
  Press(*sysop_, "\x1b[H");  // Home
  EXPECT_TRUE(Shows(*sysop_, "F10=Chat")) << sysop_->Row(25);
  Press(*caller_, "Q");
  EXPECT_TRUE(Shows(*caller_, "Thank you for using")) << caller_->ScreenText();
  EXPECT_EQ(sysop_->WaitForExit(STEP), 0);
}

// With the caller on the program's own standard I/O there is no sysop
// keyboard: the sysop keys' sequences from the caller are plain bytes, and
// the status line is never sent.
TEST_F(SysopConsoleTest, CallerOnStandardIoHasNoSysopKeysAndNoStatusLine) {
  PtySession caller({.path = game_.File("vyndar10"),
                     .arguments = {"DOOR.CFG", "/FD"},
                     .workingDirectory = game_.Path().string(),
                     .environment = {"VYNDAR_SEED=7", "PATH=/usr/bin:/bin",
                                     "SHELL=" + game_.File("sysop-shell")}});
  Expect(caller, "Press SPACE to report to the bridge");
  caller.Send(" ");
  Expect(caller, "Start simulator");
  // Each menu key flushes what came after it: one sequence at a time.
  for (const char* key : {"\x1b[A", "\x1b[21~", "\x1b[15~", "\x1b[19~", "\x1bx"}) {
    SendAndSettle(caller, key);
  }
  EXPECT_TRUE(caller.WaitForText("Start simulator", STEP)) << caller.ScreenText();
  caller.Send("Q");
  EXPECT_EQ(caller.WaitForExit(STEP), 0);

  const std::string& received = caller.Received();
  EXPECT_EQ(received.find("Sysop CHAT"), std::string::npos);
  EXPECT_EQ(received.find("Sysop has exited"), std::string::npos);
  EXPECT_EQ(received.find("HOME=Help"), std::string::npos);
  EXPECT_FALSE(fs::exists(game_.File("shell-mode.txt")));
  // No five minutes more: the time left written back is at most the 60 given.
  const std::vector<std::string> doorSys = DoorSysLines();
  ASSERT_GE(doorSys.size(), 19u);
  EXPECT_LE(std::stoi(doorSys[18]), 60);
}

// A DOOR.SYS that calls the caller local (COM0:) opens no line: the caller
// is whoever sits at the door's own terminal, which may be a remote caller
// when the host writes COM0: for one. The shell and the time and level
// keys stay shut unless the command line says the sysop sits there.
TEST_F(SysopConsoleTest, ACallerTheDropFileCallsLocalGetsNoShellTimeOrLevel) {
  std::vector<std::string> lines = DoorSysLines();
  lines.at(0) = "COM0:";
  const int level = std::stoi(lines.at(14));
  const int minutes = std::stoi(lines.at(18));

  for (const bool sysopWord : {false, true}) {
    testing::WriteFileBytes(game_.File("DOOR.SYS"), JoinedLines(lines));
    PtyProgram program{.path = game_.File("vyndar10"),
                       .arguments = {"DOOR.CFG"},
                       .workingDirectory = game_.Path().string(),
                       .environment = {"VYNDAR_SEED=7", "PATH=/usr/bin:/bin",
                                       "SHELL=" + game_.File("sysop-shell")},
                       .rows = 25,
                       .charset = Charset::Utf8};
    if (sysopWord) program.arguments.push_back("/SYSOP");
    PtySession local(program);
    Expect(local, "Press SPACE to report to the bridge");
    local.Send(" ");
    Expect(local, "Start simulator");
    for (const char* key : {"\x1b[A", "\x1b[C"}) {  // Up: five minutes more; Right: a level
      SendAndSettle(local, key);
    }
    local.Send("\x1b[15~");  // F5
    // The shell's prompt, or the program back at its menu without one.
    if (!sysopWord) ExpectKeyWait(local);
    const bool shell = sysopWord ? local.WaitForText("sysop shell>", STEP)
                                 : local.ScreenText().find("sysop shell>") != std::string::npos;
    EXPECT_EQ(shell, sysopWord) << local.ScreenText();
    if (shell) {
      local.Send("exit\r");
      Expect(local, "Press (ENTER) to Continue");
      local.Send("\r");
      Expect(local, "Start simulator");
    }
    local.Send("Q");
    EXPECT_EQ(local.WaitForExit(STEP), 0);

    const std::vector<std::string> written = DoorSysLines();
    ASSERT_GE(written.size(), 19u);
    EXPECT_EQ(std::stoi(written[14]), sysopWord ? level + 1 : level);
    EXPECT_GE(std::stoi(written[18]), sysopWord ? minutes : 0);
    EXPECT_LE(std::stoi(written[18]), sysopWord ? minutes + 5 : minutes);
    EXPECT_EQ(fs::exists(game_.File("shell-mode.txt")), sysopWord);
  }
}

}  // namespace
}  // namespace vyndar::e2e
