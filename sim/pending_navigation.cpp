// Placeholders for the navigation routines that the turn cycle calls, until
// sim/navigation.cpp defines them: each does nothing yet. This file goes when
// navigation.cpp lands.

#include "sim/simulator.h"

namespace vyndar {

void Simulator::ToggleWarp() {}
void Simulator::WarpStep() {}
void Simulator::ImpulseCommand() {}
void Simulator::LayInCourse() {}
void Simulator::LongRangeScan() {}

}  // namespace vyndar
