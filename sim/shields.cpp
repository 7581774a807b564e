// The shields: raised and lowered with S, worn down one point per enemy hit
// while raised (enemy.cpp), destroyed at strength 0 and back at 5 after a
// repair. The outline around the ship picture shows their strength in
// colour, and is black, so unseen, while they are down or destroyed.

#include "sim/simulator.h"

namespace vyndar {

namespace {

constexpr int OUTLINE_HIDDEN = 0;

// The outline's colour for a strength above 0.
int OutlineColour(int strength) {
  if (strength == 1) return 4;   // red
  if (strength == 2) return 12;  // light red
  if (strength <= 5) return 14;  // yellow
  return 10;                     // light green
}

}  // namespace

void Simulator::ToggleShields() {
  if (state.shieldStrength == 0) {
    state.messageText = "Tactical: Shields destroyed!";
    return;
  }
  if (state.shieldsUp == 1) {
    state.shieldsUp = 0;
    state.messageText = "Tactical: Shields lowered, sir.";
  } else {
    state.shieldsUp = 1;
    state.messageText = "Tactical: Shields raised, sir.";
  }
  ShowShieldOutline();
}

void Simulator::ShowShieldOutline() {
  const bool shown = state.shieldsUp == 1 && state.shieldStrength > 0;
  const int colour = shown ? OutlineColour(state.shieldStrength) : OUTLINE_HIDDEN;
  state.shieldColour = static_cast<int16_t>(colour);
  DrawShieldOutline();
}

}  // namespace vyndar
