// Placeholders for the damage control routines that the turn cycle calls, until
// sim/repair.cpp defines them: each does nothing yet. This file goes when
// repair.cpp lands.

#include "sim/simulator.h"

namespace vyndar {

void Simulator::RepairCommand() {}
void Simulator::RepairTick() {}

}  // namespace vyndar
