// Placeholders for the weapons routines that the turn cycle calls, until
// sim/weapons.cpp defines them: each does nothing yet. This file goes when
// weapons.cpp lands.

#include "sim/simulator.h"

namespace vyndar {

void Simulator::ToggleWeapons() {}
void Simulator::LockTarget() {}
void Simulator::FirePhasers() {}
void Simulator::FireTorpedo() {}
void Simulator::ToggleShields() {}
void Simulator::RechargePhasers() {}

}  // namespace vyndar
