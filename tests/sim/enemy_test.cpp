/*
 * Tests how enemies approach the ship, fire on it and damage it. The fixture puts the ship at (30,
 * 30); a test then adds enemies, scripts the random rolls, runs EnemyAction and reads the outcome
 * from sim.state or the caller's screen. An enemy in reach rolls in a fixed order: fire, then hit
 * if it fired, then the system to damage if the hit gets past the shields. Scripted rolls have to
 * follow that order, enemy by enemy. Two tests call ApplyShipDamage directly to look at the damage
 * alone.
 */
#include <gtest/gtest.h>

#include "platform/outcome.h"
#include "tests/sim/play_test_support.h"
#include "tests/sim/simulator_fixture.h"

namespace vyndar::testing {
namespace {

// Remains the report when a shot misses or the shields absorb it; when a shot damages a drawn
// system, that system's own report takes its place.
constexpr const char* ENEMY_FIRING = "Tactical: Enemy firing weapons...";

class EnemyTest : public SimulatorTest {
 protected:
  EnemyTest() {
    PlaceShip(30, 30);
    sim.state.messageText.clear();
    // A roll succeeds when it is not above the chance, so 10 accepts even a roll of 10 and 0
    // refuses even a roll of 1.
    sim.state.mission.enemyFireChance = 10;
    sim.state.mission.enemyHitChance = 0;
  }

