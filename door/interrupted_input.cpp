// The input that the sysop's shell or chat breaks into: its screen, its
// cursor and the text typed so far are kept, and afterwards, once the
// caller has pressed Enter, put back so that the input goes on as before.
// So is the request that it end without a line end (PressEnter's): the
// inputs of the shell and the chat must not take it for theirs.

#include "door/door.h"

namespace vyndar {

Door::InterruptedInput Door::SaveInterruptedInput() {
  InterruptedInput interrupted{.screen = ScrSave(),
                               .cursorRow = session.cursorRow,
                               .cursorCol = session.cursorCol,
                               .typed = session.inputResult,
                               .keepLineAfterInput = session.keepLineAfterInput};
  session.keepLineAfterInput = 0;
  return interrupted;
}

void Door::ResumeInterruptedInput(const InterruptedInput& interrupted) {
  PressEnter();
  RepaintScreen(interrupted.screen);
  session.cursorRow = interrupted.cursorRow;
  session.cursorCol = interrupted.cursorCol;
  Display("", {.fg = 15, .row = session.cursorRow, .col = session.cursorCol});
  session.inputResult = interrupted.typed;
  session.keepLineAfterInput = interrupted.keepLineAfterInput;
}

}  // namespace vyndar
