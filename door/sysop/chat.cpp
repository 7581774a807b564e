// F10: the sysop chats with the caller. Both screens are cleared, and
// whatever either side types shows on both, line by line, until the sysop
// presses ESC. The minutes of the chat are given back to the caller; the
// interrupted screen and input come back afterwards.

#include <string>

#include "door/door.h"
#include "platform/fixed_width.h"
#include "platform/time_text.h"

namespace vyndar {

namespace {

const std::string ESC_KEY(1, '\x1b');

}  // namespace

void Door::SysopChat() {
  const int16_t displayBefore = session.localDisplay;
  session.localDisplay = -1;
  const InterruptedInput interrupted = SaveInterruptedInput();

  ClearScreen(0);
  const LocalTime started = clock_.Now();
  UpdateTimeLeft();
  const int minutesBefore = session.minutesInDoor;
  Display("Sysop CHAT active at " + TextHhMm(started),
          {.fg = 15, .row = session.cursorRow, .col = session.cursorCol, .newLine = true});
  session.inChat = 1;
  session.cursorRow = 3;
  session.cursorCol = 1;

  while (true) {
    console_.Screen().SetCursor(session.cursorRow, session.cursorCol);
    if (session.inputResult == ESC_KEY) break;
    GetInput({.echoFg = 10, .autoEnter = true, .promptFg = 11});
  }

  session.inputResult.clear();
  NewLine(2);
  const LocalTime ended = clock_.Now();
  Display("Sysop CHAT ended at " + TextHhMm(ended), {.fg = 15, .newLine = true});
  // The minutes the chat took, counted as the caller's minutes are.
  UpdateTimeLeft();
  const int chatMinutes = session.minutesInDoor - minutesBefore;
  session.timeAdjust = SaturateToInt16(session.timeAdjust - chatMinutes);
  StatusLine();

  session.inChat = 0;
  session.localDisplay = displayBefore;
  ResumeInterruptedInput(interrupted);
}

}  // namespace vyndar
