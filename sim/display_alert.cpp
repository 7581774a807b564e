// The alert bar on row 12: red alert while the nearest enemy is within 5
// cells, yellow alert within 8, grey otherwise and once every enemy is
// destroyed.

#include <algorithm>

#include "sim/simulator.h"

namespace vyndar {

void Simulator::UpdateAlert() {
  DisplayAt(12, 29, std::string(23, ' '), 0, 7);
  if (state.enemiesLeft == 0) return;

  int nearest = 15;
  for (int i = 1; i <= state.enemyCount; ++i) {
    if (state.enemyActive[i] != 1) continue;
    nearest = std::min(nearest, DistanceToEnemy(i));
  }
  if (nearest < 6) {
    door.Display("R E D   A L E R T", {.fg = 0, .bg = 4, .blink = true, .row = 12, .col = 32});
  } else if (nearest < 9) {
    door.Display("Y E L L O W   A L E R T",
                 {.fg = 0, .bg = 6, .blink = true, .row = 12, .col = 29});
  }
}

}  // namespace vyndar
