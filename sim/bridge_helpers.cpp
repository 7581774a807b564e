// Small helpers that every bridge routine uses: drawing at a place in a
// colour, the single-key wait, and the distance to an enemy.

#include "game/cell_distance.h"
#include "sim/simulator.h"

namespace vyndar {

void Simulator::DisplayAt(int row, int col, std::string_view text, int fg, int bg) {
  door.Display(text, {.fg = fg, .bg = bg, .row = row, .col = col});
}

const std::string& Simulator::WaitForKey(int timeoutSecs, IdleFrom idleFrom) {
  InputOptions options;
  options.idleFromLastKey = idleFrom == IdleFrom::LastKey;
  options.maxLen = 1;
  options.timeoutSecs = timeoutSecs;
  options.echoFg = 0;
  options.echoBg = 0;
  options.autoEnter = true;
  options.promptFg = 0;
  options.promptBg = 0;
  options.row = 1;
  options.col = 1;
  options.echo = false;
  return door.GetInput(options);
}

void Simulator::FlushBothKeyboards() { door.FlushInput(FLUSH_BOTH); }

int Simulator::DistanceToEnemy(int i) const {
  return CellDistance(state.shipX, state.shipY, state.enemyX[i], state.enemyY[i]);
}

}  // namespace vyndar
