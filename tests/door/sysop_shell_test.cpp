// F5, the sysop's shell: the caller is told before the shell starts, the
// terminal is handed back for it and taken again, and afterwards the
// caller presses Enter and has the interrupted screen and input back.

#include "tests/door/sysop_fixture.h"

namespace vyndar {
namespace {

class SysopShellTest : public SysopTest {};

TEST_F(SysopShellTest, CallerIsToldBeforeTheShellRunsOnTheHandedBackTerminal) {
  std::string sentBeforeShell;
  int releasesDuringShell = -1;
  int reclaimsDuringShell = -1;
  system.duringShell = [&] {
    sentBeforeShell = line.sent;
    releasesDuringShell = console.releases;
    reclaimsDuringShell = console.reclaims;
  };
  PressSysop(SCAN_F1 + 4);
  line.Type("\r\r");  // the caller's Enter after the shell, then the answer's
  door.GetInput({});

  EXPECT_EQ(system.shellsRun, 1);
  EXPECT_NE(sentBeforeShell.find(Esc("1;31;40mSysop has exited to DOS ...")), std::string::npos)
      << sentBeforeShell;
  EXPECT_EQ(sentBeforeShell.find("I'm back"), std::string::npos);
  EXPECT_EQ(releasesDuringShell, 1);
  EXPECT_EQ(reclaimsDuringShell, 0);
  EXPECT_EQ(console.reclaims, 1);
}

TEST_F(SysopShellTest, AfterTheShellTheCallerPressesEnterAndTheInputGoesOn) {
  DrawSomeScreen();
  session.cursorRow = 20;
  session.cursorCol = 10;
  const ScreenModel before = console.Screen();
  ASSERT_EQ(Rows1To23(CallerScreen()), Rows1To23(before));

  console.Press("ab");
  PressSysop(SCAN_F1 + 4);
  // The shell takes ten minutes, longer than the caller's idle limit.
  system.duringShell = [&] { clock.AdvanceSeconds(600); };
  std::string callerAfterShell;
  clock.atEachWait = [&] {
    if (callerAfterShell.empty() && line.incoming.empty()) {
      callerAfterShell = Rows1To23(CallerScreen());
      line.Type("\rc\r");  // Enter for "Press (ENTER) to Continue", then the rest
    }
  };
  const std::string answer = door.GetInput({.echoFg = 14});

  EXPECT_EQ(answer, "abc");
  EXPECT_NE(callerAfterShell.find("I'm back. Thanks for waiting!"), std::string::npos)
      << callerAfterShell;
  EXPECT_NE(callerAfterShell.find("Press (ENTER) to Continue"), std::string::npos)
      << callerAfterShell;
  // Both screens are as before, with the typed text where it was.
  ScreenModel expected = before;
  expected.Put(20, 10, "abc", MakeAttribute(14, 0));
  EXPECT_EQ(Rows1To23(console.Screen()), Rows1To23(expected));
  EXPECT_EQ(console.Screen().At(20, 10).attr, MakeAttribute(14, 0));
  EXPECT_EQ(Rows1To23(CallerScreen()), Rows1To23(expected));
  EXPECT_EQ(LocalText(25, 60, 9), "HOME=Help");
  EXPECT_EQ(session.cursorRow, 21);  // the answer's closing line end
}

// With the local display off the local screen still follows the caller's,
// so the repaint after the shell gives the caller the screen they had.
TEST_F(SysopShellTest, WithTheDisplayOffTheCallerStillGetsTheirScreenBack) {
  door.HandleSysopKey(Key::Extended(SCAN_F1 + 8));  // F9: the display off
  DrawSomeScreen();
  const std::string callerBefore = Rows1To23(CallerScreen());
  PressSysop(SCAN_F1 + 4);
  line.Type("\r\r");  // the caller's Enter after the shell, then the answer's
  door.GetInput({});

  EXPECT_EQ(system.shellsRun, 1);
  EXPECT_EQ(Rows1To23(CallerScreen()), callerBefore);
  EXPECT_EQ(console.ShownScreen().RowText(2), std::string(80, ' '));  // still off for the sysop
}

}  // namespace
}  // namespace vyndar
