#pragma once
// The simulator's one record of game state, with every field at its start
// value, and the built-in tables of the bridge. Numbers are 16-bit as the
// game keeps them; compute in int and store back. Enemy tables and system
// flags are indexed from 1 (index 0 is never used).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/handoff_file.h"
#include "game/int16.h"
#include "game/sector.h"

namespace vyndar {

constexpr int MAX_ENEMIES = 50;
constexpr int SYSTEM_COUNT = 7;
// The dotted home line; the ship starts below it and must come back below
// it to complete the mission.
constexpr int HOME_LINE_Y = 58;
// A target can be locked only at a distance below this.
constexpr int LOCK_RANGE = 8;
// Turns a repair takes.
constexpr int REPAIR_TURNS = 10;

// System numbers, the indexes of `damaged` and `systemName`.
enum SystemNumber : int {
  SYSTEM_PHASERS = 1,
  SYSTEM_TORPEDOES = 2,
  SYSTEM_SHIELDS = 3,
  SYSTEM_SENSORS = 4,
  SYSTEM_COMMUNICATIONS = 5,
  SYSTEM_IMPULSE = 6,
  SYSTEM_WARP = 7,
};

// What objectiveDone holds once the mission's own action has succeeded, and
// once the ship is back home with it and the mission is recorded as
// completed.
constexpr int16_t OBJECTIVE_ACHIEVED = 1;
constexpr int16_t MISSION_COMPLETED = 100;

constexpr std::string_view INITIAL_MESSAGE = "Operations: All systems nominal. Awaiting command.";

// Character codes of the bridge (code page 437).
constexpr char CHAR_SHIELD_PIECE = '\x16';   // 22
constexpr char CHAR_GAUGE_BLOCK = '\xB1';    // 177
constexpr char CHAR_OWN_SHIP = '\x18';       // 24, an up arrow
constexpr char CHAR_HEAVY_ENEMY = '\x9D';    // 157
constexpr char CHAR_LIGHT_ENEMY = '\x7F';    // 127
constexpr char CHAR_MENU_HEADING = '\xF0';   // 240, frames the menu headings

struct SimState {
  using EnemyTable = std::array<int16_t, MAX_ENEMIES + 1>;
  using SystemTable = std::array<int16_t, SYSTEM_COUNT + 1>;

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
  std::string shieldEdge = std::string(30, CHAR_SHIELD_PIECE);
  std::string shieldSide = std::string(1, CHAR_SHIELD_PIECE);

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

  // The mission.
  int16_t turnsLeft = 0;
  int16_t score = 0;
  int16_t objectiveDone = 0;  // 0, OBJECTIVE_ACHIEVED, then MISSION_COMPLETED
  void AddScore(int points) { score = ToInt16(score + points); }

  // The mission's settings from the hand-off file.
  MissionSettings mission;

  // Crew reports for the start of the next turn.
  std::string messageText = std::string(INITIAL_MESSAGE);
  std::string eventText;

  // The bridge display.
  int16_t scannerStep = 1;
  std::string gaugeBar = std::string(10, CHAR_GAUGE_BLOCK);
  std::string ownShipSymbol = std::string(1, CHAR_OWN_SHIP);
  std::string heavyEnemySymbol = std::string(1, CHAR_HEAVY_ENEMY);
  std::string lightEnemySymbol = std::string(1, CHAR_LIGHT_ENEMY);
  // Loaded and adjusted by InitShip from the built-in tables below.
  std::array<std::string, 6> shipPicture;  // rows 1..5
  std::array<std::string, 19> menuText;    // lines 1..18
  std::string dashLine;

  // The command read this turn.
  std::string commandKey;
  int16_t keyDigit = 0;

  // ---- Built-in tables ----

  static constexpr std::array<std::string_view, SYSTEM_COUNT + 1> systemName = {
      "",
      "phaser banks",
      "torpedo bays",
      "shield generators",
      "sensor arrays",
      "communications grids",
      "impulse engines",
      "warp drive",
  };

  // Keypad directions, indexed by digit 1..9 (y grows southward).
  static constexpr std::array<int16_t, 10> directionDX = {0, -1, 0, 1, -1, 0, 1, -1, 0, 1};
  static constexpr std::array<int16_t, 10> directionDY = {0, 1, 1, 1, 0, 0, 0, -1, -1, -1};

  // The ship picture of the Ship Status box, drawn with markup on: the "^"
  // pairs show the triangle between them in light red, the "~" pair the
  // letter o in light blue. Code 0 is a NUL character.
  static constexpr std::array<std::array<uint8_t, 25>, 6> SHIP_PICTURE_CODES = {{
      {},
      {32, 32, 220, 220, 219, 220, 220, 32, 94, 17, 94, 219, 219,
       219, 219, 219, 219, 219, 219, 219, 219, 219, 177, 177, 177},
      {32, 219, 219, 219, 219, 219, 219, 219, 32, 220, 219, 219, 223,
       32, 32, 32, 32, 32, 32, 32, 32, 0, 32, 32, 32},
      {219, 219, 219, 219, 126, 111, 126, 219, 219, 219, 219, 178, 178,
       178, 178, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32},
      {32, 219, 219, 219, 219, 219, 219, 219, 32, 223, 219, 219, 220,
       32, 32, 32, 32, 32, 32, 32, 32, 0, 32, 32, 32},
      {32, 32, 223, 223, 219, 223, 223, 32, 94, 17, 94, 219, 219,
       219, 219, 219, 219, 219, 219, 219, 219, 219, 177, 177, 177},
  }};

  // The command menu, drawn with markup on. Line 15 is the mission's own
  // command and is replaced from the hand-off file; lines 1, 8 and 13 are
  // the headings.
  static constexpr std::array<std::string_view, 19> MENU_TEXT = {
      "",
      " Tactical ",
      "{A{ rm weapons",
      "{P{ fire phasers",
      "{T{ fire torpedo",
      "{S{ shields up/dn",
      "{K{ Lock target",
      "",
      " Navigation ",
      "{L{ ay in course",
      "{W{ arp drive",
      "{I{ mpulse engine",
      "",
      "Communication",
      "{H{ ail enemy",
      "{N{ Transport",
      "{G{ Long rg sensr",
      "{D{ amage Repair",
      "{Q{ Abandon ship",
  };
  static constexpr std::array<int16_t, 19> menuColour = {0,  12, 15, 15, 15, 15, 15, 0,  11, 15,
                                                         15, 15, 0,  13, 15, 15, 15, 15, 15};
  static constexpr int MENU_MISSION_LINE = 15;
  static constexpr std::array<int, 3> MENU_HEADING_LINES = {1, 8, 13};

  // The starfield: two sizes of centred dot and a full stop, and the
  // colours a star may take (the last, black, is not seen).
  static constexpr std::array<uint8_t, 4> starChar = {0, 249, 250, 46};
  static constexpr std::array<int16_t, 12> starColour = {0, 1, 3, 5, 6, 7, 8, 9, 12, 14, 15, 0};

  // The frame around a locked target on the viewscreen, rows 1..3.
  static constexpr std::array<std::string_view, 4> lockBracket = {
      "",
      "\xD5       \xB8",
      "\xB3       \xB3",
      "\xD4       \xBE",
  };

  static constexpr std::string_view DASH_LINE = "-  -  -  -  -  -";
};

}  // namespace vyndar
