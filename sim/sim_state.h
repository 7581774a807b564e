#pragma once
// The simulator's one record of game state, with every field at its start
// value, grouped by how long a value lasts: the mission's settings and the
// bridge's pictures fixed at start-up, the mission as it goes on, and the
// command of the turn. Numbers are 16-bit as the game keeps them; compute
// in int and store back. Enemy tables and system flags are indexed from 1
// (index 0 is never used).

#include <array>
#include <cstdint>
#include <string>

#include "game/handoff_file.h"
#include "game/sector.h"
#include "platform/fixed_width.h"
#include "sim/sim_tables.h"

namespace vyndar {

// The command key read in a turn, and the digit it reads as (impulse moves).
struct TurnCommand {
  std::string commandKey;
  int16_t keyDigit = 0;
};

struct SimState {
  using EnemyTable = std::array<int16_t, MAX_ENEMIES + 1>;
  using SystemTable = std::array<int16_t, SYSTEM_COUNT + 1>;

  // ---- Fixed from start-up to the mission's end ----

  // The mission's settings from the hand-off file.
  MissionSettings mission;

  // What the bridge is drawn with; InitShip loads and adjusts the three
  // that come from the built-in tables.
  std::array<std::string, 6> shipPicture;  // rows 1..5
  std::array<std::string, 19> menuText;    // lines 1..18
  std::string dashLine;
  std::string gaugeBar = std::string(10, CHAR_GAUGE_BLOCK);
  std::string shieldEdge = std::string(30, CHAR_SHIELD_PIECE);
  std::string shieldSide = std::string(1, CHAR_SHIELD_PIECE);
  std::string ownShipSymbol = std::string(1, CHAR_OWN_SHIP);
  std::string heavyEnemySymbol = std::string(1, CHAR_HEAVY_ENEMY);
  std::string lightEnemySymbol = std::string(1, CHAR_LIGHT_ENEMY);

  // ---- The mission as it goes on ----

  // The sector, [x][y].
  SectorMap sectorMap{};
  int16_t shipX = 0;
  int16_t shipY = 0;
  int16_t objectiveX = 0;
  int16_t objectiveY = 0;

  // Enemies 1..enemyCount in the order the start-up scan met them.
  int16_t enemyCount = 0;  // never decreases
  int16_t enemiesLeft = 0;
  EnemyTable enemyX{};
  EnemyTable enemyY{};
  EnemyTable enemyActive{};
  EnemyTable enemyHull{};

  // Weapons and shields.
  int16_t targetIndex = 0;  // 0 = no lock
  int16_t weaponsArmed = 0;
  int16_t phaserCharge = 10;
  int16_t phaserRechargeTick = 0;
  int16_t torpedoes = 10;
  int16_t shieldsUp = 0;
  int16_t shieldStrength = 10;
  int16_t shieldColour = 0;  // 0 = outline not shown

  // Damage and repair.
  SystemTable damaged{};
  int16_t damagedCount = 0;
  int16_t repairSystem = 0;  // 0 = none
  int16_t repairTicks = 0;

  // Drives and course.
  int16_t warpEngaged = 0;
  int16_t impulseEngaged = 0;
  int16_t courseLaid = 0;
  int16_t courseX = 0;
  int16_t courseY = 0;

  // The mission's progress.
  int16_t turnsLeft = 0;
  int16_t score = 0;
  int16_t objectiveDone = 0;  // 0, OBJECTIVE_ACHIEVED, then MISSION_COMPLETED
  void AddScore(int points) { score = SaturateToInt16(score + points); }

  // The scanner row's lit dashes, one step further every turn.
  int16_t scannerStep = 1;

  // Crew reports made in a turn, shown at the start of the next.
  std::string messageText = std::string(INITIAL_MESSAGE);
  std::string eventText;

  // ---- This turn ----
  TurnCommand turn;
};

}  // namespace vyndar
