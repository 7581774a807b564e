// Placeholders for the mission-end routines that the turn cycle calls,
// until sim/mission_end.cpp defines them. The endings show no screen and
// record no score yet: they go straight back to the front end. This file
// goes when mission_end.cpp lands.

#include "platform/outcome.h"
#include "sim/simulator.h"

namespace vyndar {

void Simulator::CheckMissionComplete() {}
void Simulator::AbandonShip() { ReturnToFrontEnd(); }
void Simulator::MissionTimeOut() { ReturnToFrontEnd(); }
void Simulator::ReturnToFrontEnd() {
  throw StartOtherProgram{"vyndar10", door.PlatformSystem().Arguments()};
}

}  // namespace vyndar
