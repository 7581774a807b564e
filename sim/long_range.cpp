// The long-range sensor view: 37 x 18 cells around the ship drawn over the
// centre of the bridge, with the ship at row 11, column 40. G only looks;
// L moves a cursor over the view's free cells and marks the destination
// of a warp course. No turn passes while either is open.

#include <algorithm>

#include "door/ascii_case.h"
#include "game/record_reader.h"
#include "sim/simulator.h"

namespace vyndar {

namespace {

constexpr int VIEW_WAIT_SECONDS = 15;

// The ship's place on the screen, and the screen area of the view.
constexpr int SHIP_ROW = 11;
constexpr int SHIP_COL = 40;
constexpr int VIEW_TOP = 3;
constexpr int VIEW_BOTTOM = 20;
constexpr int VIEW_LEFT = 22;
constexpr int VIEW_RIGHT = 58;

constexpr char HOME_LINE_DOT = '\xFA';  // 250
constexpr int HOME_LINE_COLOUR = 8;
constexpr char COURSE_CURSOR = '\xE9';  // 233
constexpr int COURSE_CURSOR_COLOUR = 5;

}  // namespace

void Simulator::DrawLongRange() {
  BoxOptions box;
  box.top = 2;
  box.left = 21;
  box.bottom = 21;
  box.right = 59;
  box.style = 1;
  box.frameFg = box.fillFg = 15;
  box.frameBg = box.fillBg = 0;
  box.fillChar = ' ';
  box.shadow = -1;
  box.title = "Long Range Sensors";
  box.titleFg = 14;
  box.titleBg = 0;
  door.BoxIt(box);

  const int top = std::max(state.shipY - (SHIP_ROW - VIEW_TOP), 0);
  const int bottom = std::min(state.shipY + (VIEW_BOTTOM - SHIP_ROW), SECTOR_SIZE - 1);
  const int left = std::max(state.shipX - (SHIP_COL - VIEW_LEFT), 0);
  const int right = std::min(state.shipX + (VIEW_RIGHT - SHIP_COL), SECTOR_SIZE - 1);
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      const int row = y - state.shipY + SHIP_ROW;
      const int col = x - state.shipX + SHIP_COL;
      if (y == HOME_LINE_Y) DisplayAt(row, col, std::string(1, HOME_LINE_DOT), HOME_LINE_COLOUR, 0);
      if (const auto mark = ScannerSymbol(state.sectorMap[x][y])) {
        DisplayAt(row, col, mark->symbol, mark->colour, 0);
      }
    }
  }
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
  DisplayAt(21, 22, "[{1-9{] move, [{M{] Mark point, [{E{] Exit", 15, 0, true);

  const auto screenRow = [this](int y) { return y - state.shipY + SHIP_ROW; };
  const auto screenCol = [this](int x) { return x - state.shipX + SHIP_COL; };
  const auto inView = [&](int x, int y) {
    return screenRow(y) >= VIEW_TOP && screenRow(y) <= VIEW_BOTTOM &&
           screenCol(x) >= VIEW_LEFT && screenCol(x) <= VIEW_RIGHT;
  };
  const bool fromCourse = state.courseLaid == 1 && inView(state.courseX, state.courseY);
  int cursorX = fromCourse ? state.courseX : state.shipX;
  int cursorY = fromCourse ? state.courseY : state.shipY - 1;

  for (;;) {
    DisplayAt(screenRow(cursorY), screenCol(cursorX), std::string(1, COURSE_CURSOR),
              COURSE_CURSOR_COLOUR, 0, false, true);
    std::string courseKey = WaitForKey(VIEW_WAIT_SECONDS, true);
    std::ranges::transform(courseKey, courseKey.begin(), UpperAscii);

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
    const int x = cursorX + SimState::directionDX[d];
    const int y = cursorY + SimState::directionDY[d];
    if (CheckCell(x, y) != 0 || !inView(x, y)) continue;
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
  DisplayAt(21, 35, "[{E{] Exit", 15, 0, true);
  WaitForKey(VIEW_WAIT_SECONDS);
  RestoreCentre();
  state.messageText.clear();
}

}  // namespace vyndar
