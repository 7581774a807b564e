// The long-range sensor view: 37 x 18 cells around the ship drawn over the
// centre of the bridge, with the ship at row 11, column 40. G only looks;
// L moves a cursor over the view's free cells and marks the destination
// of a warp course. No turn passes while either is open.

#include <algorithm>

#include "platform/text.h"
#include "sim/bridge_layout.h"
#include "sim/simulator.h"

namespace vyndar {

namespace {

constexpr int VIEW_WAIT_SECONDS = 15;

constexpr char COURSE_CURSOR = '\xE9';  // 233
constexpr int COURSE_CURSOR_COLOUR = 5;

}  // namespace

void Simulator::DrawLongRange() {
  BoxOptions box = Panel(CENTRE_FRAME, STYLE_SINGLE, "Long Range Sensors");
  box.titleFg = 14;
  door.BoxIt(box);
  DrawSectorWindow(LONG_RANGE_WINDOW);
}

// The cursor starts on the laid-in destination when the view shows it,
// else on the cell north of the ship; that first cell is not tested, so M
// at once marks it whatever it holds. The dialog waits again after each of
// its time-outs, so the keyboard time-out counts from the caller's last key.
void Simulator::LayInCourse() {
  if (state.damaged[SYSTEM_SENSORS] == 1) {
    state.messageText = "Navigation: Sensors are offline.";
    return;
  }
  DrawLongRange();
  door.Display("[{1-9{] move, [{M{] Mark point, [{E{] Exit",
               {.fg = 15, .bg = 0, .row = 21, .col = 22, .markup = true});

  const SectorWindow& window = LONG_RANGE_WINDOW;
  const auto screenRow = [&](int y) { return y - state.shipY + window.shipRow; };
  const auto screenCol = [&](int x) { return x - state.shipX + window.shipCol; };
  const auto inView = [&](int x, int y) {
    return window.area.Contains(screenRow(y), screenCol(x));
  };
  const bool fromCourse = state.courseLaid == 1 && inView(state.courseX, state.courseY);
  int cursorX = fromCourse ? state.courseX : state.shipX;
  int cursorY = fromCourse ? state.courseY : state.shipY - 1;

  for (;;) {
    door.Display(std::string(1, COURSE_CURSOR), {.fg = COURSE_CURSOR_COLOUR,
                                                 .bg = 0,
                                                 .blink = true,
                                                 .row = screenRow(cursorY),
                                                 .col = screenCol(cursorX)});
    const std::string courseKey = UpperCase(WaitForKey(VIEW_WAIT_SECONDS, IdleFrom::LastKey));

    if (courseKey == "E") {
      state.courseLaid = 0;
      state.messageText = "Navigation: Holding position, sir.";
      RestoreCentre();
      return;
    }
    if (courseKey == "M") {
      state.courseX = static_cast<int16_t>(cursorX);
      state.courseY = static_cast<int16_t>(cursorY);
      state.courseLaid = 1;
      state.messageText = "Navigation: Course laid in, sir.  Ready to engage warp.";
      RestoreCentre();
      if (state.warpEngaged == 1) state.messageText = "Navigation: Course heading adjusted.";
      return;
    }

    const int d = LeadingNumber(courseKey);
    if (d < 1 || d > 9) continue;
    const int x = cursorX + DIRECTION_DX[d];
    const int y = cursorY + DIRECTION_DY[d];
    if (CheckCell(x, y) != CellCheck::Free || !inView(x, y)) continue;
    DisplayAt(screenRow(cursorY), screenCol(cursorX), " ", COURSE_CURSOR_COLOUR, 0);
    cursorX = x;
    cursorY = y;
  }
}

// Any key, or 15 seconds without one, ends the view.
void Simulator::LongRangeScan() {
  if (state.damaged[SYSTEM_SENSORS] == 1) {
    state.messageText = "Navigation: Sensors are offline.";
    return;
  }
  DrawLongRange();
  door.Display("[{E{] Exit", {.fg = 15, .bg = 0, .row = 21, .col = 35, .markup = true});
  WaitForKey(VIEW_WAIT_SECONDS);
  RestoreCentre();
  state.messageText.clear();
}

}  // namespace vyndar
