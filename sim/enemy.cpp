// The enemy's turn. Every active enemy within 24 cells acts, one after the
// other in table order: from 4 cells away or more it first closes in by one
// cell, and from 5 cells or nearer (measured before it moved) it may fire.
// A hit wears down the raised shields or else damages a ship system.

#include "sim/simulator.h"

namespace vyndar {

namespace {

constexpr int ENEMY_REACH = 24;
constexpr int CLOSE_IN_FROM = 4;
constexpr int FIRING_RANGE = 5;

}  // namespace

void Simulator::EnemyAction() {
  for (int i = 1; i <= state.enemyCount; ++i) {
    if (state.enemyActive[i] == 0) continue;
    const int distance = DistanceToEnemy(i);
    if (distance > ENEMY_REACH) continue;

    if (distance >= CLOSE_IN_FROM) {
      int16_t& x = state.enemyX[i];
      int16_t& y = state.enemyY[i];
      const int16_t code = state.sectorMap[x][y];
      state.sectorMap[x][y] = CELL_EMPTY;

      // Only the last step tested counts: an enemy not level with the ship
      // closes in north or south, and stays put when that cell is taken.
      int stepX = x;
      int stepY = y;
      if (state.shipX < x) stepX = x - 1;
      if (state.shipX > x) stepX = x + 1;
      if (state.shipY != y) {
        stepX = x;
        stepY = state.shipY < y ? y - 1 : y + 1;
      }
      if (CheckCell(stepX, stepY) == CellCheck::Free) {
        x = static_cast<int16_t>(stepX);
        y = static_cast<int16_t>(stepY);
      }
      // The code, lock mark included, goes with the enemy.
      state.sectorMap[x][y] = code;
      if (distance > FIRING_RANGE) continue;
    }

    if (random.Roll(10) > state.mission.enemyFireChance) continue;
    state.eventText = "Tactical: Enemy firing weapons...";
    if (random.Roll(10) > state.mission.enemyHitChance) continue;
    AbsorbOrDamage();
    ShowShieldOutline();
    DrawShipPicture();
    DrawDamageMarks();
  }
}

}  // namespace vyndar
