// The input that the sysop's shell or chat breaks into: its screen, its
// cursor and the text typed so far are kept, and afterwards, once the
// caller has pressed Enter, put back so that the input goes on as before.

#include "door/door.h"

namespace vyndar {

Door::InterruptedInput Door::SaveInterruptedInput() const {
  return {.screen = ScrSave(),
          .cursorRow = session.cursorRow,
          .cursorCol = session.cursorCol,
          .typed = session.inputResult};
}

void Door::ResumeInterruptedInput(const InterruptedInput& interrupted) {
  PressEnter();
  RepaintScreen(interrupted.screen);
  session.cursorRow = interrupted.cursorRow;
  session.cursorCol = interrupted.cursorCol;
  Display("", {.fg = 15, .row = session.cursorRow, .col = session.cursorCol});
  session.inputResult = interrupted.typed;
}

}  // namespace vyndar
