// Moving the ship: one cell at a time in the eight keypad directions,
// either one step per turn along a laid-in course at warp, or one step per
// digit key on the impulse engines. A step into anything, or out of the
// inner area of the sector, is a collision that damages a system.

#include "sim/simulator.h"

namespace vyndar {

namespace {

// The inner area of the sector, inside its walls.
constexpr int INNER_FIRST = 1;
constexpr int INNER_LAST = SECTOR_SIZE - 2;

constexpr int DIRECTION_NONE = 5;

}  // namespace

// A cell outside the inner area is Outside whatever it holds; outside the
// map it is not read at all.
CellCheck Simulator::CheckCell(int x, int y) {
  if (x < INNER_FIRST || x > INNER_LAST || y < INNER_FIRST || y > INNER_LAST) {
    return CellCheck::Outside;
  }
  return state.sectorMap[x][y] != CELL_EMPTY ? CellCheck::Occupied : CellCheck::Free;
}

// Diagonally until level with the target in one axis, then straight.
void Simulator::HeadingTo(int fromX, int fromY, int toX, int toY, int& dir) {
  const int east = (toX > fromX) - (toX < fromX);
  const int south = (toY > fromY) - (toY < fromY);
  if (east == 0 && south == 0) return;
  // The keypad: 7 8 9 on the north row, 4 5 6 level, 1 2 3 on the south row.
  dir = DIRECTION_NONE + east - 3 * south;
}

// Direction 5 names the ship's own cell, which is occupied: a collision.
void Simulator::MoveShip(int dir) {
  const int x = state.shipX + DIRECTION_DX[dir];
  const int y = state.shipY + DIRECTION_DY[dir];
  if (CheckCell(x, y) != CellCheck::Free) {
    Collision();
    return;
  }
  state.sectorMap[state.shipX][state.shipY] = CELL_EMPTY;
  state.shipX = static_cast<int16_t>(x);
  state.shipY = static_cast<int16_t>(y);
  state.sectorMap[x][y] = CELL_OWN_SHIP;
}

// The shields do not help here. The seventh damage ends the mission inside
// ApplyShipDamage, before any of the rest.
void Simulator::Collision() {
  const int system = ApplyShipDamage();
  DrawDamageMarks();
  state.eventText =
      "Helm: Collision! " + std::string(SYSTEM_NAME[system]) + " damaged and inoperative!";
}

// Without a laid-in course W does nothing, not even leave warp.
void Simulator::ToggleWarp() {
  if (state.damaged[SYSTEM_WARP] == 1) {
    state.messageText = "Engineering: Warp engines are offline.";
    return;
  }
  if (state.courseLaid != 1) {
    state.messageText = "Helm: No course has been laid in, sir.";
    return;
  }
  state.impulseEngaged = 0;
  if (state.warpEngaged == 1) {
    state.warpEngaged = 0;
    state.messageText = "Helm: Coming out of warp.";
  } else {
    state.warpEngaged = 1;
    state.messageText = "Helm: Entering warp, sir.";
  }
}

// The arrival test uses the destination even when the course has been
// cleared meanwhile; an occupied destination is run into every turn.
void Simulator::WarpStep() {
  if (state.damaged[SYSTEM_WARP] == 1) {
    state.messageText = "Engineering: Engines are offline. Coming out of warp.";
    state.warpEngaged = 0;
    return;
  }
  if (state.shipX == state.courseX && state.shipY == state.courseY) {
    state.courseLaid = 0;
    state.warpEngaged = 0;
    state.messageText = "Navigation: Destination reached, sir.  Coming out of warp.";
    return;
  }
  int dir = DIRECTION_NONE;
  HeadingTo(state.shipX, state.shipY, state.courseX, state.courseY, dir);
  MoveShip(dir);
}

// I switches the engines on and off; with them on, a digit key moves the
// ship one cell (the command loop calls this again for the digit).
void Simulator::ImpulseCommand() {
  if (state.warpEngaged != 0) {
    state.messageText = "Helm: You must drop out of Warp before using impulse engines";
    return;
  }
  if (state.damaged[SYSTEM_IMPULSE] == 1) {
    state.messageText = "Helm: Impulse engines offline.";
    return;
  }
  const bool impulseKey = state.turn.commandKey == "I";
  if (impulseKey && state.impulseEngaged == 1) {
    state.impulseEngaged = 0;
    state.messageText = "Helm: Impulse engines disengaged.";
    return;
  }
  state.impulseEngaged = 1;
  if (impulseKey) {
    state.messageText = "Helm: Impulse engines engaged.";
    return;
  }
  MoveShip(state.turn.keyDigit);
}

}  // namespace vyndar
