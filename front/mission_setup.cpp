// The set-up of the chosen mission: its texts and length, then what the
// mission changes in the rank's values and where its objective lies.
// Every draw comes in the order the set-up names it, so a fixed seed
// gives the same sector again.

#include "front/front_end.h"
#include "game/mission_table.h"

namespace vyndar {

namespace {

enum Mission { TRAINING = 1, KOBAYASHI, END_RUN, MAXIMUM_FORCE, HARD_DAY };

constexpr int CADET = 1;

}  // namespace

int FrontEnd::R(int n) { return static_cast<int>(random_.Fraction() * n); }

void FrontEnd::SetUpMission() {
  const MissionRow& mission = MISSION_TABLE.at(state.missionNumber - 1);
  state.handOff.mission.objectiveSuccessText = mission.objectiveSuccessText;
  state.handOff.mission.objectiveFailText = mission.objectiveFailText;
  state.handOff.mission.objectiveMenuText = mission.objectiveMenuText;
  state.briefingFile = mission.briefingFile;
  state.handOff.mission.totalTurns = mission.totalTurns;

  auto objectiveInTheNorth = [this] {
    state.objectiveX = static_cast<int16_t>(10 + R(45));
    state.objectiveY = static_cast<int16_t>(5 + R(15));
  };
  switch (state.missionNumber) {
    case TRAINING:
      // Flown with a cadet's ship and enemies, whatever the rank.
      state.rankIndex = CADET;
      ApplyRank();
      state.obstacleCount = 40;
      state.objectiveX = static_cast<int16_t>(20 + R(35));
      state.objectiveY = static_cast<int16_t>(40 + R(10));
      break;
    case KOBAYASHI:
      objectiveInTheNorth();
      break;
    case END_RUN:
      state.obstacleCount = static_cast<int16_t>(10 * (R(5) + state.rankIndex));
      objectiveInTheNorth();
      state.lightEnemyCount = static_cast<int16_t>(state.lightEnemyCount + 2 * state.rankIndex);
      break;
    case MAXIMUM_FORCE:
      state.objectiveX = 21;
      state.objectiveY = 10;
      break;
    case HARD_DAY:
      state.obstacleCount = 325;
      objectiveInTheNorth();
      break;
  }
  if (state.missionNumber == MAXIMUM_FORCE) ClusterPlacement();
  CommonPlacement();
}

}  // namespace vyndar
