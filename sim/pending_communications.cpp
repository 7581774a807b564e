// Placeholders for the communications routines that the turn cycle calls, until
// sim/communications.cpp defines them: each does nothing yet. This file goes when
// communications.cpp lands.

#include "sim/simulator.h"

namespace vyndar {

void Simulator::HailEnemy() {}
void Simulator::MissionAction() {}

}  // namespace vyndar
