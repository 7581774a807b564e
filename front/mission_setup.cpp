// The mission set-up from the rank to the start of the simulator, and what
// the chosen mission changes in the rank's values. Every draw comes in the
// order the set-up names it, so a fixed seed gives the same sector again.

#include "front/front_end.h"
#include "game/mission_table.h"

namespace vyndar {

namespace {

constexpr int CADET = 1;

}  // namespace

int FrontEnd::RandomBelow(int n) { return static_cast<int>(random_.Fraction() * n); }

void FrontEnd::SetUpMission() {
  if (!ChooseRank()) return;
  NameShip();
  ApplyRank();
  if (!ChooseMission()) return;
  ApplyMission();
  door_.ClearScreen(0);
  door_.ShowFile(state.briefingFile, FilePause::StopKey, FileStop::OnStopKey);
  PlaceEnemiesAndObstacles();
  FinishSector();
  TitlesAndPictures();
  LaunchSimulator();
}

// The mission's texts and length, where its objective lies, and what it
// changes in the rank's values.
void FrontEnd::ApplyMission() {
  const MissionRow& mission = MISSION_TABLE.at(state.missionNumber - 1);
  state.handOff.mission.objectiveSuccessText = mission.objectiveSuccessText;
  state.handOff.mission.objectiveFailText = mission.objectiveFailText;
  state.handOff.mission.objectiveMenuText = mission.objectiveMenuText;
  state.briefingFile = mission.briefingFile;
  state.handOff.mission.totalTurns = mission.totalTurns;

  auto objectiveInTheNorth = [this] {
    state.objectiveX = static_cast<int16_t>(10 + RandomBelow(45));
    state.objectiveY = static_cast<int16_t>(5 + RandomBelow(15));
  };
  switch (state.missionNumber) {
    case MISSION_TRAINING:
      // Flown with a cadet's ship and enemies, whatever the rank.
      state.rankIndex = CADET;
      ApplyRank();
      state.obstacleCount = 40;
      state.objectiveX = static_cast<int16_t>(20 + RandomBelow(35));
      state.objectiveY = static_cast<int16_t>(40 + RandomBelow(10));
      break;
    case MISSION_KOBAYASHI: objectiveInTheNorth(); break;
    case MISSION_END_RUN:
      state.obstacleCount = static_cast<int16_t>(10 * (RandomBelow(5) + state.rankIndex));
      objectiveInTheNorth();
      state.lightEnemyCount = static_cast<int16_t>(state.lightEnemyCount + 2 * state.rankIndex);
      break;
    case MISSION_MAXIMUM_FORCE: {
      state.objectiveX = 21;
      state.objectiveY = 10;
      // The enemy fleet, which gathers around the objective, has a size set
      // by the rank alone.
      const auto fleet = static_cast<int16_t>((RandomBelow(5) + 3) * state.rankIndex / 2);
      state.heavyEnemyCount = fleet;
      state.lightEnemyCount = fleet;
      state.obstacleCount = 20;
      break;
    }
    case MISSION_HARD_DAY:
      state.obstacleCount = 325;
      objectiveInTheNorth();
      break;
  }
}

}  // namespace vyndar
