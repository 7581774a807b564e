#pragma once
// The one way a mission's result goes into the score files: at every
// mission end of the simulator, and at the front end's start for results
// kept from before.
//
// No result may be lost. Each is first kept in a file of its own beside
// the table (Mscore.dat.<time>.<random>.result, one place line). Whoever holds the
// table's lock next enters every result kept there in the order they were kept, writes
// Mscore.dat and then the hall-of-fame list, and only then deletes the
// files it entered. A node that cannot have the lock (another process
// holds it for SCORE_LOCK_WAIT_SECONDS, or the lock file is refused) says
// so in the error log and goes on; its result waits for the next chance.
// A table that does not read whole keeps the places that read, and a list
// that cannot be written leaves the table updated: one line each in the
// error log, and play goes on.

#include "door/door.h"
#include "game/score_table.h"

namespace vyndar {

constexpr int SCORE_LOCK_WAIT_SECONDS = 30;

enum class ScoreLockWait {
  // Up to SCORE_LOCK_WAIT_SECONDS, the door's time and carrier checks
  // running meanwhile (either may end the call there; the result is kept).
  WithChecks,
  // Only a lock that is free at once: for a call that is ending.
  None,
};

// One mission's result: its place in the table, and the mission it was
// (1..5, or 0 when not known), which the league's record of it carries.
struct MissionResult {
  ScoreEntry entry;
  int mission = 0;
};

// Enters one mission's result (and every result kept before it). Each
// result entered also goes to the league, where one is set up.
void EnterMissionResult(Door& door, const MissionResult& result, ScoreLockWait wait);

// Enters the results kept from before, when the lock is free at once;
// does nothing at all when there are none. Never fails: a score file that
// cannot be read or written is logged, and the results stay kept.
void EnterKeptResults(Door& door);

}  // namespace vyndar
