// The sector of the mission: enemies and obstacles at random free cells,
// the wall around the edge, then the objective and the own ship, which
// take their cells whatever was placed there. All random areas keep at
// least one cell away from the wall.

#include "front/front_end.h"
#include "front/setup_tables.h"
#include "front/ship_title.h"
#include "game/mission_table.h"

namespace vyndar {

void FrontEnd::PlaceRandomly(int count, int16_t code, int left, int xRange, int top, int yRange) {
  SectorMap& sector = state.handOff.sectorMap;
  for (int i = 0; i < count; ++i) {
    int x = 0;
    int y = 0;
    do {
      x = left + RandomBelow(xRange);
      y = top + RandomBelow(yRange);
    } while (sector[x][y] != CELL_EMPTY);
    sector[x][y] = code;
  }
}

void FrontEnd::PlaceEnemiesAndObstacles() {
  if (state.missionNumber == MISSION_MAXIMUM_FORCE) {
    // The enemy fleet gathers around the objective in the north-west.
    PlaceRandomly(state.heavyEnemyCount, CELL_HEAVY_ENEMY, 13, 16, 2, 16);
    PlaceRandomly(state.lightEnemyCount, CELL_LIGHT_ENEMY, 11, 20, 2, 20);
  } else {
    PlaceRandomly(state.heavyEnemyCount, CELL_HEAVY_ENEMY, 2, 55, 2, 45);
    PlaceRandomly(state.lightEnemyCount, CELL_LIGHT_ENEMY, 2, 55, 2, 45);
  }
  PlaceRandomly(state.obstacleCount, CELL_OBSTACLE, 1, 58, 1, 58);
}

void FrontEnd::FinishSector() {
  SectorMap& sector = state.handOff.sectorMap;
  constexpr int EDGE = SECTOR_SIZE - 1;
  for (int i = 0; i < SECTOR_SIZE; ++i) {
    sector[0][i] = CELL_BOUNDARY;
    sector[EDGE][i] = CELL_BOUNDARY;
  }
  for (int i = 0; i < SECTOR_SIZE; ++i) {
    sector[i][0] = CELL_BOUNDARY;
    sector[i][EDGE] = CELL_BOUNDARY;
  }
  sector[state.objectiveX][state.objectiveY] = CELL_OBJECTIVE;
  sector[10 + RandomBelow(45)][59] = CELL_OWN_SHIP;
}

void FrontEnd::TitlesAndPictures() {
  MissionSettings& mission = state.handOff.mission;
  mission.shipName = "U.S.S. " + mission.shipName;
  mission.shipTitle = ShipTitle(mission.shipName, mission.rankName, door_.session.callerName);
  mission.enemyPictureHeavy = ENEMY_PICTURE_HEAVY;
  mission.enemyPictureLight = ENEMY_PICTURE_LIGHT;
}

}  // namespace vyndar
