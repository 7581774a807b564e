// The legend of the sysop's keys on rows 24 and 25, in place of the status
// line until Home is pressed again. The switches of F3, F4 and F7 show
// their state between the brackets.

#include <string>

#include "door/door.h"

namespace vyndar {

namespace {

constexpr uint8_t ROWS_COLOUR = MakeAttribute(0, 7);  // black on light grey

// The arrows of code page 437.
constexpr char UP_ARROW = 24;
constexpr char DOWN_ARROW = 25;
constexpr char RIGHT_ARROW = 26;
constexpr char LEFT_ARROW = 27;

const std::string PCBOARD_KEYS = std::string("ALT-N = NEXT   ALT-X = DOS    ") + UP_ARROW +
                                 " = Time+   " + DOWN_ARROW + " = Time-   " + RIGHT_ARROW +
                                 " = Level+   " + LEFT_ARROW + " = Level-";
const std::string OTHER_KEYS = std::string(" ") + UP_ARROW + " = Add Time     " + DOWN_ARROW +
                               " = Subtract Time     " + RIGHT_ARROW + " = Add Level     " +
                               LEFT_ARROW + " = Subtract Level ";
const std::string FUNCTION_KEYS =
    "  F3=Print[ ]  F4=Page[ ]  F5=Shell  F7=Alarm[ ]  F8=Dump  F9=Display  F10=Chat";

const char* SwitchMark(int16_t flag) { return flag == -1 ? "Y" : "N"; }

}  // namespace

void Door::SysopHelpLine() {
  if (session.helpShown == 1) {
    session.helpShown = 0;
    if (LocalDisplayOn()) StatusLine();
    return;
  }
  session.helpShown = 1;
  if (!LocalDisplayOn()) return;

  ScreenModel& screen = console_.Screen();
  const int col = BeginSysopRows();
  screen.Put(24, col, IsPcboardCall() ? PCBOARD_KEYS : OTHER_KEYS, ROWS_COLOUR);
  screen.Put(25, 1, FUNCTION_KEYS, ROWS_COLOUR);
  screen.Put(25, 12, SwitchMark(session.printerOn), ROWS_COLOUR);
  screen.Put(25, 24, SwitchMark(session.pageBell), ROWS_COLOUR);
  screen.Put(25, 47, SwitchMark(session.callerAlarm), ROWS_COLOUR);
  EndSysopRows();
}

}  // namespace vyndar