  void DamageEverySystemButTheShields() {
    // System 3, the shields, is left out because damage is never drawn for it. The count is stored
    // apart from the flags, so the two have to be set together.
    for (int system : {1, 2, 4, 5, 6, 7}) sim.state.damaged[system] = 1;
    sim.state.damagedCount = 6;
  }
};

// Every enemy in reach would fire (chance 10) and miss (chance 0), so the
// rolls it takes show whether it fired.
TEST_F(EnemyTest, WhatAnEnemyDoesDependsOnItsDistance) {
  // With the ship at x = 30, an enemy 25 cells away stays put, one at 24, 6, 5 or 4 steps a cell
  // nearer, and one at 3 or 1 holds its place. Starting 6 away it does not fire, starting 5 away
  // it does.
  const struct {
    int x, xAfter;
    bool fires;
  } cases[] = {{55, 55, false}, {54, 53, false}, {36, 35, false}, {35, 34, true},
               {34, 33, true},  {33, 33, true},  {31, 31, true}};
  for (const auto& c : cases) {
    PlaceShip(30, 30);
    sim.state.enemyCount = 0;
    sim.state.eventText.clear();
    const int enemy = AddEnemy(c.x, 30, CELL_HEAVY_ENEMY);
    if (c.fires) sim.random.ScriptRolls({10, 1});
    sim.EnemyAction();
    EXPECT_EQ(sim.state.enemyX[enemy], c.xAfter) << c.x;
    EXPECT_EQ(sim.state.sectorMap[c.xAfter][30], CELL_HEAVY_ENEMY) << c.x;
    if (c.xAfter != c.x) {
      EXPECT_EQ(sim.state.sectorMap[c.x][30], CELL_EMPTY) << c.x;
    }
    EXPECT_EQ(sim.state.eventText, c.fires ? ENEMY_FIRING : "") << c.x;
    EXPECT_TRUE(sim.random.ScriptUsedUp()) << c.x;
    EXPECT_EQ(sim.state.damagedCount, 0);
  }
}

// Two cells north and five west: the steps east and south are tested, and
// only the last one, south, counts.
TEST_F(EnemyTest, AnEnemyNotLevelWithTheShipClosesInNorthOrSouthOnly) {
  const int enemy = AddEnemy(25, 28, CELL_LIGHT_ENEMY);
  sim.random.ScriptRolls({10, 1});
  sim.EnemyAction();
  EXPECT_EQ(sim.state.enemyX[enemy], 25);
  EXPECT_EQ(sim.state.enemyY[enemy], 29);
  EXPECT_EQ(sim.state.sectorMap[25][29], CELL_LIGHT_ENEMY);
}

TEST_F(EnemyTest, ABlockedLastStepKeepsTheEnemyWhereItIs) {
  // These codes go into the map alone, with no entry in the enemy list, so it is the map cell that
  // stops the step. The free east cell is no way round: the enemy stays rather than falling back
  // on it.
  const int codes[] = {CELL_OBSTACLE, CELL_OBJECTIVE, CELL_HEAVY_ENEMY, CELL_LIGHT_ENEMY_LOCKED};
  for (int code : codes) {
    PlaceShip(30, 30);
    sim.state.enemyCount = 0;
    const int enemy = AddEnemy(25, 28, CELL_LIGHT_ENEMY);
    sim.state.sectorMap[25][29] = static_cast<int16_t>(code);  // east, (26, 28), is free
    sim.random.ScriptRolls({10, 1});
    sim.EnemyAction();
    EXPECT_EQ(sim.state.enemyX[enemy], 25) << code;
    EXPECT_EQ(sim.state.enemyY[enemy], 28) << code;
    EXPECT_EQ(sim.state.sectorMap[25][28], CELL_LIGHT_ENEMY) << code;
    EXPECT_EQ(sim.state.sectorMap[25][29], code);
    EXPECT_EQ(sim.state.sectorMap[26][28], CELL_EMPTY);
  }
}

// Enemies act in the order they were added, each seeing the map as the one before left it. At 10
// and 11 columns away both are too far to fire, so no rolls are scripted.
TEST_F(EnemyTest, EnemiesActInTurnSoAMovedOneBlocksTheNext) {
  const int first = AddEnemy(40, 31, CELL_LIGHT_ENEMY);   // steps north to (40, 30)
  const int second = AddEnemy(41, 30, CELL_LIGHT_ENEMY);  // then finds (40, 30) taken
  sim.EnemyAction();
  EXPECT_EQ(sim.state.enemyY[first], 30);
  EXPECT_EQ(sim.state.enemyX[second], 41);
}

// The cell code travels with the enemy: a step that wrote the plain enemy code instead would lose
// the lock mark on the map.
TEST_F(EnemyTest, TheLockMarkMovesWithTheEnemy) {
  const int enemy = AddEnemy(40, 30, CELL_LIGHT_ENEMY_LOCKED);
  sim.state.targetIndex = static_cast<int16_t>(enemy);
  sim.EnemyAction();
  EXPECT_EQ(sim.state.sectorMap[39][30], CELL_LIGHT_ENEMY_LOCKED);
  EXPECT_EQ(sim.state.sectorMap[40][30], CELL_EMPTY);
}

TEST_F(EnemyTest, DestroyedEnemiesNeitherMoveNorFire) {
  const int enemy = AddEnemy(32, 30, CELL_HEAVY_ENEMY);
  // The entry still counts in enemyCount; only this flag makes the turn pass it over. Two cells
  // away with a fire chance of 10, an active enemy would have set the event text.
  sim.state.enemyActive[enemy] = 0;
  sim.EnemyAction();
  EXPECT_EQ(sim.state.eventText, "");
}

TEST_F(EnemyTest, FireChanceZeroNeverFiresAndHitChanceTenAlwaysHits) {
  AddEnemy(32, 30, CELL_HEAVY_ENEMY);
  sim.state.mission.enemyFireChance = 0;
  // One value is enough, because an enemy that holds fire takes no hit roll.
  sim.random.ScriptRolls({1});
  sim.EnemyAction();
  EXPECT_EQ(sim.state.eventText, "");
  EXPECT_TRUE(sim.random.ScriptUsedUp());

  sim.state.mission.enemyFireChance = 10;
  sim.state.mission.enemyHitChance = 10;
  sim.random.ScriptRolls({10, 10, 5});  // fire, hit, the communications grids
  sim.EnemyAction();
  EXPECT_EQ(sim.state.damaged[SYSTEM_COMMUNICATIONS], 1);
  EXPECT_EQ(sim.state.eventText, "Tactical: communications grids damaged and inoperative!");
}

TEST_F(EnemyTest, FireAndHitRollsAboveTheChanceHoldFireOrMiss) {
  // Two cells away the enemy never needs to step, so all three turns below are played from the
  // same position and differ only in their rolls.
  AddEnemy(32, 30, CELL_HEAVY_ENEMY);
  sim.state.mission.enemyFireChance = 4;
  sim.state.mission.enemyHitChance = 2;
  sim.random.ScriptRolls({5});  // holds fire
  sim.EnemyAction();
  EXPECT_EQ(sim.state.eventText, "");
  sim.random.ScriptRolls({4, 3});  // fires and misses
  sim.EnemyAction();
  EXPECT_EQ(sim.state.eventText, ENEMY_FIRING);
  EXPECT_EQ(sim.state.damagedCount, 0);
  sim.random.ScriptRolls({1, 2, 6});  // fires and hits
  sim.EnemyAction();
  EXPECT_EQ(sim.state.damaged[SYSTEM_IMPULSE], 1);
}

TEST_F(EnemyTest, ShieldsAtStrengthOneTakeOneHitThenTheNextDamagesASystem) {
  AddEnemy(32, 30, CELL_HEAVY_ENEMY);
  sim.state.mission.enemyHitChance = 10;
  sim.state.shieldsUp = 1;
  sim.state.shieldStrength = 1;
  // Fire and hit only: a hit absorbed by the shields draws no system.
  sim.random.ScriptRolls({1, 1});
  sim.EnemyAction();
  EXPECT_EQ(sim.state.shieldStrength, 0);
  EXPECT_EQ(sim.state.damagedCount, 0);
  EXPECT_EQ(sim.state.eventText, ENEMY_FIRING);
  EXPECT_EQ(sim.state.shieldColour, 0);
  const ScreenModel afterFirst = CallerScreen(line.TakeSent());
  EXPECT_EQ(afterFirst.At(14, 26), (Cell{0x16, MakeAttribute(0, 0)}));
  EXPECT_EQ(afterFirst.At(15, 31).ch, 220);  // the ship picture drawn again

  // Strength, not the shieldsUp flag, decides whether a hit is absorbed. The flag is still 1 here,
  // but at strength 0 the hit goes through and the third roll, 4, picks the sensors.
  sim.random.ScriptRolls({1, 1, 4});
  sim.EnemyAction();
  EXPECT_EQ(sim.state.shieldsUp, 1);
  EXPECT_EQ(sim.state.damaged[SYSTEM_SENSORS], 1);
  EXPECT_EQ(CallerScreen(line.TakeSent()).At(17, 36), (Cell{0xB1, MakeAttribute(4, 0, true)}));
}

TEST_F(EnemyTest, WithSeveralShotsTheLastReportStands) {
  AddEnemy(32, 30, CELL_HEAVY_ENEMY);
  AddEnemy(28, 30, CELL_LIGHT_ENEMY);
  sim.state.mission.enemyHitChance = 1;
  sim.random.ScriptRolls({1, 1, 2, 1, 2});  // the first hits the torpedo bays, the second misses
  sim.EnemyAction();
  EXPECT_EQ(sim.state.damaged[SYSTEM_TORPEDOES], 1);
  EXPECT_EQ(sim.state.eventText, ENEMY_FIRING);
}

TEST_F(EnemyTest, DamageDrawsAgainUntilAWorkingSystemOtherThanTheShields) {
  sim.state.damaged[SYSTEM_SENSORS] = 1;
  sim.state.damagedCount = 1;
  // 3 is the shields and 4 the sensors, already damaged, so both are drawn again; 7 is accepted.
  // Refused draws add nothing to the count, which goes from 1 to 2.
  sim.random.ScriptRolls({3, 4, 7});
  EXPECT_EQ(sim.ApplyShipDamage(), SYSTEM_WARP);
  EXPECT_EQ(sim.state.damaged[SYSTEM_SHIELDS], 0);
  EXPECT_EQ(sim.state.damagedCount, 2);
  EXPECT_EQ(sim.state.eventText, "Tactical: warp drive damaged and inoperative!");
}

TEST_F(EnemyTest, PhaserAndTorpedoDamageCutTheSuppliesBack) {
  // Phaser damage sets the charge to 4 whatever it was, even 0. Torpedoes are only capped at 4: 7
  // becomes 4, but 3 stays 3.
  const struct {
    int system, charge, torpedoes, chargeAfter, torpedoesAfter;
  } cases[] = {{1, 0, 10, 4, 10}, {1, 10, 10, 4, 10}, {2, 10, 7, 10, 4}, {2, 10, 3, 10, 3}};
  for (const auto& c : cases) {
    // With the flag of an earlier case still set, the scripted system would be refused and another
    // roll drawn.
    sim.state.damaged = {};
    sim.state.damagedCount = 0;
    sim.state.phaserCharge = static_cast<int16_t>(c.charge);
    sim.state.torpedoes = static_cast<int16_t>(c.torpedoes);
    sim.random.ScriptRolls({c.system});
    sim.ApplyShipDamage();
    EXPECT_EQ(sim.state.phaserCharge, c.chargeAfter) << c.system << "/" << c.charge;
    EXPECT_EQ(sim.state.torpedoes, c.torpedoesAfter) << c.system << "/" << c.torpedoes;
  }
}

// The seventh damage ends the mission at once: the enemies after the one
// that hit do not act, and nothing is damaged any more.
TEST_F(EnemyTest, TheSeventhDamageEndsTheMissionInTheMiddleOfTheEnemysTurn) {
  InFreshDirectory directory;
  DamageEverySystemButTheShields();
  sim.state.mission.enemyHitChance = 10;
  AddEnemy(32, 30, CELL_HEAVY_ENEMY);
  const int later = AddEnemy(34, 30, CELL_LIGHT_ENEMY);
  // Fire and hit, with no third roll: only the shields still work, and a draw never settles on
  // them.
  sim.random.ScriptRolls({1, 1});
  EXPECT_THROW(sim.EnemyAction(), StartOtherProgram);
  EXPECT_EQ(sim.state.damagedCount, 7);
  // From 34 it would have stepped to 33, so the unchanged place shows that its turn never came.
  EXPECT_EQ(sim.state.enemyX[later], 34);
  EXPECT_EQ(sim.state.eventText, ENEMY_FIRING);
}

}  // namespace
}  // namespace vyndar::testing
