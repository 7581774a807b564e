// The four ways a mission ends: completed (the objective achieved and the
// ship back below the home line), destroyed, abandoned with Q, or out of
// turns or of the caller's time. Each clears the viewscreen, shows its end
// screen with the score, records the result, waits for a key and starts
// the front end in place of the simulator; none returns. A call that ends
// during the mission (the caller's time, the keyboard time-out, a lost
// carrier or hang-up, the sysop) records the result as not completed.

#include <string_view>

#include "platform/outcome.h"
#include "platform/text.h"
#include "sim/simulator.h"

namespace vyndar {

namespace {

constexpr int END_KEY_WAIT_SECONDS = 60;

constexpr int COMPLETION_BONUS = 2000;
// A cadet's training mission is worth less: 1500 of the bonus is taken back.
constexpr int CADET_BONUS = 500;

constexpr int LIGHT_RED = 12;
constexpr int LIGHT_MAGENTA = 13;
constexpr int WHITE = 15;

constexpr std::string_view PRESS_ANY_KEY = "Press any key to continue";

// The rank title without its blanks, in upper case, is "CADET".
bool IsCadet(std::string_view rankName) { return UpperCase(StripBlanks(rankName)) == "CADET"; }

std::string ScoreLine(int score) { return "Score:" + WithSignPosition(score); }

// The end screens' key wait; what is typed is not used, and after a minute
// without a key the ending goes on as if one had been pressed. The result
// is recorded before it: the wait ends the call when the caller's time is
// down to a minute (the time-out ending's own case), hangs up or is cut
// off by the sysop, and none of these may lose the result.
void WaitForAnyKey(Simulator& sim) {
  sim.FlushBothKeyboards();
  sim.WaitForKey(END_KEY_WAIT_SECONDS);
}

// The common tail of the destroyed, abandoned and timed-out endings: the
// result is recorded as not completed, even with the objective achieved.
[[noreturn]] void EndWithoutCompletion(Simulator& sim) {
  const SimState& state = sim.state;
  sim.DisplayAt(6, 34, ScoreLine(state.score), WHITE, 0);
  sim.DisplayAt(8, 28, PRESS_ANY_KEY, WHITE, 0);
  sim.RecordResult(state.objectiveDone);
  WaitForAnyKey(sim);
  sim.ReturnToFrontEnd();
}

}  // namespace

void Simulator::CheckMissionComplete() {
  if (state.objectiveDone == OBJECTIVE_ACHIEVED && state.shipY > HOME_LINE_Y) CompleteMission();
}

void Simulator::CompleteMission() {
  ClearViewscreen();
  const bool cadet = IsCadet(state.mission.rankName);
  state.AddScore(cadet ? CADET_BONUS : COMPLETION_BONUS);
  DisplayAt(4, 27, "Congratulations!  You have", LIGHT_MAGENTA, 0);
  DisplayAt(5, 29, "completed your mission!", LIGHT_MAGENTA, 0);
  if (!cadet) DisplayAt(6, 32, "2000 point BONUS!", LIGHT_MAGENTA, 0);
  DisplayAt(7, 34, ScoreLine(state.score), WHITE, 0);
  DisplayAt(8, 28, PRESS_ANY_KEY, WHITE, 0);
  state.objectiveDone = MISSION_COMPLETED;
  RecordResult(state.objectiveDone);
  WaitForAnyKey(*this);
  ReturnToFrontEnd();
}

void Simulator::ShipDestroyed() {
  ClearViewscreen();
  const std::string& shipName = state.mission.shipName;
  const int length = static_cast<int>(shipName.size());
  DisplayAt(4, 40 - (length + 20) / 2, shipName + " destroyed in Action", LIGHT_RED, 0);
  EndWithoutCompletion(*this);
}

void Simulator::AbandonShip() {
  ClearViewscreen();
  DisplayAt(4, 24, "- G  A  M  E         O  V  E  R -", LIGHT_RED, 0);
  EndWithoutCompletion(*this);
}

void Simulator::MissionTimeOut() {
  ClearViewscreen();
  DisplayAt(4, 28, "- T  I  M  E    O  U  T -", LIGHT_RED, 0);
  EndWithoutCompletion(*this);
}

// From here on the end of the call has nothing left to record.
void Simulator::RecordResult(int done, ScoreLockWait wait) {
  door.BeforeCallEnds({});
  RecordScore(state.mission.rankName, state.mission.shipName, state.score, done, wait);
}

// The front end starts its door layer afresh from the same arguments; the
// drop file is not written back on this path. A front end that cannot be
// started is a run-time failure for the error trap (the program's main).
void Simulator::ReturnToFrontEnd() {
  throw StartOtherProgram{"vyndar10", door.PlatformSystem().Arguments()};
}

}  // namespace vyndar
