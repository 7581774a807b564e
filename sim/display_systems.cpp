// The Systems panel: the labels stay, and every turn each row's state word
// or gauge is written again at column 8. The writes of one row overwrite
// each other, so the last one that applies is what shows. A gauge is ten
// blanks, then the first n shaded blocks.

#include <algorithm>

#include "door/number_text.h"
#include "sim/simulator.h"

namespace vyndar {

namespace {

constexpr int STATE_COL = 8;
constexpr int DAMAGED_COLOUR = 4;
// Wide enough for any 16-bit number with its sign position, so that a
// shorter number covers the digits of a longer one before it.
constexpr std::size_t NUMBER_WIDTH = 6;

}  // namespace

void Simulator::DrawSystemsPanel() {
  const auto word = [this](int row, const char* text, int colour) {
    DisplayAt(row, STATE_COL, text, colour, 0);
  };
  const auto gauge = [this](int row, int n, int colour) {
    DisplayAt(row, STATE_COL, std::string(10, ' '), colour, 0);
    DisplayAt(row, STATE_COL, state.gaugeBar.substr(0, std::clamp(n, 0, 10)), colour, 0);
  };
  const auto& damaged = state.damaged;

  if (state.weaponsArmed == 1) gauge(13, state.phaserCharge, 9); else word(13, "Unarmed   ", 9);
  if (state.phaserCharge == 0) word(13, "Charging  ", 9);
  if (damaged[SYSTEM_PHASERS] == 1) word(13, "Damaged   ", DAMAGED_COLOUR);

  if (state.weaponsArmed == 1) gauge(14, state.torpedoes, 15); else word(14, "Unarmed   ", 15);
  if (state.torpedoes == 0) word(14, "Empty     ", 15);
  if (damaged[SYSTEM_TORPEDOES] == 1) word(14, "Damaged   ", DAMAGED_COLOUR);

  if (state.shieldsUp == 1) gauge(15, state.shieldStrength, 10); else word(15, "Down      ", 10);
  if (state.shieldStrength == 0) word(15, "Damaged   ", DAMAGED_COLOUR);

  if (damaged[SYSTEM_SENSORS] == 0) word(16, "Active    ", 14); else word(16, "Damaged   ", DAMAGED_COLOUR);
  if (damaged[SYSTEM_COMMUNICATIONS] == 0) word(17, "Active    ", 11); else word(17, "Damaged   ", DAMAGED_COLOUR);

  if (damaged[SYSTEM_IMPULSE] == 0) word(18, "Online    ", 13);
  if (state.impulseEngaged == 1) word(18, "Engaged   ", 15);
  if (damaged[SYSTEM_IMPULSE] == 1) word(18, "Damaged   ", DAMAGED_COLOUR);

  word(19, "Online    ", 12);
  if (state.warpEngaged == 1) word(19, "Engaged   ", 12);
  if (damaged[SYSTEM_WARP] == 1) word(19, "Damaged   ", DAMAGED_COLOUR);

  const int timeBlocks = state.totalTurns > 0 ? 10 * state.turnsLeft / state.totalTurns : 0;
  gauge(20, timeBlocks, 13);
}

// "Score: " and the score from column 4, the minutes left after the
// "Time left: " label, both with the sign position before the digits.
void Simulator::DrawStatusNumbers() {
  const auto padded = [](int number) {
    std::string text = WithSignPosition(number);
    if (text.size() < NUMBER_WIDTH) text.resize(NUMBER_WIDTH, ' ');
    return text;
  };
  DisplayAt(22, 4, "Score: " + padded(state.score), 8, 7);
  DisplayAt(22, 31, padded(door.session.minutesLeft), 8, 7);
}

}  // namespace vyndar
