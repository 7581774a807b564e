#pragma once
// A door on the fakes for the sysop's side: rows of the local screen read
// by column, the caller's screen rebuilt from every byte sent, and the
// sysop's keys as the keyboard delivers them.

#include <string>
#include <utility>
#include <vector>

#include "platform/key.h"
#include "tests/door/door_fixture.h"

namespace vyndar {

constexpr uint8_t SYSOP_ROWS_COLOUR = MakeAttribute(0, 7);
constexpr uint8_t NODE_COLOUR = MakeAttribute(14, 4);

// An 80-column row with each text placed at its column.
inline std::string RowOf(const std::vector<std::pair<int, std::string>>& placed) {
  std::string row(80, ' ');
  for (const auto& [col, text] : placed) row.replace(col - 1, text.size(), text);
  return row;
}

class SysopTest : public DoorTest {
 protected:
  SysopTest() {
    session.nodeNumber = 7;
    session.baudText = "38400";
    session.callerName = "Jo Smith";
    session.firstName = "Jo";
    session.doorTitle = "Vyndar Dralhune";
    session.doorVersion = " 1.0";
    session.logonTime = "11:55";
    session.lastCallDate = "12/20/26";
    session.securityLevel = 30;
    session.timesOn = 5;
    session.uploadCount = 3;
    session.downloadCount = 4;
    session.bbsName = "Starbase BBS";
    session.sysopAtKeyboard = 1;  // the caller is on the line, the sysop at the keyboard
  }

  // `length` characters of the local screen from (row, col).
  std::string LocalText(int row, int col, int length) const {
    return console.Screen().RowText(row).substr(col - 1, length);
  }
  uint8_t LocalAttr(int row, int col) const { return console.Screen().At(row, col).attr; }

  // The caller's screen: everything sent so far, on a terminal of 24 rows.
  ScreenModel CallerScreen() {
    line.Flush();
    ScreenModel screen;
    screen.SetScrollRegion(1, 24);
    screen.Feed(line.sent);
    return screen;
  }

  // Rows 1 to 23 of a screen, as text.
  static std::string Rows1To23(const ScreenModel& screen) {
    std::string rows;
    for (int row = 1; row <= 23; ++row) rows += screen.RowText(row) + "\n";
    return rows;
  }

  // A screen with text in a few colours, the caller's and the local alike.
  void DrawSomeScreen() {
    door.ClearScreen(0);
    door.Display("Bridge of the U.S.S. Reliant", {.fg = 14, .bg = 1, .row = 2, .col = 10});
    door.Display("Red alert!", {.fg = 12, .blink = true, .row = 5, .col = 30});
    door.Display("Shields ", {.fg = 2, .row = 8, .col = 1});
    door.Display("Command: ", {.fg = 11, .row = 20, .col = 1});
  }

  // A key of the sysop's keyboard: an ordinary key or NUL + scan code.
  void PressSysop(uint8_t scanCode) { console.PressExtended(scanCode); }

  // One GetInput as the programs ask for a line, ended by a local Enter
  // after the keys already queued.
  std::string ReadLineAfterKeys() {
    console.Press("\r");
    return door.GetInput({});
  }
};

}  // namespace vyndar
