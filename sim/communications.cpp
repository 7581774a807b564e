// The mission's story: H hails an enemy within 4 cells and shows one of the
// first five replies of MCOM.dat; N carries out the mission's own action at
// the objective, worth 1000 points every time it succeeds. What N does and
// says comes from the hand-off file.

#include <string>

#include "game/cell_distance.h"
#include "game/record_reader.h"
#include "sim/simulator.h"

namespace vyndar {

namespace {

constexpr int HAIL_RANGE = 5;  // an enemy can be hailed nearer than this
constexpr int REPLIES_USED = 5;
constexpr const char* REPLIES_FILE = "MCOM.dat";
// Where a failure to read the replies is reported to happen.
constexpr int REPLIES_LOCATION = 41;

constexpr int OBJECTIVE_RANGE = 5;  // the action succeeds nearer than this
constexpr int OBJECTIVE_POINTS = 1000;

}  // namespace

// A missing file, or one with fewer replies than the roll asks for, is a
// run-time failure.
void Simulator::HailEnemy() {
  if (state.damaged[SYSTEM_COMMUNICATIONS] == 1) {
    state.messageText = "Communications are damaged.";
    return;
  }
  bool enemyNear = false;
  for (int i = 1; i <= state.enemyCount && !enemyNear; ++i) {
    enemyNear = state.enemyActive[i] == 1 && DistanceToEnemy(i) < HAIL_RANGE;
  }
  if (!enemyNear) {
    state.messageText = "Communications: No enemy to contact.";
    return;
  }

  const int n = random.Roll(REPLIES_USED);
  RecordReader replies = RecordReader::FromFile(REPLIES_FILE, REPLIES_LOCATION);
  std::string reply;
  for (int entry = 1; entry <= n; ++entry) reply = replies.ReadText();
  state.messageText = "Comm: " + reply;
}

// No system is needed, and the objective stays on the map.
void Simulator::MissionAction() {
  const int distance = CellDistance(state.shipX, state.shipY, state.objectiveX, state.objectiveY);
  if (distance < OBJECTIVE_RANGE) {
    state.messageText = state.objectiveSuccessText;
    state.objectiveDone = 1;
    state.AddScore(OBJECTIVE_POINTS);
  } else {
    state.messageText = state.objectiveFailText;
  }
}

}  // namespace vyndar
