// The short-range scan, 15 x 7 cells around the ship with the ship always
// at row 6, column 10, and the scanner row's two lit dashes that move one
// dash inward every turn. Empty cells are not drawn; the home line shows as
// a dotted row under whatever stands on it.

#include <algorithm>

#include "sim/bridge_layout.h"
#include "sim/simulator.h"

namespace vyndar {

namespace {

constexpr char HOME_LINE_DOT = '\xFA';  // 250
constexpr int HOME_LINE_COLOUR = 8;

}  // namespace

std::optional<ScannerMark> Simulator::ScannerSymbol(int code) const {
  switch (code) {
    case CELL_OWN_SHIP: return ScannerMark{state.ownShipSymbol, 12};
    case CELL_HEAVY_ENEMY: return ScannerMark{state.heavyEnemySymbol, 2};
    case CELL_HEAVY_ENEMY_LOCKED: return ScannerMark{state.heavyEnemySymbol, 4};
    case CELL_LIGHT_ENEMY: return ScannerMark{state.lightEnemySymbol, 2};
    case CELL_LIGHT_ENEMY_LOCKED: return ScannerMark{state.lightEnemySymbol, 4};
    case CELL_OBSTACLE: return ScannerMark{"\xF8", 7};
    case CELL_OBJECTIVE: return ScannerMark{"\xEA", 6};
    case CELL_BOUNDARY: return ScannerMark{"\xB0", 1};
    default: return std::nullopt;
  }
}

void Simulator::DrawShortRange() {
  const ScreenArea& area = SHORT_RANGE_WINDOW.area;
  const std::string blanks(area.Width(), ' ');
  for (int row = area.top; row <= area.bottom; ++row) DisplayAt(row, area.left, blanks, 12, 0);
  DrawSectorWindow(SHORT_RANGE_WINDOW);
}

void Simulator::DrawSectorWindow(const SectorWindow& window) {
  const ScreenArea& area = window.area;
  const int top = std::max(state.shipY - (window.shipRow - area.top), 0);
  const int bottom = std::min(state.shipY + (area.bottom - window.shipRow), SECTOR_SIZE - 1);
  const int left = std::max(state.shipX - (window.shipCol - area.left), 0);
  const int right = std::min(state.shipX + (area.right - window.shipCol), SECTOR_SIZE - 1);
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      const int row = y - state.shipY + window.shipRow;
      const int col = x - state.shipX + window.shipCol;
      if (y == HOME_LINE_Y) DisplayAt(row, col, std::string(1, HOME_LINE_DOT), HOME_LINE_COLOUR, 0);
      if (const auto mark = ScannerSymbol(state.sectorMap[x][y])) {
        DisplayAt(row, col, mark->symbol, mark->colour, 0);
      }
    }
  }
}

// Step s lights the dashes at columns 3s + 19 and 61 - 3s: 22 and 58 for
// step 1, up to 37 and 43 for step 6.
void Simulator::StepScanner() {
  const auto drawDashes = [this](int step, int colour) {
    DisplayAt(11, 3 * step + 19, "-", colour, 7);
    DisplayAt(11, 61 - 3 * step, "-", colour, 7);
  };
  drawDashes(state.scannerStep, 0);
  state.scannerStep = static_cast<int16_t>(state.scannerStep % 6 + 1);
  drawDashes(state.scannerStep, 14);
}

}  // namespace vyndar
