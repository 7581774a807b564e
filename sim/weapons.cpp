// The ship's weapons: phasers and torpedo tubes are armed together, fire
// at the one locked enemy at any distance, and a destroyed enemy scores 200
// (heavy) or 100 (light). The lock lives both in targetIndex and in the
// enemy's cell code, which is its unlocked code plus one. The phaser banks
// hold ten charges and get one back every fifth turn; torpedoes are never
// restocked.

#include <algorithm>
#include <array>
#include <string>

#include "sim/simulator.h"

namespace vyndar {

namespace {

constexpr int PHASER_CHARGE_FULL = 10;
constexpr int PHASER_RECHARGE_TURNS = 5;
constexpr int TORPEDO_DAMAGE = 3;
constexpr int HEAVY_ENEMY_POINTS = 200;
constexpr int LIGHT_ENEMY_POINTS = 100;

// The phaser report for damage 1, 2 and 3.
constexpr std::array<const char*, 4> PHASER_DAMAGE_WORD = {"", "Minimal", "Moderate", "Heavy"};

}  // namespace

// The flip stands even when both weapons are out of action.
void Simulator::ToggleWeapons() {
  if (state.weaponsArmed == 0) {
    state.weaponsArmed = 1;
    state.messageText = "Tactical: Phasers armed and torpedo tubes loaded.";
  } else {
    state.weaponsArmed = 0;
    state.messageText = "Tactical: Phasers and torpedos disarmed.";
  }
  if (state.damaged[SYSTEM_PHASERS] == 1 && state.damaged[SYSTEM_TORPEDOES] == 1) {
    state.messageText = "Tactical: Weapons offline.";
  }
}

// Locks the nearest active enemy within 7 cells other than the one locked
// now (the lowest number among equally near ones), so pressing K again
// steps to the next. With no other enemy in range the old lock stands.
void Simulator::LockTarget() {
  const int previous = state.targetIndex;
  if (previous != 0) --state.sectorMap[state.enemyX[previous]][state.enemyY[previous]];

  int bestDistance = LOCK_RANGE;
  for (int i = 1; i <= state.enemyCount; ++i) {
    if (state.enemyActive[i] == 0 || i == previous) continue;
    const int distance = DistanceToEnemy(i);
    if (distance < bestDistance) {
      state.targetIndex = static_cast<int16_t>(i);
      bestDistance = distance;
    }
  }

  const int target = state.targetIndex;
  if (target != 0) ++state.sectorMap[state.enemyX[target]][state.enemyY[target]];
  state.messageText = bestDistance == LOCK_RANGE ? "Tactical: No targets within range."
                                                 : "Tactical: Target acquired and locked.";
}

// A charge is spent on every shot that gets past the checks, also when the
// enemy's shields hold.
void Simulator::FirePhasers() {
  if (state.targetIndex == 0) {
    state.messageText = "Tactical: No enemy ships are targeted.";
    return;
  }
  if (state.weaponsArmed == 0) {
    state.messageText = "Tactical: Weapons are not armed.";
    return;
  }
  if (state.damaged[SYSTEM_PHASERS] == 1) {
    state.messageText = "Tactical: Phaser banks are damaged!";
    return;
  }
  if (--state.phaserCharge < 0) {
    state.phaserCharge = 0;
    state.messageText = "Tactical: Phaser banks exhausted, sir!";
    return;
  }
  if (random.Roll(10) < 4) {
    state.messageText = "Tactical: The enemy ships' shields held, sir.";
    return;
  }
  const int damage = random.Roll(3);
  int16_t& hull = state.enemyHull[state.targetIndex];
  hull = static_cast<int16_t>(hull - damage);
  if (hull < 1) {
    DestroyTarget();
    return;
  }
  state.messageText =
      "Tactical: " + std::string(PHASER_DAMAGE_WORD[damage]) + " damage to enemy vessel!";
}

// The checks run in another order than the phasers'. A torpedo that gets
// past them is spent, hit or miss.
void Simulator::FireTorpedo() {
  if (state.damaged[SYSTEM_TORPEDOES] == 1) {
    state.messageText = "Tactical: Torpedo tubes damaged!";
    return;
  }
  if (state.torpedoes == 0) {
    state.messageText = "Tactical: Torpedo supply exhausted.";
    return;
  }
  if (state.weaponsArmed == 0) {
    state.messageText = "Tactical: Weapons are not armed, sir.";
    return;
  }
  if (state.targetIndex == 0) {
    state.messageText = "Tactical: No enemy ships are targeted.";
    return;
  }
  --state.torpedoes;
  if (random.Roll(10) < 3) {
    state.messageText = "Tactical: The torpedo missed.";
    return;
  }
  int16_t& hull = state.enemyHull[state.targetIndex];
  hull = static_cast<int16_t>(hull - TORPEDO_DAMAGE);
  if (hull < 1) {
    DestroyTarget();
    return;
  }
  state.messageText = "Tactical: Torpedo hit! Heavy damage to enemy vessel!";
}

// The kind of the enemy is read from its (locked) cell code.
void Simulator::DestroyTarget() {
  const int target = state.targetIndex;
  int16_t& cell = state.sectorMap[state.enemyX[target]][state.enemyY[target]];
  if (cell == CELL_HEAVY_ENEMY || cell == CELL_HEAVY_ENEMY_LOCKED) {
    state.AddScore(HEAVY_ENEMY_POINTS);
  } else if (cell == CELL_LIGHT_ENEMY || cell == CELL_LIGHT_ENEMY_LOCKED) {
    state.AddScore(LIGHT_ENEMY_POINTS);
  }
  cell = CELL_EMPTY;
  state.enemyActive[target] = 0;
  state.targetIndex = 0;
  --state.enemiesLeft;
  state.messageText = "Tactical: Enemy vessel destroyed.";
}

// The count runs every turn, also while the banks are full or damaged.
void Simulator::RechargePhasers() {
  if (++state.phaserRechargeTick < PHASER_RECHARGE_TURNS) return;
  state.phaserRechargeTick = 0;
  state.phaserCharge = static_cast<int16_t>(std::min(state.phaserCharge + 1, PHASER_CHARGE_FULL));
}

}  // namespace vyndar
