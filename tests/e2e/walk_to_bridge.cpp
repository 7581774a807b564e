/*
 * Walks a caller through a fixed chain of prompts, stopping at the first step that fails. An empty
 * string means success at every level, so a failure text passes unchanged from the innermost wait
 * to the test. The walks are templates because PtySession and SocketCaller are driven by the same
 * calls; the public overloads only pick the type. The bridge walk starts with the whole briefing
 * walk.
 */
#include "tests/e2e/walk_to_bridge.h"

#include <chrono>
#include <utility>

namespace vyndar::e2e {
namespace {

// Sixteen nodes may share the machine.
constexpr auto STEP = std::chrono::seconds(20);
const std::string BRIEFING = "THE KOBAYASHI INCIDENT";
const std::string FIRST_REPORT = "Operations: All systems nominal. Awaiting command.";

template <typename Caller>
std::string AwaitKeyWait(Caller& caller, const std::string& where) {
  if (caller.WaitForKeyWait(STEP)) return "";
  return "waiting for a key wait at " + where + ": " + caller.ReaderState() + "\n" +
         caller.ScreenText();
}

// Sends the keys once the program waits for them and waits for its answer.
template <typename Caller>
std::string Answer(Caller& caller, const std::string& keys, const std::string& answer) {
  // This wait and the one for the answer each get the full STEP, so one call may take 2 x 20 = 40
  // seconds.
  if (std::string failure = AwaitKeyWait(caller, "the keys " + keys); !failure.empty()) {
    return failure;
  }
  caller.Send(keys);
  if (caller.WaitForText(answer, STEP)) return "";
  return "waiting for " + answer + "\n" + caller.ScreenText();
}

template <typename Caller>
std::string WalkToTheBriefing(Caller& caller, const std::string& shipName) {
  // Keys, then the text they must bring up. The ship's name is sent as given, so it must carry its
  // own Enter.
  const std::pair<std::string, std::string> steps[] = {{"S", "What rank do you hold?"},
                                                       {"C", "What shall we name your ship?"},
                                                       {shipName, "Choose a mission"},
                                                       {"2", BRIEFING}};
  for (const auto& [keys, answer] : steps) {
    if (std::string failure = Answer(caller, keys, answer); !failure.empty()) return failure;
  }
  // The last answer only proves that the text is there; this wait lets the test send its next key
  // at once.
  return AwaitKeyWait(caller, BRIEFING);
}

template <typename Caller>
std::string WalkToTheBridge(Caller& caller, const std::string& shipName) {
  if (std::string failure = WalkToTheBriefing(caller, shipName); !failure.empty()) return failure;
  if (std::string failure = Answer(caller, " ", FIRST_REPORT); !failure.empty()) return failure;
  return AwaitKeyWait(caller, FIRST_REPORT);
}

}  // namespace

std::string ToTheBriefing(PtySession& caller, const std::string& shipName) {
  return WalkToTheBriefing(caller, shipName);
}
std::string ToTheBriefing(SocketCaller& caller, const std::string& shipName) {
  return WalkToTheBriefing(caller, shipName);
}
std::string ToTheBridge(PtySession& caller, const std::string& shipName) {
  return WalkToTheBridge(caller, shipName);
}
std::string ToTheBridge(SocketCaller& caller, const std::string& shipName) {
  return WalkToTheBridge(caller, shipName);
}

}  // namespace vyndar::e2e
