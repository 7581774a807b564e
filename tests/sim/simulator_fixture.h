#pragma once
// A simulator on fakes, as a caller on a remote line with an ANSI colour
// terminal sees it: every byte the caller receives is in line.sent, the
// sysop's copy of the screen in console.Screen(). Keys the caller types
// while the simulator waits go into line.TypeAnswers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "door/door.h"
#include "game/handoff_file.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_console.h"
#include "platform/fake/fake_line.h"
#include "platform/fake/fake_system.h"
#include "sim/simulator.h"

namespace vyndar::testing {

class SimulatorTest : public ::testing::Test {
 protected:
  SimulatorTest() {
    door.session.localOnly = 0;
    door.session.localDisplay = -1;
    door.session.ansiMode = -1;
    door.session.colourMode = -1;
    door.session.nodeNumber = 1;
    // An hour to go since 12:00, when the fake clock starts.
    door.session.minutesAllowed = 60;
    door.session.doorStartMinute = 12 * 60;
    door.session.logonMinute = 12 * 60;
    door.session.minutesLeft = 60;
    door.session.keyboardTimeout = 180;
    door.session.bbsName = "Test BBS";
    line.Open(LineOptions{});
    clock.onWait = [this] { return line.DeliverNextAnswer(); };
    sim.state.mission.objectiveMenuText = "{N{ Launch probe";
    sim.state.mission.totalTurns = 150;
    sim.state.turnsLeft = 150;
    sim.InitShip();
  }

  const ScreenModel& Screen() const { return console.Screen(); }
  // Whether the caller received `text` at (row, col) in the colour that
  // the door's ANSI sequence `colour` gives.
  bool CallerSaw(int row, int col, const std::string& colour, const std::string& text) const {
    const std::string position = "\x1b[" + std::to_string(row) + ";" + std::to_string(col) + "f";
    return line.sent.find(position + colour + text) != std::string::npos;
  }
  Cell At(int row, int col) const { return console.Screen().At(row, col); }
  // The characters of one screen row from col, `length` of them.
  std::string Text(int row, int col, int length) const {
    return console.Screen().RowText(row).substr(col - 1, length);
  }

  // Clears the sector and puts the ship at (x, y).
  void PlaceShip(int x, int y) {
    sim.state.sectorMap = {};
    sim.state.shipX = static_cast<int16_t>(x);
    sim.state.shipY = static_cast<int16_t>(y);
    sim.state.sectorMap[x][y] = CELL_OWN_SHIP;
  }

  // Registers an active enemy at (x, y) with the given cell code; returns
  // its number.
  int AddEnemy(int x, int y, int code) {
    SimState& s = sim.state;
    const int i = ++s.enemyCount;
    ++s.enemiesLeft;
    s.enemyX[i] = static_cast<int16_t>(x);
    s.enemyY[i] = static_cast<int16_t>(y);
    s.enemyActive[i] = 1;
    s.enemyHull[i] = code <= CELL_HEAVY_ENEMY_LOCKED ? 10 : 5;
    s.sectorMap[x][y] = static_cast<int16_t>(code);
    return i;
  }

  FakeLine line;
  FakeConsole console;
  FakeClock clock;
  FakeSystem system;
  Door door{line, console, clock, system};
  Simulator sim{door};
};

// A small sector: walls round the edge, the ship at (30, 59) below the home
// line, the objective at (40, 10), one obstacle and two light enemies.
inline HandOff DemoHandOff() {
  HandOff handOff;
  for (int i = 0; i < SECTOR_SIZE; ++i) {
    handOff.sectorMap[i][0] = handOff.sectorMap[i][61] = CELL_BOUNDARY;
    handOff.sectorMap[0][i] = handOff.sectorMap[61][i] = CELL_BOUNDARY;
  }
  handOff.sectorMap[30][59] = CELL_OWN_SHIP;
  handOff.sectorMap[40][10] = CELL_OBJECTIVE;
  handOff.sectorMap[28][57] = CELL_OBSTACLE;
  handOff.sectorMap[20][30] = CELL_LIGHT_ENEMY;
  handOff.sectorMap[35][55] = CELL_LIGHT_ENEMY;
  handOff.mission.objectiveSuccessText = "Tactical: Class One probe launched.";
  handOff.mission.objectiveFailText = "Tactical: Out of range of probe.";
  handOff.mission.objectiveMenuText = "{N{ Launch probe";
  handOff.mission.enemyFireChance = 0;
  handOff.mission.enemyHitChance = 0;
  handOff.mission.totalTurns = 150;
  handOff.mission.shipTitle = std::string(20, ' ') + "Cadet SysOp of the U.S.S. Kestrel";
  handOff.mission.enemyPictureHeavy = "\xE8\xB0\xCD\xDF\xCD\xB0\xE8";
  handOff.mission.enemyPictureLight = " \x11\x99\xB0\x99\x10 ";
  handOff.mission.rankName = "Cadet ";
  handOff.mission.shipName = "U.S.S. Kestrel";
  return handOff;
}

}  // namespace vyndar::testing
