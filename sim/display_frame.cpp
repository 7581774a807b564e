// The bridge's fixed parts: the title, the five framed panels, the row-22
// labels, the scanner row, the message line frame and the command menu.
// The frame goes down the line only on a full redraw, and its centre after
// the course dialog or the long-range view has covered it.

#include <array>

#include "sim/bridge_layout.h"
#include "sim/simulator.h"

namespace vyndar {

namespace {

const BoxOptions SHORT_RANGE_BOX = Panel(SHORT_RANGE_FRAME, STYLE_DOUBLE_HORIZONTAL, "Short Range");
const BoxOptions VIEWSCREEN_BOX = Panel(VIEWSCREEN_FRAME, STYLE_SINGLE);
const BoxOptions SYSTEMS_BOX = Panel(SYSTEMS_FRAME, STYLE_DOUBLE_HORIZONTAL, "Systems");
const BoxOptions SHIP_STATUS_BOX = Panel(SHIP_STATUS_FRAME, STYLE_DOUBLE_HORIZONTAL, "Ship Status");
const BoxOptions COMMAND_BOX = Panel(COMMAND_FRAME, STYLE_DOUBLE_HORIZONTAL, "Command");

struct SystemLabel {
  const char* text;
  int row;
  int colour;
};

constexpr std::array<SystemLabel, 8> SYSTEM_LABELS = {{
    {"Phas:", 13, 9},
    {"Torp:", 14, 15},
    {"Shld:", 15, 10},
    {"Sens:", 16, 14},
    {"Comm:", 17, 11},
    {"Impl:", 18, 13},
    {"Warp:", 19, 12},
    {"Time:", 20, 13},
}};

}  // namespace

void Simulator::RedrawScreen() {
  DrawFrame();
  DrawShortRange();
  DrawSystemsPanel();
  DrawMenu();
  StepScanner();
}

// The damage marks are not drawn here; they come back with the next
// DrawDamageMarks.
void Simulator::DrawFrame() {
  door.ClearScreen(7);
  DisplayAt(1, 2, state.mission.shipTitle, 0, 7);
  door.BoxIt(SHORT_RANGE_BOX);
  DrawViewscreenBox();
  door.BoxIt(SYSTEMS_BOX);
  DrawShipStatusBox();
  door.BoxIt(COMMAND_BOX);
  DisplayAt(22, 21, "Time left: ", 8, 7);
  DisplayAt(22, 65, "(?) for help", 8, 7);
  DisplayAt(22, 44, "(R) edraw Screen", 8, 7);
  DrawScannerDashes();
  DrawShieldOutline();
  DrawShipPicture();
  DrawMessageLine();
  for (const SystemLabel& label : SYSTEM_LABELS) {
    DisplayAt(label.row, 3, label.text, label.colour, 0);
  }
}

void Simulator::RestoreCentre() {
  BoxOptions grey = Panel(CENTRE_FRAME, STYLE_SINGLE);
  grey.frameFg = grey.frameBg = grey.fillFg = grey.fillBg = 7;
  door.BoxIt(grey);
  DrawViewscreenBox();
  DrawShipStatusBox();
  DrawScannerDashes();
  DrawMessageLine();
  RedrawShipStatus();
}

void Simulator::DrawMenu() {
  for (int line = 1; line <= 18; ++line) {
    if (state.menuText[line].empty()) continue;
    door.Display(state.menuText[line],
                 {.fg = MENU_COLOUR[line], .bg = 0, .row = line + 2, .col = 64, .markup = true});
  }
}

void Simulator::DrawViewscreenBox() { door.BoxIt(VIEWSCREEN_BOX); }

void Simulator::DrawShipStatusBox() { door.BoxIt(SHIP_STATUS_BOX); }

void Simulator::DrawScannerDashes() {
  DisplayAt(11, 22, state.dashLine, 0, 7);
  DisplayAt(11, 43, state.dashLine, 0, 7);
}

// The two triangles that frame the message line, and the line itself empty.
void Simulator::DrawMessageLine() {
  DisplayAt(23, 8, "\x10", 0, 7);
  DisplayAt(23, 72, "\x11", 0, 7);
  DisplayAt(23, 9, std::string(63, ' '), 15, 0);
}

}  // namespace vyndar
