#pragma once
// The sector both programs play on: 62 x 62 cells, x = 0..61 west to east,
// y = 0..61 north to south, each holding a cell code. Any code but
// CELL_EMPTY blocks movement. A target lock is the enemy's code plus one.

#include <array>
#include <cstdint>

namespace vyndar {

constexpr int SECTOR_SIZE = 62;

enum CellCode : int16_t {
  CELL_EMPTY = 0,
  CELL_OWN_SHIP = 1,
  CELL_HEAVY_ENEMY = 2,
  CELL_HEAVY_ENEMY_LOCKED = 3,
  CELL_LIGHT_ENEMY = 4,
  CELL_LIGHT_ENEMY_LOCKED = 5,
  CELL_OBSTACLE = 8,
  CELL_OBJECTIVE = 10,
  CELL_BOUNDARY = 100,
};

// Indexed [x][y].
using SectorMap = std::array<std::array<int16_t, SECTOR_SIZE>, SECTOR_SIZE>;

}  // namespace vyndar
