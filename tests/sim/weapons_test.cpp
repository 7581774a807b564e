/*
 * Checks arming, target locking, phaser and torpedo fire, and phaser recharging by calling the
 * simulator and reading back its shared state. Tests place the ship and enemies on the sector map,
 * set the fields that matter, script the random rolls a shot will draw, and then make the call.
 * The outcome is read from the message text, the counters and the map cells. A shot needs a lock
 * and armed weapons first, so several tests get both from one helper, while the tests of refused
 * shots set those fields directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/sim/simulator_fixture.h"

namespace vyndar::testing {
namespace {

class WeaponsTest : public SimulatorTest {
 protected:
  // The text is cleared after the ship is placed, so a test starts with no message.
  WeaponsTest() {
    PlaceShip(30, 30);
    sim.state.messageText.clear();
  }

  // Reads the map at the enemy's recorded position, so it tells the lock mark only while the map
  // and those coordinates agree.
  int CellOf(int enemy) const {
    return sim.state.sectorMap[sim.state.enemyX[enemy]][sim.state.enemyY[enemy]];
  }

  // An armed ship locked on a new enemy at (x, y).
  int ArmedAndLockedOn(int x, int y, int code) {
    // Arms by setting the field, because toggling would disarm weapons that are already armed.
    // Locking picks by distance, so the new enemy has to be within reach and nearer than any other
    // candidate; otherwise the check here fails, though the test runs on.
    const int enemy = AddEnemy(x, y, code);
    sim.state.weaponsArmed = 1;
    sim.LockTarget();
    EXPECT_EQ(sim.state.targetIndex, enemy);
    return enemy;
  }
};

TEST_F(WeaponsTest, ArmingFlipsBothWeaponsAndReportsOfflineWhenBothAreDamaged) {
  sim.ToggleWeapons();
  EXPECT_EQ(sim.state.weaponsArmed, 1);
  EXPECT_EQ(sim.state.messageText, "Tactical: Phasers armed and torpedo tubes loaded.");
  sim.ToggleWeapons();
  EXPECT_EQ(sim.state.weaponsArmed, 0);
  EXPECT_EQ(sim.state.messageText, "Tactical: Phasers and torpedos disarmed.");

  // One damaged weapon does not prevent arming, and the message still names both. Since the
  // weapons are armed before the last toggle, a plain flip would also give 0; the offline message
  // is what tells the two cases apart.
  sim.state.damaged[SYSTEM_PHASERS] = 1;
  sim.ToggleWeapons();
  EXPECT_EQ(sim.state.messageText, "Tactical: Phasers armed and torpedo tubes loaded.");
  sim.state.damaged[SYSTEM_TORPEDOES] = 1;
  sim.ToggleWeapons();
  EXPECT_EQ(sim.state.weaponsArmed, 0);
  EXPECT_EQ(sim.state.messageText, "Tactical: Weapons offline.");
}

// Distances round to the nearest cell: (5, 5) is 7.07, (6, 5) is 7.81.
TEST_F(WeaponsTest, LockReachesSevenCellsButNotEight) {
  const struct {
    int dx, dy;
    bool locked;
  } cases[] = {{7, 0, true}, {8, 0, false}, {5, 5, true}, {6, 5, false}, {0, -7, true}};
  // Each case drops the previous enemy and lock. A lock left over would matter, since locking
  // again looks for a different enemy than the current target. A target index of 0 means no lock.
  for (const auto& c : cases) {
    PlaceShip(30, 30);
    sim.state.enemyCount = 0;
    sim.state.targetIndex = 0;
    const int enemy = AddEnemy(30 + c.dx, 30 + c.dy, CELL_LIGHT_ENEMY);
    sim.LockTarget();
    EXPECT_EQ(sim.state.targetIndex, c.locked ? enemy : 0) << c.dx << "," << c.dy;
    EXPECT_EQ(CellOf(enemy), c.locked ? CELL_LIGHT_ENEMY_LOCKED : CELL_LIGHT_ENEMY);
    EXPECT_EQ(sim.state.messageText, c.locked ? "Tactical: Target acquired and locked."
                                              : "Tactical: No targets within range.");
  }
}

TEST_F(WeaponsTest, LockTakesTheNearestAndTheLowerNumberOfEquallyNearOnes) {
  // The distances are 5, 3 and 3 cells. The farthest enemy is added first and so has the lowest
  // number, which shows that distance decides before number does.
  const int farther = AddEnemy(35, 30, CELL_HEAVY_ENEMY);
  const int first = AddEnemy(27, 30, CELL_LIGHT_ENEMY);
  const int second = AddEnemy(30, 33, CELL_HEAVY_ENEMY);
  sim.LockTarget();
  EXPECT_EQ(sim.state.targetIndex, first);
  EXPECT_EQ(CellOf(first), CELL_LIGHT_ENEMY_LOCKED);

  // K again steps to the nearest other one and unmarks the first.
  sim.LockTarget();
  EXPECT_EQ(sim.state.targetIndex, second);
  EXPECT_EQ(CellOf(first), CELL_LIGHT_ENEMY);
  EXPECT_EQ(CellOf(second), CELL_HEAVY_ENEMY_LOCKED);
  // The current target is passed over, so the lock goes back to the first at 3 cells rather than
  // on to the one at 5. Repeated locking swaps between the two nearest.
  sim.LockTarget();
  EXPECT_EQ(sim.state.targetIndex, first);
  EXPECT_EQ(CellOf(farther), CELL_HEAVY_ENEMY);
}

TEST_F(WeaponsTest, LockWithNoOtherEnemyInRangeKeepsTheLockMarked) {
  const int near = AddEnemy(32, 30, CELL_HEAVY_ENEMY);
  AddEnemy(45, 30, CELL_LIGHT_ENEMY);
  // At about 1.4 cells this would be the nearest, but an inactive enemy is no candidate. The one
  // at 45 is 15 cells off, so the second search finds nothing and must leave the old lock and its
  // mark alone.
  const int destroyed = AddEnemy(31, 31, CELL_LIGHT_ENEMY);
  sim.state.enemyActive[destroyed] = 0;
  sim.LockTarget();
  EXPECT_EQ(sim.state.targetIndex, near);
  sim.LockTarget();
  EXPECT_EQ(sim.state.messageText, "Tactical: No targets within range.");
  EXPECT_EQ(sim.state.targetIndex, near);
  EXPECT_EQ(CellOf(near), CELL_HEAVY_ENEMY_LOCKED);
}

// Each row removes only the fault reported by the row before and keeps the later ones, so the
// message shows which check comes first: target, arming, damage, then charge. A refused shot
// changes neither charge nor hull.
TEST_F(WeaponsTest, PhaserChecksRunInTheirOrder) {
  const struct {
    bool locked, armed, damaged;
    int charge;
    const char* report;
  } cases[] = {
      {false, false, true, 0, "Tactical: No enemy ships are targeted."},
      {true, false, true, 0, "Tactical: Weapons are not armed."},
      {true, true, true, 0, "Tactical: Phaser banks are damaged!"},
      {true, true, false, 0, "Tactical: Phaser banks exhausted, sir!"},
  };
  const int enemy = AddEnemy(33, 30, CELL_HEAVY_ENEMY);
  for (const auto& c : cases) {
    sim.state.targetIndex = static_cast<int16_t>(c.locked ? enemy : 0);
    sim.state.weaponsArmed = c.armed ? 1 : 0;
    sim.state.damaged[SYSTEM_PHASERS] = c.damaged ? 1 : 0;
    sim.state.phaserCharge = static_cast<int16_t>(c.charge);
    sim.FirePhasers();
    EXPECT_EQ(sim.state.messageText, c.report);
    EXPECT_EQ(sim.state.phaserCharge, 0);
    EXPECT_EQ(sim.state.enemyHull[enemy], 10);
  }
  EXPECT_TRUE(sim.random.ScriptUsedUp());
}

TEST_F(WeaponsTest, PhasersHitForOneToThreeUnlessTheEnemyShieldsHold) {
  // The first roll is against the shields: 3 is held and 4 gets through. The second is the hull
  // points lost, so a roll of 2 takes 10 down to 8. A damage roll of 0 marks the row where only
  // the shield roll is scripted.
  const struct {
    int shieldRoll, damageRoll, hull;
    const char* report;
  } cases[] = {
      {3, 0, 10, "Tactical: The enemy ships' shields held, sir."},
      {4, 1, 9, "Tactical: Minimal damage to enemy vessel!"},
      {10, 2, 8, "Tactical: Moderate damage to enemy vessel!"},
      {7, 3, 7, "Tactical: Heavy damage to enemy vessel!"},
  };
  const int enemy = ArmedAndLockedOn(33, 30, CELL_HEAVY_ENEMY);
  // The locked enemy moves far outside every view; the lock holds.
  sim.state.sectorMap[33][30] = CELL_EMPTY;
  // This is about 35 cells away, against the 7 that locking reaches: range limits taking a lock,
  // not firing on one. The coordinates and the marked cell are moved together to keep the state
  // consistent.
  sim.state.enemyX[enemy] = 55;
  sim.state.enemyY[enemy] = 5;
  sim.state.sectorMap[55][5] = CELL_HEAVY_ENEMY_LOCKED;
  for (const auto& c : cases) {
    sim.state.enemyHull[enemy] = 10;
    sim.state.phaserCharge = 10;
    if (c.damageRoll == 0) {
      sim.random.ScriptRolls({c.shieldRoll});
    } else {
      sim.random.ScriptRolls({c.shieldRoll, c.damageRoll});
    }
    sim.FirePhasers();
    EXPECT_EQ(sim.state.messageText, c.report);
    EXPECT_EQ(sim.state.enemyHull[enemy], c.hull);
    // The charge is spent even when the shields hold.
    EXPECT_EQ(sim.state.phaserCharge, 9);
  }
}

TEST_F(WeaponsTest, TenPhaserShotsFromAFullBankThenExhausted) {
  ArmedAndLockedOn(33, 30, CELL_HEAVY_ENEMY);
  for (int shot = 1; shot <= 10; ++shot) {
    // A shield roll of 1 is held, so the enemy outlasts all ten shots. The eleventh is refused
    // before any roll is needed, and the charge stays at 0 instead of going negative.
    sim.random.ScriptRolls({1});
    sim.FirePhasers();
    EXPECT_EQ(sim.state.messageText, "Tactical: The enemy ships' shields held, sir.") << shot;
  }
  EXPECT_EQ(sim.state.phaserCharge, 0);
  sim.FirePhasers();
  EXPECT_EQ(sim.state.messageText, "Tactical: Phaser banks exhausted, sir!");
  EXPECT_EQ(sim.state.phaserCharge, 0);
}

// The tick runs from 0 to 4, and the call that finds it at 4 sets it back to 0 and adds one
// charge. With a full bank the tick still wraps, but the charge stays at 10.
TEST_F(WeaponsTest, OneChargeReturnsEveryFifthTurnUpToTen) {
  const struct {
    int tick, charge, tickAfter, chargeAfter;
  } cases[] = {{0, 3, 1, 3}, {3, 3, 4, 3}, {4, 3, 0, 4}, {4, 10, 0, 10}, {4, 0, 0, 1}};
  for (const auto& c : cases) {
    sim.state.phaserRechargeTick = static_cast<int16_t>(c.tick);
    sim.state.phaserCharge = static_cast<int16_t>(c.charge);
    sim.RechargePhasers();
    EXPECT_EQ(sim.state.phaserRechargeTick, c.tickAfter) << c.tick << "/" << c.charge;
    EXPECT_EQ(sim.state.phaserCharge, c.chargeAfter) << c.tick << "/" << c.charge;
  }
}

// Here the order is damage, supply, arming and then target, unlike the phasers, which ask for a
// target first. A refused shot uses up no torpedo.
TEST_F(WeaponsTest, TorpedoChecksRunInTheirOwnOrder) {
  const struct {
    bool damaged;
    int torpedoes;
    bool armed, locked;
    const char* report;
  } cases[] = {
      {true, 0, false, false, "Tactical: Torpedo tubes damaged!"},
      {false, 0, false, false, "Tactical: Torpedo supply exhausted."},
      {false, 5, false, false, "Tactical: Weapons are not armed, sir."},
      {false, 5, true, false, "Tactical: No enemy ships are targeted."},
  };
  const int enemy = AddEnemy(33, 30, CELL_LIGHT_ENEMY);
  for (const auto& c : cases) {
    sim.state.damaged[SYSTEM_TORPEDOES] = c.damaged ? 1 : 0;
    sim.state.torpedoes = static_cast<int16_t>(c.torpedoes);
    sim.state.weaponsArmed = c.armed ? 1 : 0;
    sim.state.targetIndex = static_cast<int16_t>(c.locked ? enemy : 0);
    sim.FireTorpedo();
    EXPECT_EQ(sim.state.messageText, c.report);
    EXPECT_EQ(sim.state.torpedoes, c.torpedoes);
  }
}

TEST_F(WeaponsTest, AMissedTorpedoIsSpentAllTheSame) {
  const int enemy = ArmedAndLockedOn(33, 30, CELL_LIGHT_ENEMY);
  // A roll of 2 misses and 3 hits, the two sides of the limit. A torpedo draws one roll only, as a
  // hit always costs 3 hull points: 5 becomes 2.
  sim.random.ScriptRolls({2});
  sim.FireTorpedo();
  EXPECT_EQ(sim.state.messageText, "Tactical: The torpedo missed.");
  EXPECT_EQ(sim.state.torpedoes, 9);
  EXPECT_EQ(sim.state.enemyHull[enemy], 5);
  sim.random.ScriptRolls({3});
  sim.FireTorpedo();
  EXPECT_EQ(sim.state.messageText, "Tactical: Torpedo hit! Heavy damage to enemy vessel!");
  EXPECT_EQ(sim.state.enemyHull[enemy], 2);
}

TEST_F(WeaponsTest, AHeavyEnemyTakesFourTorpedoHitsAndScoresTwoHundred) {
  sim.state.score = 1000;
  const int enemy = ArmedAndLockedOn(33, 30, CELL_HEAVY_ENEMY);
  // A second enemy, too far off to be locked, leaves one to be counted after the kill.
  AddEnemy(40, 40, CELL_LIGHT_ENEMY);
  for (int hull : {7, 4, 1}) {
    sim.random.ScriptRolls({10});
    sim.FireTorpedo();
    EXPECT_EQ(sim.state.messageText, "Tactical: Torpedo hit! Heavy damage to enemy vessel!");
    EXPECT_EQ(sim.state.enemyHull[enemy], hull);
  }
  // The hull is at 1, less than the 3 a hit takes, so this one destroys. A kill also empties the
  // map cell, clears the active flag and releases the lock, so the next shot needs a new one.
  sim.random.ScriptRolls({10});
  sim.FireTorpedo();
  EXPECT_EQ(sim.state.messageText, "Tactical: Enemy vessel destroyed.");
  EXPECT_EQ(sim.state.score, 1200);
  EXPECT_EQ(sim.state.sectorMap[33][30], CELL_EMPTY);
  EXPECT_EQ(sim.state.enemyActive[enemy], 0);
  EXPECT_EQ(sim.state.targetIndex, 0);
  EXPECT_EQ(sim.state.enemiesLeft, 1);
  EXPECT_EQ(sim.state.torpedoes, 6);

  // Without a lock both weapons say so.
  sim.FireTorpedo();
  EXPECT_EQ(sim.state.messageText, "Tactical: No enemy ships are targeted.");
  sim.FirePhasers();
  EXPECT_EQ(sim.state.messageText, "Tactical: No enemy ships are targeted.");
}

TEST_F(WeaponsTest, ALightEnemyFallsToTheSecondTorpedoOrToPhasersForOneHundred) {
  const int enemy = ArmedAndLockedOn(31, 30, CELL_LIGHT_ENEMY);
  sim.random.ScriptRolls({5, 5});
  sim.FireTorpedo();
  sim.FireTorpedo();
  EXPECT_EQ(sim.state.messageText, "Tactical: Enemy vessel destroyed.");
  EXPECT_EQ(sim.state.score, 100);
  EXPECT_EQ(sim.state.enemyActive[enemy], 0);

  const int next = ArmedAndLockedOn(29, 29, CELL_LIGHT_ENEMY);
  // A damage roll of 2 brings this hull to exactly 0, which already counts as destroyed. The score
  // goes from 100 to 200, the same reward as for a torpedo kill.
  sim.state.enemyHull[next] = 2;
  sim.random.ScriptRolls({9, 2});
  sim.FirePhasers();
  EXPECT_EQ(sim.state.messageText, "Tactical: Enemy vessel destroyed.");
  EXPECT_EQ(sim.state.score, 200);
  EXPECT_EQ(sim.state.sectorMap[29][29], CELL_EMPTY);
  EXPECT_EQ(sim.state.enemiesLeft, 0);
}

}  // namespace
}  // namespace vyndar::testing
