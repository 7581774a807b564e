// The Systems panel: the labels stay, and every turn each row's state word
// or gauge is written again at column 8. The writes of one row overwrite
// each other, so the last one that applies is what shows. A gauge is ten
// blanks, then the first n shaded blocks.

#include <algorithm>

#include "platform/text.h"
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
  const auto gaugeOrWord = [&](bool showGauge, int row, int n, const char* text, int colour) {
    if (showGauge) {
      gauge(row, n, colour);
    } else {
      word(row, text, colour);
    }
  };
  const auto& damaged = state.damaged;
  const auto activeOrDamaged = [&](int row, int system, int colour) {
    if (damaged[system] == 0) {
      word(row, "Active    ", colour);
    } else {
      word(row, "Damaged   ", DAMAGED_COLOUR);
    }
  };
  const bool armed = state.weaponsArmed == 1;

  gaugeOrWord(armed, 13, state.phaserCharge, "Unarmed   ", 9);
  if (state.phaserCharge == 0) word(13, "Charging  ", 9);
  if (damaged[SYSTEM_PHASERS] == 1) word(13, "Damaged   ", DAMAGED_COLOUR);

  gaugeOrWord(armed, 14, state.torpedoes, "Unarmed   ", 15);
  if (state.torpedoes == 0) word(14, "Empty     ", 15);
  if (damaged[SYSTEM_TORPEDOES] == 1) word(14, "Damaged   ", DAMAGED_COLOUR);

  gaugeOrWord(state.shieldsUp == 1, 15, state.shieldStrength, "Down      ", 10);
  if (state.shieldStrength == 0) word(15, "Damaged   ", DAMAGED_COLOUR);

  activeOrDamaged(16, SYSTEM_SENSORS, 14);
  activeOrDamaged(17, SYSTEM_COMMUNICATIONS, 11);

  if (damaged[SYSTEM_IMPULSE] == 0) word(18, "Online    ", 13);
  if (state.impulseEngaged == 1) word(18, "Engaged   ", 15);
  if (damaged[SYSTEM_IMPULSE] == 1) word(18, "Damaged   ", DAMAGED_COLOUR);

  word(19, "Online    ", 12);
  if (state.warpEngaged == 1) word(19, "Engaged   ", 12);
  if (damaged[SYSTEM_WARP] == 1) word(19, "Damaged   ", DAMAGED_COLOUR);

  const int totalTurns = state.mission.totalTurns;
  const int timeBlocks = totalTurns > 0 ? 10 * state.turnsLeft / totalTurns : 0;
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
