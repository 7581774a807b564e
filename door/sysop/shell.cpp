// F5: the sysop's shell on the local terminal. The caller is told to wait;
// the terminal goes back to its normal mode for the shell and is taken
// again afterwards. The caller then presses Enter and gets the screen and
// the input that were interrupted.

#include "door/door.h"

namespace vyndar {

void Door::SysopShell() {
  const InterruptedInput interrupted = SaveInterruptedInput();
  NewLine(1);
  Display("Sysop has exited to DOS ...", {.fg = 12, .newLine = true});
  NewLine(1);
  // The caller reads this while the shell runs, not after it.
  line_.Flush();

  ScreenModel& screen = console_.Screen();
  screen.SetScrollRegion(1, 25);
  screen.Clear();
  console_.ReleaseTerminal();
  system_.RunShell();
  console_.ReclaimTerminal();
  screen.Clear();

  session.lastKeyTime = MonotonicSeconds();
  ClearScreen(0);
  NewLine(2);
  Display("I'm back. Thanks for waiting!", {.fg = 11, .newLine = true, .centre = true});
  ResumeInterruptedInput(interrupted);
}

}  // namespace vyndar
