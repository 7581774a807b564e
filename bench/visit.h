#pragma once
// The scripted visit: a caller goes from the intro through the title menu
// and the set-up of the training mission to the bridge, lets a few turns
// pass, gives the bridge's commands, reads the long-range view and the
// help, abandons the ship, comes back to a fresh front end, reads the hall
// of fame and leaves. On the way it takes the hand-off times, the traffic
// of each idle turn and each program's peak memory.

#include <sys/types.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bench/caller.h"
#include "tests/e2e/pty_session.h"

namespace vyndar::bench {

// What the caller received between two waits of the program, and the
// writes the program made meanwhile.
struct Traffic {
  std::size_t bytesReceived = 0;
  long writeCalls = 0;
};

struct VisitResult {
  Milliseconds briefingToBridge{};  // the key that ends the briefing to the bridge's last byte
  Milliseconds
      endScreenToIntro{};  // the key that ends the end screen to the fresh intro's last byte
  Milliseconds introToTitleMenu{};
  std::vector<Traffic> idleTurns;
  std::map<std::string, long> peakResidentKb;  // by program name
  std::size_t bytesReceived = 0;
};

// Plays the visit on a front end that shows its intro. `program` is the
// process whose memory and writes are sampled; without it (a program run
// under strace) nothing is sampled.
VisitResult PlayVisit(e2e::PtySession& caller, std::optional<pid_t> program, int idleTurns);

}  // namespace vyndar::bench
