// The Ship Status box: the ship picture, the shield outline around it in
// the colour of the shields' strength (black, so unseen, while they are
// down), and a blinking red mark over each damaged system.

#include <array>

#include "sim/simulator.h"

namespace vyndar {

namespace {

struct DamageMark {
  int system;
  int length;  // the first n blocks of gaugeBar
  int row;
  int col;
};

// In drawing order; the warp drive has two marks and the shields none.
constexpr std::array<DamageMark, 7> DAMAGE_MARKS = {{
    {SYSTEM_WARP, 5, 15, 41},
    {SYSTEM_WARP, 5, 19, 41},
    {SYSTEM_TORPEDOES, 3, 17, 37},
    {SYSTEM_PHASERS, 1, 17, 32},
    {SYSTEM_COMMUNICATIONS, 1, 17, 33},
    {SYSTEM_IMPULSE, 1, 17, 35},
    {SYSTEM_SENSORS, 1, 17, 36},
}};

}  // namespace

void Simulator::DrawShipPicture() {
  for (int row = 1; row <= 5; ++row) {
    door.Display(state.shipPicture[row],
                 {.fg = 7, .bg = 0, .row = row + 14, .col = 29, .markup = true});
  }
}

void Simulator::DrawDamageMarks() {
  for (const DamageMark& mark : DAMAGE_MARKS) {
    if (state.damaged[mark.system] != 1) continue;
    door.Display(state.gaugeBar.substr(0, mark.length),
                 {.fg = 4, .bg = 0, .blink = true, .row = mark.row, .col = mark.col});
  }
}

void Simulator::RedrawShipStatus() {
  DrawShieldOutline();
  DrawShipPicture();
  DrawDamageMarks();
}

void Simulator::DrawShieldOutline() {
  const int colour = state.shieldColour;
  DisplayAt(14, 26, state.shieldEdge, colour, 0);
  for (int row = 15; row <= 20; ++row) {
    DisplayAt(row, 26, state.shieldSide, colour, 0);
    DisplayAt(row, 55, state.shieldSide, colour, 0);
  }
  DisplayAt(20, 26, state.shieldEdge, colour, 0);
}

}  // namespace vyndar
