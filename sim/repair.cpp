// Damage control: D asks for one section and repairs it over ten turns,
// one repair at a time. Choosing another section drops the repair under
// way, whose system stays damaged. The shields (section 3) can always be
// chosen and come back at half strength.

#include <algorithm>
#include <string>

#include "platform/text.h"
#include "sim/simulator.h"

namespace vyndar {

namespace {

constexpr int ANSWER_WAIT_SECONDS = 15;
constexpr int PROMPT_ROW = 23;
constexpr int PROMPT_COL = 9;
constexpr int PROMPT_COLOUR = 13;
constexpr int REPAIRED_SHIELD_STRENGTH = 5;

}  // namespace

void Simulator::RepairCommand() {
  if (state.damagedCount == 0 && state.shieldStrength != 0) {
    state.messageText = "Damage Control: No damage to repair!";
    return;
  }

  DisplayAt(PROMPT_ROW, PROMPT_COL, "Damage Control: What section to repair?", PROMPT_COLOUR, 0);
  // The section numbers stand beside the seven rows of the Systems box.
  for (int section = 1; section <= SYSTEM_COUNT; ++section) {
    DisplayAt(section + 12, 16, " " + std::to_string(section), 15, 0);
  }
  const std::string answer = WaitForKey(ANSWER_WAIT_SECONDS);
  DisplayAt(PROMPT_ROW, PROMPT_COL, std::string(39, ' '), PROMPT_COLOUR, 0);
  if (answer.empty()) return;

  // A time-out (INPUT_TIMED_OUT) answers a wrong section like any other.
  const int section = LeadingNumber(answer);
  if (section < 1 || section > SYSTEM_COUNT) {
    state.messageText = "Damage Control: We dinna ha' that system!";
    return;
  }
  if (state.damaged[section] != 1 && section != SYSTEM_SHIELDS) {
    state.messageText = "Damage Control: That system is not damaged!";
    return;
  }
  state.repairSystem = static_cast<int16_t>(section);
  state.repairTicks = 0;
  state.messageText = "Damage Control: " + std::string(SYSTEM_NAME[section]) + " under repair";
}

// The turn in which D was answered counts as the first repair turn; the
// system works again from the eleventh. Only a shield repair reports.
void Simulator::RepairTick() {
  state.repairTicks = static_cast<int16_t>(state.repairTicks + 1);
  if (state.repairTicks < REPAIR_TURNS) return;

  if (state.repairSystem == SYSTEM_SHIELDS) {
    state.shieldStrength = REPAIRED_SHIELD_STRENGTH;
    state.messageText = "Damage Control: Shields at 50%.";
  } else {
    state.damaged[state.repairSystem] = 0;
    state.damagedCount = static_cast<int16_t>(std::max(state.damagedCount - 1, 0));
  }
  state.repairSystem = 0;
  ShowShieldOutline();
  RedrawShipStatus();
}

}  // namespace vyndar
