// RecordScore: every mission's result goes into the score table, and both
// score files are rewritten, by the game's one entry of results (kept
// first, so that no wait for the lock and no end of the call can lose it).

#include "game/mission_table.h"
#include "game/score_table.h"
#include "platform/fixed_width.h"
#include "sim/simulator.h"

namespace vyndar {

void Simulator::RecordScore(const std::string& rankName, const std::string& shipName, int score,
                            int done, ScoreLockWait wait) {
  const bool completed = done == MISSION_COMPLETED;
  EnterMissionResult(door,
                     {.entry = {.score = SaturateToInt16(score),
                                .name = rankName + Door::NameCase(door.session.callerName),
                                .ship = shipName,
                                .done = std::string(completed ? DONE_YES : DONE_NO)},
                      .mission = MissionNumberOf(state.mission.objectiveSuccessText)},
                     wait);
}

}  // namespace vyndar
