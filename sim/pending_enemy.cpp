// Placeholders for the enemy action routines that the turn cycle calls, until
// sim/enemy.cpp defines them: each does nothing yet. This file goes when
// enemy.cpp lands.

#include "sim/simulator.h"

namespace vyndar {

void Simulator::EnemyAction() {}

}  // namespace vyndar
