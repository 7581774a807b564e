#pragma once
// The simulator's fixed values and built-in tables: the rules' numbers, the
// ship's systems, the keypad directions and what the bridge is drawn from.
// Tables indexed by a system, a direction or a line number start at 1
// (index 0 is never used).

#include <array>
#include <cstdint>
#include <string_view>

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

// System numbers, the indexes of `damaged` and `SYSTEM_NAME`.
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
constexpr char CHAR_SHIELD_PIECE = '\x16';  // 22
constexpr char CHAR_GAUGE_BLOCK = '\xB1';   // 177
constexpr char CHAR_OWN_SHIP = '\x18';      // 24, an up arrow
constexpr char CHAR_HEAVY_ENEMY = '\x9D';   // 157
constexpr char CHAR_LIGHT_ENEMY = '\x7F';   // 127
constexpr char CHAR_MENU_HEADING = '\xF0';  // 240, frames the menu headings

constexpr std::array<std::string_view, SYSTEM_COUNT + 1> SYSTEM_NAME = {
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
constexpr std::array<int16_t, 10> DIRECTION_DX = {0, -1, 0, 1, -1, 0, 1, -1, 0, 1};
constexpr std::array<int16_t, 10> DIRECTION_DY = {0, 1, 1, 1, 0, 0, 0, -1, -1, -1};

// The ship picture of the Ship Status box, drawn with markup on: the "^"
// pairs show the triangle between them in light red, the "~" pair the
// letter o in light blue. Code 0 is a NUL character.
constexpr std::array<std::array<uint8_t, 25>, 6> SHIP_PICTURE_CODES = {{
    {},
    {32,  32,  220, 220, 219, 220, 220, 32,  94,  17,  94,  219, 219,
     219, 219, 219, 219, 219, 219, 219, 219, 219, 177, 177, 177},
    {32, 219, 219, 219, 219, 219, 219, 219, 32, 220, 219, 219, 223,
     32, 32,  32,  32,  32,  32,  32,  32,  0,  32,  32,  32},
    {219, 219, 219, 219, 126, 111, 126, 219, 219, 219, 219, 178, 178,
     178, 178, 32,  32,  32,  32,  32,  32,  32,  32,  32,  32},
    {32, 219, 219, 219, 219, 219, 219, 219, 32, 223, 219, 219, 220,
     32, 32,  32,  32,  32,  32,  32,  32,  0,  32,  32,  32},
    {32,  32,  223, 223, 219, 223, 223, 32,  94,  17,  94,  219, 219,
     219, 219, 219, 219, 219, 219, 219, 219, 219, 177, 177, 177},
}};

// The command menu, drawn with markup on. Line 15 is the mission's own
// command and is replaced from the hand-off file; lines 1, 8 and 13 are
// the headings.
constexpr std::array<std::string_view, 19> MENU_TEXT = {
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
constexpr std::array<int16_t, 19> MENU_COLOUR = {0,  12, 15, 15, 15, 15, 15, 0,  11, 15,
                                                 15, 15, 0,  13, 15, 15, 15, 15, 15};
constexpr int MENU_MISSION_LINE = 15;
constexpr std::array<int, 3> MENU_HEADING_LINES = {1, 8, 13};

// The starfield: two sizes of centred dot and a full stop, and the
// colours a star may take (the last, black, is not seen).
constexpr std::array<uint8_t, 4> STAR_CHAR = {0, 249, 250, 46};
constexpr std::array<int16_t, 12> STAR_COLOUR = {0, 1, 3, 5, 6, 7, 8, 9, 12, 14, 15, 0};

// The frame around a locked target on the viewscreen, rows 1..3.
constexpr std::array<std::string_view, 4> LOCK_BRACKET = {
    "",
    "\xD5       \xB8",
    "\xB3       \xB3",
    "\xD4       \xBE",
};

constexpr std::string_view DASH_LINE = "-  -  -  -  -  -";

}  // namespace vyndar
