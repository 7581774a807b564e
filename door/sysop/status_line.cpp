// The sysop's status line, and with it the caller's time: minutes in the
// door, minutes since logon and minutes left are worked out here, whether
// or not the local display is on. Rows 24 and 25 are drawn straight into
// the local screen; the caller never receives them.

#include <algorithm>
#include <cstdint>
#include <string>

#include "door/door.h"
#include "door/dropfile/readers.h"
#include "platform/text.h"
#include "platform/time_text.h"

namespace vyndar {

namespace {

constexpr int MINUTES_PER_DAY = 1440;
constexpr int64_t MS_PER_MINUTE = 60'000;
constexpr int TOP = 24;
constexpr int BOTTOM = 25;
constexpr uint8_t ROWS_COLOUR = MakeAttribute(0, 7);   // black on light grey
constexpr uint8_t NODE_COLOUR = MakeAttribute(14, 4);  // yellow on red
// The minutes used and left end in this column.
constexpr int MINUTES_END_COL = 73;

// Right-aligned to end in column 73: three places, four above 999.
void PutMinutes(ScreenModel& screen, int row, int minutes) {
  const std::string digits = std::to_string(minutes);
  const std::size_t width = std::max<std::size_t>(3, digits.size());
  screen.Put(row, MINUTES_END_COL + 1 - static_cast<int>(width),
             std::string(width - digits.size(), ' ') + digits, ROWS_COLOUR);
}

// "12,345", "1,234", "123", "12"; below 10 with a blank on either side.
std::string TimesOnText(int timesOn) {
  if (timesOn < 10) return WithSignPosition(timesOn) + " ";
  std::string digits = std::to_string(timesOn);
  if (timesOn >= 1000) digits.insert(digits.size() - 3, ",");
  return digits;
}

}  // namespace

void Door::StatusLine() {
  UpdateTimeLeft();
  if (LocalDisplayOn()) DrawStatusLine();
}

// The minutes in the door are whole minutes on the monotonic clock since
// the visit began, so a clock set back or forward changes nothing of them.
void Door::UpdateTimeLeft() {
  const int64_t inDoorMs = clock_.MonotonicMilliseconds() - session.doorStartMonotonicMs;
  const int inDoor = static_cast<int>(std::clamp<int64_t>(inDoorMs / MS_PER_MINUTE, 0, INT16_MAX));
  session.minutesInDoor = static_cast<int16_t>(inDoor);

  int beforeDoor = session.doorStartMinute - session.logonMinute;
  if (beforeDoor < 0) beforeDoor += MINUTES_PER_DAY;
  session.minutesUsed = static_cast<int16_t>(std::min(beforeDoor + inDoor, int{INT16_MAX}));

  const int left = session.minutesAllowed - session.timeAdjust - inDoor;
  session.minutesLeft = static_cast<int16_t>(std::clamp(left, 0, int{INT16_MAX}));
}

bool Door::IsPcboardCall() const {
  return session.dropFileKind == KIND_PCBOARD_SYS || session.dropFileKind == KIND_USERS_SYS;
}

int Door::BeginSysopRows() {
  ScreenModel& screen = console_.Screen();
  const std::string blanks(SCREEN_COLS, ' ');
  screen.Put(TOP, 1, blanks, ROWS_COLOUR);
  screen.Put(BOTTOM, 1, blanks, ROWS_COLOUR);
  std::string node = std::to_string(session.nodeNumber);
  if (session.nodeNumber < 10) node += ' ';
  screen.Put(TOP, 1, node, NODE_COLOUR);
  return 1 + static_cast<int>(node.size());
}

void Door::EndSysopRows() {
  ScreenModel& screen = console_.Screen();
  screen.SetScrollRegion(1, 23);
  screen.SetAttribute(MakeAttribute(15, 0));
  screen.SetCursor(session.cursorRow, session.cursorCol);
  screen.SetCursorVisible(true);
}

void Door::DrawStatusLine() {
  session.helpShown = 0;
  ScreenModel& screen = console_.Screen();
  int col = BeginSysopRows();

  const bool errorCorrecting = HasCaller() && session.errorCorrecting != 0;
  const std::string caller =
      "(" + session.baudText + (errorCorrecting ? "E" : "") + ") " + session.callerName;
  screen.Put(TOP, col, caller, ROWS_COLOUR);
  col += static_cast<int>(caller.size());

  const std::string title = session.doorTitle + session.doorVersion;
  int titleCol = (79 - static_cast<int>(title.size())) / 2;
  if (titleCol < col) titleCol = col + 2;
  screen.Put(TOP, titleCol, title, ROWS_COLOUR);

  PutMinutes(screen, TOP, session.minutesUsed);
  if (IsPcboardCall()) {
    screen.Put(TOP, 74, session.pcbExitFlag, MakeAttribute(0, 7, true));
  }
  screen.Put(TOP, 75, session.logonTime, ROWS_COLOUR);

  screen.Put(BOTTOM, 1, session.ansiMode != 0 ? "G" : "A", ROWS_COLOUR);
  screen.Put(BOTTOM, 3, "(" + session.lastCallDate + ")  ", ROWS_COLOUR);
  screen.Put(BOTTOM, 15, "Sec(0)=" + std::to_string(session.securityLevel), ROWS_COLOUR);
  screen.Put(BOTTOM, 27,
             "Times On=" + TimesOnText(session.timesOn) + "  Up:Dn=" +
                 std::to_string(session.uploadCount) + ":" + std::to_string(session.downloadCount),
             ROWS_COLOUR);
  screen.Put(BOTTOM, 60, "HOME=Help", ROWS_COLOUR);
  PutMinutes(screen, BOTTOM, session.minutesLeft);
  screen.Put(BOTTOM, 75, TextHhMm(clock_.Now()), ROWS_COLOUR);

  EndSysopRows();
}

}  // namespace vyndar
