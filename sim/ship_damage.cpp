// What a hit or a collision costs the ship. Raised shields with strength
// left take an enemy hit; otherwise one random working system other than
// the shields goes out of action, and the seventh damage destroys the ship.

#include "sim/simulator.h"

namespace vyndar {

namespace {

constexpr int DAMAGE_THAT_DESTROYS = 7;
// What is left of the phaser charge and, at most, of the torpedoes when
// their system is hit.
constexpr int CHARGE_AFTER_PHASER_DAMAGE = 4;
constexpr int TORPEDOES_AFTER_BAY_DAMAGE = 4;

}  // namespace

void Simulator::AbsorbOrDamage() {
  if (state.shieldsUp == 1 && state.shieldStrength != 0) {
    state.shieldStrength = static_cast<int16_t>(state.shieldStrength - 1);
    return;
  }
  ApplyShipDamage();
}

// While fewer than seven damages stand, at least one system other than the
// shields still works, so the draw always ends.
int Simulator::ApplyShipDamage() {
  state.damagedCount = static_cast<int16_t>(state.damagedCount + 1);
  if (state.damagedCount >= DAMAGE_THAT_DESTROYS) ShipDestroyed();

  int system = random.Roll(SYSTEM_COUNT);
  while (state.damaged[system] != 0 || system == SYSTEM_SHIELDS) system = random.Roll(SYSTEM_COUNT);

  state.damaged[system] = 1;
  state.eventText = "Tactical: " + std::string(SYSTEM_NAME[system]) + " damaged and inoperative!";
  if (system == SYSTEM_PHASERS) state.phaserCharge = CHARGE_AFTER_PHASER_DAMAGE;
  if (system == SYSTEM_TORPEDOES && state.torpedoes > TORPEDOES_AFTER_BAY_DAMAGE) {
    state.torpedoes = TORPEDOES_AFTER_BAY_DAMAGE;
  }
  return system;
}

}  // namespace vyndar
