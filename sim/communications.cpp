// The mission's story: H hails an enemy within 4 cells and shows one of the
// first five replies of MCOM.dat; N carries out the mission's own action at
// the objective, worth 1000 points every time it succeeds. What N does and
// says comes from the hand-off file.

#include <optional>
#include <string>
#include <vector>

#include "game/cell_distance.h"
#include "game/record_reader.h"
#include "platform/outcome.h"
#include "platform/regular_file.h"
#include "sim/simulator.h"

namespace vyndar {

namespace {

constexpr int HAIL_RANGE = 5;  // an enemy can be hailed nearer than this
constexpr std::size_t REPLIES_USED = 5;
constexpr const char* REPLIES_FILE = "MCOM.dat";
// Where a failure to read the replies is reported to happen.
constexpr int REPLIES_LOCATION = 41;
// Five replies take a few hundred bytes; only this much is ever read.
constexpr std::size_t REPLIES_MAX_BYTES = 16 * 1024;

constexpr int OBJECTIVE_RANGE = 5;  // the action succeeds nearer than this
constexpr int OBJECTIVE_POINTS = 1000;

struct Replies {
  std::vector<std::string> texts;
  std::optional<std::string> problem;  // for the error log
};

// The first five replies, or as many as there are; a file that cannot be
// read has none.
Replies ReadReplies() {
  Replies replies;
  FileContents contents;
  try {
    contents = ReadRegularFile(REPLIES_FILE, REPLIES_MAX_BYTES, {}, REPLIES_LOCATION);
  } catch (const RuntimeFailure& failure) {
    replies.problem = std::string(failure.what()) + ": every hail gets an empty reply";
    return replies;
  }
  RecordReader reader(std::move(contents.bytes), REPLIES_LOCATION);
  try {
    while (replies.texts.size() < REPLIES_USED) replies.texts.push_back(reader.ReadText());
  } catch (const RuntimeFailure&) {
    replies.problem =
        std::string(REPLIES_FILE) + " holds " + std::to_string(replies.texts.size()) +
        " replies of " + std::to_string(REPLIES_USED) +
        (replies.texts.empty() ? ": every hail gets an empty reply" : ": a hail picks among them");
  }
  if (contents.cut && !replies.problem) {
    replies.problem = std::string(REPLIES_FILE) + " is larger than " +
                      std::to_string(REPLIES_MAX_BYTES) + " bytes: only its beginning is read";
  }
  return replies;
}

}  // namespace

// The roll picks among the replies there are; the first time a hail finds
// fewer than five (or no file), the error log gets one line about it.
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

  const Replies replies = ReadReplies();
  if (replies.problem && !repliesProblemLogged) {
    door.NoteInErrorLog(*replies.problem);
    repliesProblemLogged = true;
  }
  std::string reply;
  if (!replies.texts.empty()) {
    reply = replies.texts[random.Roll(static_cast<int>(replies.texts.size())) - 1];
  }
  state.messageText = "Comm: " + reply;
}

// No system is needed, and the objective stays on the map.
void Simulator::MissionAction() {
  const int distance = CellDistance(state.shipX, state.shipY, state.objectiveX, state.objectiveY);
  if (distance < OBJECTIVE_RANGE) {
    state.messageText = state.mission.objectiveSuccessText;
    state.objectiveDone = OBJECTIVE_ACHIEVED;
    state.AddScore(OBJECTIVE_POINTS);
  } else {
    state.messageText = state.mission.objectiveFailText;
  }
}

}  // namespace vyndar
