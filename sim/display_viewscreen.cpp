// The viewscreen: a starfield drawn anew every turn, so the stars twinkle,
// and the picture of a nearby enemy (within 4 cells), jumping about its
// area from turn to turn. A locked target is framed, and its picture wins
// over the nearby enemy's wherever the locked target is.

#include "sim/bridge_layout.h"
#include "sim/simulator.h"

namespace vyndar {

namespace {

constexpr int VIEW_DISTANCE = 5;  // an enemy is seen when nearer than this

}  // namespace

void Simulator::DrawViewscreen() {
  ClearViewscreen();
  for (int row = VIEWSCREEN.top; row <= VIEWSCREEN.bottom; ++row) {
    for (int col = VIEWSCREEN.left; col <= VIEWSCREEN.right; ++col) {
      if (random.Roll(10) != 10) continue;
      const char star = static_cast<char>(STAR_CHAR[random.Roll(3)]);
      const int colour = STAR_COLOUR[random.Roll(11)];
      DisplayAt(row, col, std::string(1, star), colour, 0);
    }
  }

  int found = 0;
  for (int i = 1; i <= state.enemyCount; ++i) {
    if (state.enemyActive[i] != 1) continue;
    if (DistanceToEnemy(i) < VIEW_DISTANCE) found = i;
  }
  if (found == 0) return;

  const int px = 33 + random.Roll(10);  // 34..43
  const int py = 3 + random.Roll(3);    // 4..6
  if (state.targetIndex != 0) {
    for (int line = 1; line <= 3; ++line) {
      DisplayAt(py - 2 + line, px - 1, LOCK_BRACKET[line], 4, 0);
    }
    found = state.targetIndex;
  }

  const int code = state.sectorMap[state.enemyX[found]][state.enemyY[found]];
  if (code == CELL_HEAVY_ENEMY || code == CELL_HEAVY_ENEMY_LOCKED) {
    DisplayAt(py, px, state.mission.enemyPictureHeavy, 8, 0);
  } else if (code == CELL_LIGHT_ENEMY || code == CELL_LIGHT_ENEMY_LOCKED) {
    DisplayAt(py, px, state.mission.enemyPictureLight, 8, 0);
  }
}

void Simulator::ClearViewscreen() {
  for (int row = VIEWSCREEN.top; row <= VIEWSCREEN.bottom; ++row) {
    DisplayAt(row, VIEWSCREEN.left, std::string(VIEWSCREEN.Width(), ' '), 0, 0);
  }
}

}  // namespace vyndar
